/*
 * Implements report, which loads a pair and the archive directory of --archive, builds the icon
 * usage of the pair and lists the icons the archive lacks. With -o, the usage report goes to that
 * file. Otherwise it goes to standard output. The missing-icon list always goes to standard
 * output, and the pair itself is only read.
 */
#include <cstdio>

#include "cli_args.h"
#include "commands.h"
#include "graphics/archive_directory.h"
#include "load_pair.h"
#include "model/icon_usage.h"
#include "output_check.h"

namespace zr4::cli {

namespace {

// Returns false on a short write. The final flush is checked by the caller.
bool writeOut(const std::string& text) { return std::fwrite(text.data(), 1, text.size(), stdout) == text.size(); }

}  // namespace

// The icon numbers are worked out as Show Stats does, but only reported: the pair is not rewritten.
int runReport(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"--names", "--ext", "--archive", "-o"});
  if (!parsed.error.empty()) return usageError("report", parsed.error);
  if (parsed.positional.size() != 1) return usageError("report", "expects one folder");
  if (!parsed.has("--archive")) return usageError("report", "needs --archive ADIR, the folder of bastion.dat");
  Document document;
  PairLocation pair;
  if (int code = loadPair("report", parsed, 0, document, &pair)) return code;
  // The output check covers the pair's files and the archive, and runs only when a file is to be
  // written.
  if (parsed.has("-o")) {
    std::vector<std::string> inputs = pairInputs(pair);
    inputs.push_back(archivePath(parsed.value("--archive")));
    if (int code = refuseOutputOverInput("report", parsed.value("-o"), inputs)) return code;
  }

  ArchiveReadResult archive = readArchiveDirectory(parsed.value("--archive"), 0);
  for (const std::string& message : archive.messages) std::fprintf(stderr, "%s\n", message.c_str());
  // A refused or unreadable archive lists nothing, and every icon would wrongly show as missing.
  if (!archive.messages.empty()) return fail("report", "the archive in " + parsed.value("--archive") + " is refused");
  if (!archive.archiveFound) return fail("report", "no archive in " + parsed.value("--archive"));
  // A truncated archive is refused with its own message rather than reported from a partial
  // directory.
  if (auto cut = truncatedArchiveText(archive, archivePath(parsed.value("--archive")))) return fail("report", *cut);

  const IconUsage usage = buildIconUsage(document);
  const std::string missing = missingIconsText(document, archive.directory);
  bool written = true;
  if (parsed.has("-o")) {
    if (Status s = writeReportFile(parsed.value("-o"), usage); !s) return fail("report", s.error());
  } else {
    // The usage report and the missing list are separated by a CRLF, the line ending used
    // throughout this output.
    written = writeOut(reportFileText(usage)) && writeOut("\r\n");
  }
  // The && chain stops at the first failed write, and the flush runs only when every write
  // succeeded.
  written = written && writeOut(missing + "\r\n") && std::fflush(stdout) == 0;
  if (!written) return fail("report", "cannot write to the standard output");
  return 0;
}

}  // namespace zr4::cli
