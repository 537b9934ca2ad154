/*
 * Implements info, which loads one pair and prints its file names, unit and icon counts, and the
 * compatibility text, colour and warning that statusAfterLoad derives from those counts. It then
 * lists the names of the first ten units.
 */
#include <algorithm>
#include <cstdio>

#include "cli_args.h"
#include "commands.h"
#include "io/code_page.h"
#include "io/paths.h"
#include "load_pair.h"
#include "model/equipment_file.h"
#include "model/unit_operations.h"
#include "model/window_status.h"

namespace zr4::cli {

namespace {

// Maps a status colour to the word printed after "Status colour:". Default, and any value the
// switch does not name, prints "default".
const char* colourName(StatusColour colour) {
  switch (colour) {
    case StatusColour::Orange:
      return "orange";
    case StatusColour::Pink:
      return "pink";
    case StatusColour::Red:
      return "red";
    case StatusColour::Default:
      break;
  }
  return "default";
}

// The number of units whose names are listed at the end of the output.
constexpr int kUnitsShown = 10;

}  // namespace

int runInfo(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--names", "--ext"});
  if (!parsed.error.empty()) return usageError("info", parsed.error);
  if (parsed.positional.size() != 1) return usageError("info", "expects one folder");
  Document document;
  PairLocation pair;
  if (int code = loadPair("info", parsed, 0, document, &pair)) return code;

  const int units = document.unitCount();
  const int icons = countUsedIcons(document);
  const LoadedStatus loaded = statusAfterLoad(units, icons, "");
  const std::optional<std::string>& ending = loaded.ending;
  const std::optional<std::string>& warning = loaded.warning;
  const WindowStatus& status = loaded.status;

  // findFileNoCase matches the file name regardless of case. A file it cannot find prints an empty
  // name instead of failing.
  std::printf("Equipment file: %s\n", io::findFileNoCase(pair.dataFolder, kEqpFileName).value_or("").c_str());
  std::printf("Names file: %s\n",
              io::findFileNoCase(pair.namesFolder, kNamesFileBase + pair.textExtension).value_or("").c_str());
  std::printf("Units: %d\n", units);
  std::printf("Icons used: %d\n", icons);
  std::string compatibility = ending.value_or("");
  // rfind from position 0 tests for a leading " - ", which is removed. For example, " - abc"
  // prints as "abc", and text without the prefix is left as it is.
  if (compatibility.rfind(" - ", 0) == 0) compatibility.erase(0, 3);
  std::printf("Compatibility: %s\n", compatibility.c_str());
  std::printf("Status colour: %s\n", colourName(status.colour));
  if (warning) std::printf("Warning: %s\n", warning->c_str());
  std::printf("First units:\n");
  // For example, a pair of 4 units lists units 0 to 3, and one of 250 units lists units 0 to 9.
  // Names are converted from Windows-1252 to UTF-8 for the terminal.
  for (int unit = 0; unit < std::min(units, kUnitsShown); ++unit) {
    std::printf("%6d  %s\n", unit, io::cp1252ToUtf8(document.name(unit)).c_str());
  }
  return 0;
}

}  // namespace zr4::cli
