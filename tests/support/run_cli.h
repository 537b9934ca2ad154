#pragma once

#include <string>

namespace zr4::test {

// What a command printed and how it ended.
struct CommandRun {
  int exitCode = -1;    // the program's exit code; -1 when it did not run to its end (see `failure`)
  std::string out;      // standard output (with standard error when `errFile` was empty)
  std::string err;      // standard error, read back from `errFile`
  std::string failure;  // why the command did not run to its end: the system call and its error, or a signal
};

// Runs a command line through the system's shell (sh, or cmd.exe on Windows), capturing its standard output
// and its exit code. Standard error goes to `errFile` and is read back, or is mixed into the output when
// `errFile` is empty.
CommandRun runCommandLine(const std::string& commandLine, const std::string& errFile = "");

// The command-line tool, quoted for the shell: ZR4_CLI from the environment when set (the Windows tests
// under Wine get the tool's Windows path there), else the path the build gave.
std::string toolCommand(const std::string& builtPath);

// True where the tests run on Windows, for GTEST_SKIP of cases that need POSIX files or processes.
constexpr bool kOnWindows =
#ifdef _WIN32
    true;
#else
    false;
#endif

}  // namespace zr4::test
