#pragma once

#include <string>
#include <vector>

// Each command takes its arguments (after the command name), prints its own output and errors, and
// returns the process exit code: 0 success, 1 failure, 2 bad arguments.
namespace zr4::cli {
using Args = std::vector<std::string>;
int runDemo(const Args& args);
int runInfo(const Args& args);
int runCopy(const Args& args);
int runArchive(const Args& args);
int runRenderIcon(const Args& args);
int runReport(const Args& args);
int runSuffix(const Args& args);
int runExportCsv(const Args& args);
int runImportCsv(const Args& args);
int runCheck(const Args& args);
int runMel2Wav(const Args& args);
int runEdit(const Args& args);
int runList(const Args& args);

int runDiff(const Args& args);
int runMerge(const Args& args);

// Help of the commands whose options and exit status are their own.
extern const char* const kDiffHelp;
extern const char* const kMergeHelp;
}  // namespace zr4::cli
