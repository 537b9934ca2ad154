/*
 * Implements import-csv, which loads a pair, reads a CSV file against it and prints each change,
 * any save side effects and a summary. Unless it is a dry run, the command then applies the import
 * and saves the pair. Nothing is applied or saved while the import has errors or no changes.
 */
#include <cstdio>
#include <optional>
#include <string>

#include "cli_args.h"
#include "commands.h"
#include "io/code_page.h"
#include "load_pair.h"
#include "model/csv_import.h"
#include "model/equipment_file.h"
#include "model/save_side_effects.h"

namespace zr4::cli {

int runImportCsv(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--names", "--ext", "--encoding"}, {"--dry-run"});
  if (!parsed.error.empty()) return usageError("import-csv", parsed.error);
  if (parsed.positional.size() != 2)
    return usageError("import-csv", "expects the folder of the pair, then the CSV file");
  // Without --encoding the file decides, as in the editor: UTF-8 when it is valid UTF-8 beyond ASCII.
  std::optional<CsvEncoding> encoding;
  // An explicit --encoding starts as Windows-1252 and switches to UTF-8 only for "utf-8". Any name
  // other than "cp1252" or "utf-8" is a usage error, and an absent option leaves encoding empty.
  if (parsed.has("--encoding")) {
    encoding = CsvEncoding::Cp1252;
    const std::string name = parsed.value("--encoding");
    if (name == "utf-8") {
      encoding = CsvEncoding::Utf8;
    } else if (name != "cp1252") {
      return usageError("import-csv", "--encoding takes cp1252 or utf-8, not " + name);
    }
  }
  Document document;
  PairLocation pair;
  if (int code = loadPair("import-csv", parsed, 0, document, &pair)) return code;

  // The CSV path is the second positional argument. It is read against the loaded document, so the
  // changes compare against the pair as it is now.
  Result<CsvImport> import = readCsvImportFile(document, parsed.positional[1], encoding);
  if (!import) return fail("import-csv", io::cp1252ToUtf8(import.error()) + "\nNothing was written.");
  // Names and values are Windows-1252 bytes; the terminal gets UTF-8, as every command prints names.
  for (const std::string& line : csvImportLines(document, *import)) {
    std::printf("%s\n", io::cp1252ToUtf8(line).c_str());
  }
  // Side effects are printed only when the import changes something. The summary is printed in
  // either case.
  const bool changes = !import->changes.empty(document);
  if (changes) {
    const std::string also =
        saveSideEffectsLine(saveSideEffects(document, import->changes, pair.namesFolder, pair.textExtension));
    if (!also.empty()) std::printf("%s\n", also.c_str());
  }
  std::printf("%s\n", csvImportSummary(*import).c_str());
  // The dry-run check comes after every line and the summary are printed, so a dry run shows the
  // same report as a real run.
  if (parsed.has("--dry-run")) {
    std::printf("Dry run: nothing was written.\n");
    return 0;
  }
  // An import with no changes returns 0 without saving the pair.
  if (!changes) return 0;
  // The import is applied to the document in memory first, and the pair is saved only if that
  // succeeds.
  if (Status s = applyCsvImport(document, *import); !s) return fail("import-csv", s.error() + "\nNothing was written.");
  if (Status s = saveEquipmentFile(document, pair.dataFolder, pair.namesFolder, pair.textExtension); !s) {
    return fail("import-csv", s.error() + "\nNothing was changed.");
  }
  std::printf("The pair is saved.\n");
  return 0;
}

}  // namespace zr4::cli
