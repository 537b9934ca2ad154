/*
 * Implements suffix, which adds or removes name suffixes on every unit of a pair and saves it.
 * Names are copied before the change and compared afterwards, so the printed count covers only
 * names that actually changed.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "cli_args.h"
#include "commands.h"
#include "load_pair.h"
#include "model/equipment_file.h"
#include "model/unit_operations.h"

namespace zr4::cli {

int runSuffix(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--names", "--ext"});
  if (!parsed.error.empty()) return usageError("suffix", parsed.error);
  // The first positional argument is the action and the second is the folder. Anything else,
  // including extra arguments, is a usage error.
  if (parsed.positional.size() != 2 || (parsed.positional[0] != "add" && parsed.positional[0] != "remove")) {
    return usageError("suffix", "expects add or remove, then the folder");
  }
  const bool add = parsed.positional[0] == "add";
  Document document;
  PairLocation pair;
  if (int code = loadPair("suffix", parsed, 1, document, &pair)) return code;

  // The copy is taken by index, so the comparison below relies on the unit count staying the same
  // across the change.
  std::vector<std::string> before;
  for (int unit = 0; unit < document.unitCount(); ++unit) before.push_back(document.name(unit));
  if (add) {
    // Only adding can be refused, and a refusal returns before anything is saved.
    if (Status s = addSuffixes(document); !s) return fail("suffix", s.error());
  } else {
    removeSuffixes(document);
  }
  int changedNames = 0;
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    if (document.name(unit) != before[static_cast<size_t>(unit)]) ++changedNames;
  }
  // The pair is saved even when no name changed. For example, 120 units with 7 renamed prints
  // "Added suffixes: 7 of 120 names changed".
  if (Status s = saveEquipmentFile(document, pair.dataFolder, pair.namesFolder, pair.textExtension); !s) {
    return fail("suffix", s.error());
  }
  std::printf("%s suffixes: %d of %d names changed; the pair is saved.\n", add ? "Added" : "Removed", changedNames,
              document.unitCount());
  return 0;
}

}  // namespace zr4::cli
