/*
 * Runs the unit checks over a loaded equipment pair and writes the report to standard output as
 * text or CSV. --game adds the archive directory and the sound name lists that some checks need;
 * without it the resources stay empty and checkUnits reports the rules it skipped. Exit 2 covers
 * usage errors, unreadable input and a failed write, so 1 is left to mean the checks found errors.
 */
#include <cstdio>
#include <string>

#include "cli_args.h"
#include "commands.h"
#include "graphics/archive_directory.h"
#include "io/code_page.h"
#include "load_pair.h"
#include "model/unit_check.h"
#include "settings/sound_name_lists.h"

namespace zr4::cli {

// Exit codes of its own: 0 no errors (warnings allowed), 1 errors found, 2 trouble (usage, unreadable input).
int runCheck(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--names", "--ext", "--game", "--program-folder", "--format"});
  if (!parsed.error.empty()) return usageError("check", parsed.error);
  if (parsed.positional.size() != 1) return usageError("check", "expects one folder");
  const std::string format = parsed.value("--format", "text");
  if (format != "text" && format != "csv") return usageError("check", "--format takes text or csv, not " + format);
  if (parsed.has("--program-folder") && !parsed.has("--game")) {
    return usageError("check", "--program-folder (the sound name lists) goes with --game GAMEDIR");
  }
  Document document;
  // Whatever nonzero code loadPair returns becomes 2, this command's code for unreadable input.
  if (loadPair("check", parsed, 0, document) != 0) return 2;

  CheckResources resources;
  ArchiveReadResult archive;
  // The built-in lists are the starting point; --program-folder's lists are read with them passed
  // in.
  SoundNameLists sounds = builtInSoundNameLists();
  if (parsed.has("--game")) {
    // Archive messages are printed but do not stop the check; only a missing archive ends it with
    // 2.
    archive = readArchiveDirectory(parsed.value("--game"), 0);
    for (const std::string& message : archive.messages) std::fprintf(stderr, "%s\n", message.c_str());
    if (!archive.archiveFound) return fail("check", "no bastion.dat in " + parsed.value("--game"), 2);
    if (parsed.has("--program-folder")) sounds = readSoundNameLists(parsed.value("--program-folder"), sounds);
    // The resources hold pointers to these locals, which stay alive until checkUnits has run.
    resources.archive = &archive.directory;
    resources.sounds = &sounds;
  }
  const CheckReport report = checkUnits(document, resources);
  std::string text;
  if (format == "csv") {
    text = checkReportCsv(report);
    // In CSV the skipped rules go to stderr, so standard output carries only the CSV text.
    if (!report.skippedRules.empty()) {
      std::string note = "Not checked without --game:";
      for (std::string_view rule : report.skippedRules) note += " " + std::string(rule);
      std::fprintf(stderr, "%s\n", note.c_str());
    }
  } else {
    text = checkReportText(report);
  }
  // Messages hold names as Windows-1252 bytes; the output is UTF-8, as every command prints names.
  text = io::cp1252ToUtf8(text);
  // A short write or a failed flush, such as on a closed pipe, gives 2 instead of the error-based
  // result.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return fail("check", "cannot write to the standard output", 2);
  }
  // Warnings alone still give 0.
  return report.errors() > 0 ? 1 : 0;
}

}  // namespace zr4::cli
