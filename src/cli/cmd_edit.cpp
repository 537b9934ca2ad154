/*
 * Implements the edit and list commands, which both load one pair and select units with a --where
 * query. edit parses every --set assignment, builds one change set for the matching units and
 * prints it. Unless --dry-run is given, it then applies the change set and saves the pair. list
 * writes the chosen CSV columns of the matching units. Both read country names from the game text,
 * so that queries and assignments can name countries. Text from the command line is converted to
 * Windows-1252 before it reaches the model, and text from the model is converted back to UTF-8 for
 * the terminal.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli_args.h"
#include "commands.h"
#include "io/code_page.h"
#include "load_pair.h"
#include "model/batch_change.h"
#include "model/csv_export.h"
#include "model/equipment_file.h"
#include "model/record_fields.h"
#include "model/save_side_effects.h"
#include "model/unit_query.h"
#include "settings/game_text.h"

namespace zr4::cli {

namespace {

// Country names come from the game text: in --game GDIR, else beside the pair. Without one, countries
// can still be named by number.
CountryNames readCountries(const ParsedArgs& parsed, const PairLocation& pair) {
  Settings settings;
  // The game text folder defaults to the pair's data folder when --game is absent.
  settings.gameTextFolder = parsed.value("--game", pair.dataFolder);
  settings.textExtension = pair.textExtension;
  CountryNames names;
  std::string versionText;
  readCountryNames(settings, 0, names, versionText);
  // The warning is printed only when --game was given explicitly. Without --game, missing names
  // are silent, since number-only countries are then the expected case.
  if (parsed.has("--game") && !countryNamesLoaded(names)) {
    std::fprintf(stderr, "zr4-equip: no %s in %s; countries go by number only\n",
                 gameTextFileName(pair.textExtension).c_str(), settings.gameTextFolder.c_str());
  }
  return names;
}

// Arguments arrive in UTF-8; names and queries work in the file's code page.
std::optional<std::string> toCodePage(const std::string& text) { return io::utf8ToCp1252(text); }

// Reports a refusal from core (its text in the code page) and returns 1.
int refuse(const char* command, const std::string& message) { return fail(command, io::cp1252ToUtf8(message)); }

// Converts the --where text to the code page, parses it with the country names so that countries
// can be named in it, and returns the indices of the units it matches. Each step's failure comes
// back as an Error rather than a status.
Result<std::vector<int>> matchingUnits(const ParsedArgs& parsed, const Document& document,
                                       const CountryNames& countries) {
  std::optional<std::string> text = toCodePage(parsed.value("--where"));
  if (!text) return Error{"the query holds a character that Windows-1252 cannot hold"};
  Result<UnitQuery> query = UnitQuery::parse(*text, &countries);
  if (!query) return Error{query.error()};
  return query->matchingUnits(document);
}

// The hint on --game goes only with a refusal for want of the country names.
std::string countryHint(const CountryNames& countries, const std::string& error) {
  // The hint is added only when the error text contains kCountryNamesMissing and the names were
  // not loaded. Any other refusal, or a refusal while names are loaded, gets an empty string.
  const bool aboutCountryNames = error.find(kCountryNamesMissing) != std::string::npos;
  return countryNamesLoaded(countries) || !aboutCountryNames ? std::string()
                                                             : " (--game GDIR names the folder of the game text)";
}

// For example, 1 gives "1 unit" and 3 gives "3 units".
std::string unitsText(size_t n) { return std::to_string(n) + (n == 1 ? " unit" : " units"); }

}  // namespace

int runEdit(const Args& args) {
  // --set may come many times; parseArgs keeps one value per option, so they are taken out first.
  Args rest;
  std::vector<std::string> assignments;
  // For example, "--set a=1 --where x --set b=2" leaves assignments [a=1, b=2] and rest [--where,
  // x]. Skipping with ++i keeps a --set value from being read as a positional argument.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--set") {
      // A trailing --set with nothing after it is a usage error, not an empty assignment.
      if (i + 1 >= args.size()) return usageError("edit", "option --set needs a value");
      assignments.push_back(args[++i]);
    } else {
      rest.push_back(args[i]);
    }
  }
  ParsedArgs parsed = parseArgs(rest, {"--names", "--ext", "--where", "--game"}, {"--dry-run"});
  if (!parsed.error.empty()) return usageError("edit", parsed.error);
  if (parsed.positional.size() != 1) return usageError("edit", "expects one folder");
  // The presence of --where is checked rather than its value, so an explicitly empty query is
  // allowed and selects every unit.
  if (!parsed.has("--where")) return usageError("edit", "needs --where QUERY (--where \"\" for every unit)");
  if (assignments.empty()) return usageError("edit", "needs at least one --set ASSIGN");

  Document document;
  PairLocation pair;
  if (int code = loadPair("edit", parsed, 0, document, &pair)) return code;
  const CountryNames countries = readCountries(parsed, pair);

  std::vector<BatchEdit> edits;
  // Every assignment is converted and parsed before any unit is matched, so one bad --set stops
  // the command before anything is changed or printed.
  for (const std::string& assignment : assignments) {
    std::optional<std::string> text = toCodePage(assignment);
    if (!text) return fail("edit", "the change " + assignment + " holds a character that Windows-1252 cannot hold");
    Result<BatchEdit> edit = parseAssignment(*text, &countries);
    if (!edit) return refuse("edit", edit.error() + countryHint(countries, edit.error()));
    edits.push_back(*edit);
  }
  Result<std::vector<int>> matching = matchingUnits(parsed, document, countries);
  if (!matching) return refuse("edit", matching.error() + countryHint(countries, matching.error()));
  // All edits become one change set over the matching units. A refusal here leaves the document as
  // it was loaded.
  Result<ChangeSet> changes = batchChangeSet(document, *matching, edits);
  if (!changes) return refuse("edit", changes.error());

  for (const std::string& line : changeSetLines(document, *changes)) {
    std::printf("%s\n", io::cp1252ToUtf8(line).c_str());
  }
  // Only units that actually change are counted, which can be fewer than the matches. For example,
  // with 5 matching and 3 changing, the count reads "3 units changed (5 matching)".
  const size_t changed = changes->units.size();
  const std::string counts = unitsText(changed) + (parsed.has("--dry-run") ? " to change (" : " changed (") +
                             std::to_string(matching->size()) + " matching)";
  // When no matching unit would change, the command returns 0 without saving, whether or not
  // --dry-run was given.
  if (changed == 0) {
    std::printf("%s; nothing to save.\n", counts.c_str());
    return 0;
  }
  // Side effects are worked out from the unapplied change set, so a dry run shows them too.
  const std::string also =
      saveSideEffectsLine(saveSideEffects(document, *changes, pair.namesFolder, pair.textExtension));
  if (!also.empty()) std::printf("%s\n", also.c_str());
  if (parsed.has("--dry-run")) {
    std::printf("%s; dry run, nothing written.\n", counts.c_str());
    return 0;
  }
  // The count is printed once the pair is saved, so that it never announces a change that did not happen.
  if (Status applied = applyChangeSet(document, *changes, "Change units"); !applied)
    return refuse("edit", applied.error());
  // The save comes only after the change set is applied to the document in memory. A failed save
  // adds "Nothing was changed." to the error.
  if (Status saved = saveEquipmentFile(document, pair.dataFolder, pair.namesFolder, pair.textExtension); !saved) {
    return fail("edit", saved.error() + "\nNothing was changed.");
  }
  std::printf("%s; the pair is saved.\n", counts.c_str());
  return 0;
}

int runList(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--names", "--ext", "--where", "--game", "--fields"});
  if (!parsed.error.empty()) return usageError("list", parsed.error);
  if (parsed.positional.size() != 1) return usageError("list", "expects one folder");

  Document document;
  PairLocation pair;
  if (int code = loadPair("list", parsed, 0, document, &pair)) return code;
  const CountryNames countries = readCountries(parsed, pair);

  // Without --fields, every column from 0 to kFieldCount - 1 is listed in order.
  std::vector<int> columns;
  if (parsed.has("--fields")) {
    // The --fields text is turned into column indices by csvColumns, and a column it rejects stops
    // the listing before any unit is matched.
    Result<std::vector<int>> named = csvColumns(parsed.value("--fields"));
    if (!named) return fail("list", named.error());
    columns = *named;
  } else {
    for (int column = 0; column < kFieldCount; ++column) columns.push_back(column);
  }
  Result<std::vector<int>> units = matchingUnits(parsed, document, countries);
  if (!units) return refuse("list", units.error() + countryHint(countries, units.error()));

  // The listing is the export's bytes (Windows-1252), so that it reads back as the export does.
  const std::string text = csvText(document, *units, columns);
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return fail("list", "cannot write to the standard output");
  }
  // The count goes to standard error, so standard output carries only the CSV bytes and can be
  // redirected as a file.
  std::fprintf(stderr, "%s\n", unitsText(units->size()).c_str());
  return 0;
}

}  // namespace zr4::cli
