#include "run_cli.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
  // cmd.exe knows no single quotes: the tests' 'quoted words' become "quoted words". It drops the outer
  // quotes of a command line that starts with one, so a pair around the whole keeps the program's path
  // intact; the line goes to cmd.exe as UTF-16, so arguments outside ASCII reach the tool as written.
  std::string line = command;
  for (char& c : line) {
    if (c == '\'') c = '"';
  }
  FILE* pipe = ::_wpopen(std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(line.data()),
                                                             line.size()))
                             .wstring()
                             .insert(0, 1, L'"')
                             .append(1, L'"')
                             .c_str(),
                         L"rb");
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
