#include "run_cli.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace zr4::test {

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

CommandRun runCommandLine(const std::string& commandLine, const std::string& errFile) {
  CommandRun run;
  const std::string command = commandLine + (errFile.empty() ? " 2>&1" : " 2>\"" + errFile + "\"");
#ifdef _WIN32
  // cmd.exe drops the outer quotes of a command line that starts with one; a pair around the whole keeps
  // the quoted program path intact.
  FILE* pipe = ::_popen(("\"" + command + "\"").c_str(), "rb");
#else
  FILE* pipe = ::popen(command.c_str(), "r");
#endif
  if (!pipe) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
#ifdef _WIN32
  // _pclose gives the exit code itself.
  run.exitCode = ::_pclose(pipe);
#else
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  if (!errFile.empty()) run.err = fileText(errFile);
  return run;
}

std::string toolCommand(const std::string& builtPath) {
  const char* fromEnvironment = std::getenv("ZR4_CLI");
  const std::string path = fromEnvironment && *fromEnvironment ? fromEnvironment : builtPath;
  return "\"" + path + "\"";
}

}  // namespace zr4::test
