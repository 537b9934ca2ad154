/*
 * Implements the diff command, which reads the equipment pairs in two folders, compares them with
 * diffDocuments and prints the differences on standard output as readable text or as CSV rows. The
 * exit status is 0 when nothing differs and 1 when something does. A refused pair or a failed
 * write returns 2, so trouble is never mistaken for a difference.
 */
#include <cstdio>
#include <string>

#include "cli_args.h"
#include "commands.h"
#include "load_pair.h"
#include "model/file_diff.h"

namespace zr4::cli {

const char* const kDiffHelp =
    "Compares the pairs in folders A and B field by field; units are matched by unit number.\n"
    "  --format text   one line per difference, for people (default)\n"
    "  --format csv    Index,Field,A,B: values as the comma-separated export writes them;\n"
    "                  a unit only one pair has is one row with Field (unit) and its name\n"
    "  --ext EXT       extension of both names files: txt (default), deu or fra\n"
    "Exit status: 0 identical, 1 differences, 2 trouble (usage, or a pair refused).\n";

int runDiff(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--ext", "--format"});
  if (!parsed.error.empty()) return usageError("diff", parsed.error);
  if (parsed.positional.size() != 2) return usageError("diff", "expects two folders, A and B");
  // Any other value is refused before either pair is read, so a mistyped format costs no loading.
  const std::string format = parsed.value("--format", "text");
  if (format != "text" && format != "csv") return usageError("diff", "--format must be text or csv");

  Document a;
  Document b;
  // Any trouble reading a pair is status 2: 1 means "the files differ".
  if (loadPair("diff", parsed, 0, a) != 0 || loadPair("diff", parsed, 1, b) != 0) return 2;

  const FileDiff diff = diffDocuments(a, b);
  // The two formatters take their arguments in different orders: CSV takes the documents first,
  // readable text takes the diff first.
  const std::string text = format == "csv" ? diffCsvText(a, b, diff) : diffReadableText(diff, a, b);
  // A short write or a failed flush is reported with status 2, so a closed pipe or a full disk
  // does not pass for a clean comparison.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return fail("diff", "cannot write to the standard output", 2);
  }
  return diff.identical() ? 0 : 1;
}

}  // namespace zr4::cli
