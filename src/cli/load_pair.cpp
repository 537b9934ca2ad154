/*
 * Resolves the pair folder named on the command line and loads that pair into the document,
 * echoing every load message to stderr, then reports where the pair was found.
 */
#include "load_pair.h"

#include <cstdio>

#include "model/equipment_file.h"

namespace zr4::cli {

int loadPair(const char* command, const ParsedArgs& parsed, size_t folderArgument, Document& document,
             PairLocation* location) {
  if (parsed.positional.size() <= folderArgument) return usageError(command, "needs the folder of the equipment pair");
  std::string error;
  PairLocation pair = pairLocation(parsed, parsed.positional[folderArgument], error);
  if (!error.empty()) return usageError(command, error);
  LoadResult load = loadEquipmentFile(document, pair.dataFolder, pair.namesFolder, pair.textExtension);
  for (const std::string& message : load.messages) std::fprintf(stderr, "%s\n", message.c_str());
  if (!load.loaded) return 1;
  // The location is written only after a successful load, so a caller's copy stays untouched on
  // any nonzero return.
  if (location) *location = pair;
  return 0;
}

}  // namespace zr4::cli
