/*
 * Implements export-csv, which loads one pair and writes its units as CSV. Without -o the CSV is
 * streamed to standard output piece by piece. With -o it goes through exportCsv into the named
 * file, after a check that the file is not one of the pair's inputs.
 */
#include <cstdio>

#include "cli_args.h"
#include "commands.h"
#include "load_pair.h"
#include "model/csv_export.h"
#include "output_check.h"

namespace zr4::cli {

int runExportCsv(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--names", "--ext", "-o"});
  if (!parsed.error.empty()) return usageError("export-csv", parsed.error);
  if (parsed.positional.size() != 1) return usageError("export-csv", "expects one folder");
  Document document;
  PairLocation pair;
  if (int code = loadPair("export-csv", parsed, 0, document, &pair)) return code;

  if (!parsed.has("-o")) {
    bool written = true;
    // The lambda reports each short write both through its return value and through written.
    // written is checked after the stream together with the flush.
    writeCsvText(document, [&written](std::string_view piece) {
      written = std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
      return written;
    });
    if (!written || std::fflush(stdout) != 0) return fail("export-csv", "cannot write to the standard output");
    return 0;
  }
  const std::string path = parsed.value("-o");
  // The check runs before exporting, so -o naming the equipment or names file of the pair is
  // refused instead of overwriting the data being read.
  if (int code = refuseOutputOverInput("export-csv", path, pairInputs(pair))) return code;
  if (Status s = exportCsv(document, path); !s) return fail("export-csv", s.error());
  // The editor's own message speaks of "the equipment file"; what was written here is the export.
  const int count = document.unitCount();
  std::printf("Exported %d %s to %s.\n", count, count == 1 ? "unit" : "units", path.c_str());
  return 0;
}

}  // namespace zr4::cli
