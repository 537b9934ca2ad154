/*
 * Copies an equipment pair from a source folder to an existing target folder, optionally under
 * another text extension. The pair is loaded from the source's --names and --ext location and
 * saved with both files in the target folder; a pair already in the target is replaced only with
 * --force.
 */
#include <cstdio>
#include <filesystem>

#include "cli_args.h"
#include "commands.h"
#include "io/platform.h"
#include "model/document.h"
#include "model/equipment_file.h"

namespace zr4::cli {

int runCopy(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--names", "--ext", "--to-ext"}, {"--force"});
  if (!parsed.error.empty()) return usageError("copy", parsed.error);
  if (parsed.positional.size() != 2) return usageError("copy", "needs a source and a target folder");
  std::string error;
  PairLocation from = pairLocation(parsed, parsed.positional[0], error);
  if (!error.empty()) return usageError("copy", error);
  const std::string& target = parsed.positional[1];
  // Without --to-ext the source extension is kept, so "--ext deu" alone writes a .deu names file.
  std::string toExt = parsed.value("--to-ext", from.textExtension);
  // Unlike --ext, --to-ext is not limited to txt, deu and fra.
  if (!isValidTextExtension(toExt)) return usageError("copy", "--to-ext must be letters and digits, not eqp");
  // The target is checked before loading, so a missing folder fails without reading the source.
  if (!std::filesystem::is_directory(zr4::io::fsPath(target))) return fail("copy", "target folder " + target + " does not exist");

  Document document;
  LoadResult load = loadEquipmentFile(document, from.dataFolder, from.namesFolder, from.textExtension);
  for (const std::string& m : load.messages) std::fprintf(stderr, "%s\n", m.c_str());
  if (!load.loaded) return 1;

  // The target serves as both data and names folder; any question means an existing file would be
  // replaced.
  if (auto question = overwriteQuestion(target, target, toExt); question && !parsed.has("--force")) {
    return fail("copy", "the target already holds an equipment pair; use --force to replace it");
  }
  Status saved = saveEquipmentFile(document, target, target, toExt);
  if (!saved) return fail("copy", saved.error());
  std::printf("Wrote %d units to %s\n", document.unitCount(), target.c_str());
  return 0;
}

}  // namespace zr4::cli
