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
}  // namespace zr4::cli
