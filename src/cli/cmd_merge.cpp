/*
 * Implements merge, a three-way merge of OURS and THEIRS against BASE by unit and field. Every
 * output is checked against every file of the three input pairs, and the report against the merged
 * pair's files, before anything is loaded. When conflicts remain, the command lists them and
 * returns 1 without writing. Otherwise it creates OUT if needed, refuses to replace an existing
 * pair without --force, saves the merged pair and then the optional report.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_args.h"
#include "commands.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "io/platform.h"
#include "load_pair.h"
#include "model/equipment_file.h"
#include "model/file_merge.h"
#include "output_check.h"

namespace zr4::cli {

const char* const kMergeHelp =
    "Merges two mods (OURS, THEIRS) of one BASE pair by unit number and field, and writes the merged pair\n"
    "into OUT (created when missing) when no conflict is left; otherwise lists the conflicts and writes\n"
    "nothing.\n"
    "  --prefer ours|theirs   settle every conflict by taking that side\n"
    "  --report FILE          write what came from each side and how each conflict was settled\n"
    "  --force                replace a pair that OUT already holds (never one of the three read)\n"
    "  --ext EXT              extension of every names file: txt (default), deu or fra\n"
    "Exit status: 0 merged, 1 conflicts left (nothing written), 2 trouble (usage, a pair refused, a write\n"
    "failed).\n";

int runMerge(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--ext", "-o", "--prefer", "--report"}, {"--force"});
  if (!parsed.error.empty()) return usageError("merge", parsed.error);
  if (parsed.positional.size() != 3) return usageError("merge", "expects three folders: BASE OURS THEIRS");
  if (!parsed.has("-o")) return usageError("merge", "needs -o OUT, the folder of the merged pair");
  MergeChoices choices;
  // Without --prefer, choices keep their default, and any conflict is left for the listing below.
  if (parsed.has("--prefer")) {
    const std::string prefer = parsed.value("--prefer");
    if (prefer != "ours" && prefer != "theirs") return usageError("merge", "--prefer must be ours or theirs");
    choices.prefer = prefer == "ours" ? MergeSide::Ours : MergeSide::Theirs;
  }
  const std::string out = parsed.value("-o");
  const std::string reportPath = parsed.value("--report");
  // The presence of --report is checked separately, because an empty value is indistinguishable
  // from an absent option to value().
  if (parsed.has("--report") && reportPath.empty()) return usageError("merge", "--report needs a file name");

  // The extension names both the names file read from each input pair and the one written into
  // OUT.
  const std::string extension = parsed.value("--ext", "txt");
  // Nothing written may replace a file that the merge reads.
  std::vector<std::string> inputs;
  // The locations of all three pairs are resolved before any pair is loaded, so a bad folder is a
  // usage error and no merge work is done.
  for (size_t i = 0; i < 3; ++i) {
    std::string error;
    const PairLocation pair = pairLocation(parsed, parsed.positional[i], error);
    if (!error.empty()) return usageError("merge", error);
    for (std::string& input : pairInputs(pair)) inputs.push_back(std::move(input));
  }
  // These are the two files a save into OUT produces. They are checked before loading, so a
  // refusal leaves every folder untouched.
  const std::vector<std::string> pairOutputs = {io::joinPath(out, kEqpWriteName),
                                                io::joinPath(out, kNamesWriteBase + extension)};
  for (const std::string& output : pairOutputs) {
    if (int code = refuseOutputOverInput("merge", output, inputs)) return code;
  }
  if (!reportPath.empty()) {
    if (int code = refuseOutputOverInput("merge", reportPath, inputs)) return code;
    // Nor may the report replace a file of the merged pair.
    for (const std::string& output : pairOutputs) {
      // The report is also refused when it would land on one of the merged pair's own files, which
      // would otherwise be written and then replaced.
      if (outputsCollide(reportPath, output)) {
        return usageError("merge", "the report " + reportPath + " would replace " + output +
                                       " of the merged pair; nothing was written");
      }
    }
  }

  Document base;
  Document ours;
  Document theirs;
  // The loads short-circuit, so the first pair that fails stops the merge with status 2.
  if (loadPair("merge", parsed, 0, base) != 0 || loadPair("merge", parsed, 1, ours) != 0 ||
      loadPair("merge", parsed, 2, theirs) != 0) {
    return 2;
  }

  const MergeResult result = mergeDocuments(base, ours, theirs, choices);
  // With --prefer, conflicts are settled and the result is complete. Without it, any conflict
  // leaves the result incomplete, and the command exits 1 before touching OUT.
  if (!result.complete()) {
    const size_t conflicts = result.conflicts.size();
    std::printf("%zu %s; nothing was written (--prefer ours|theirs settles them):\n", conflicts,
                conflicts == 1 ? "conflict" : "conflicts");
    for (const MergeConflict& conflict : result.conflicts) std::printf("%s\n", mergeConflictLine(conflict).c_str());
    return 1;
  }

  std::error_code error;
  // OUT is created only when it is not already a directory. A failure to create it is status 2
  // with the filesystem's message.
  if (!std::filesystem::is_directory(zr4::io::fsPath(out), error)) {
    std::filesystem::create_directories(zr4::io::fsPath(out), error);
    if (error) return fail("merge", "cannot create the folder " + out + ": " + error.message(), 2);
  }
  // A folder that already holds a pair is replaced only with --force. The inputs were already
  // protected above, so --force cannot reach them.
  if (overwriteQuestion(out, out, extension) && !parsed.has("--force")) {
    return fail("merge", out + " already holds an equipment pair; use --force to replace it", 2);
  }
  Document merged;
  // The merged document is built from the result before saving, and a failure to build it is
  // status 2.
  if (Status opened = openMergedDocument(merged, result); !opened) return fail("merge", opened.error(), 2);
  if (Status saved = saveEquipmentFile(merged, out, out, extension); !saved) return fail("merge", saved.error(), 2);

  if (!reportPath.empty()) {
    // The report is split into lines and rejoined with CRLF, so its line endings are uniform
    // whatever the report text used.
    const std::string report = io::joinLinesCrLf(io::splitLines(mergeReportText(result, base, ours, theirs)));
    if (Status written = io::writeFileSafely(reportPath, report); !written) {
      // The pair is already saved at this point, so the message says where it went as well as why
      // the report failed.
      return fail("merge", "the merged pair is written to " + out + ", but not the report: " + written.error(), 2);
    }
  }
  std::printf("Merged %d %s into %s", merged.unitCount(), merged.unitCount() == 1 ? "unit" : "units", out.c_str());
  // Conflicts can remain in a complete result only because --prefer settled them, so the --prefer
  // value is quoted here.
  if (const size_t conflicts = result.conflicts.size(); conflicts > 0) {
    std::printf(" (%zu %s settled by --prefer %s)", conflicts, conflicts == 1 ? "conflict" : "conflicts",
                parsed.value("--prefer").c_str());
  }
  std::printf(".\n");
  return 0;
}

}  // namespace zr4::cli
