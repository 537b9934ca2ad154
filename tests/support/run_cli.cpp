#include "run_cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace zr4::test {

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifdef _WIN32

// "CreateProcessW failed: error 1455 (The paging file is too small ...)".
std::string windowsFailure(const char* call) {
  const DWORD error = ::GetLastError();
  char text[512] = {};
  const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
  return std::string(call) + " failed: error " + std::to_string(error) + (reason.empty() ? "" : " (" + reason + ")");
}

// Closes a handle at the end of a scope.
struct Handle {
  HANDLE h = nullptr;
  ~Handle() {
    if (h && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
};

// Runs the line through cmd.exe with its standard output on a pipe that is read here; standard error is
// redirected by the line itself. Every system call that fails is named with its error in `run.failure`.
void runThroughCmd(const std::string& line, CommandRun& run) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle readEnd;
  Handle writeEnd;
  if (!::CreatePipe(&readEnd.h, &writeEnd.h, &inherit, 0)) {
    run.failure = windowsFailure("CreatePipe");
    return;
  }
  ::SetHandleInformation(readEnd.h, HANDLE_FLAG_INHERIT, 0);  // only the write end goes to the child
  Handle input;
  input.h = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  if (input.h == INVALID_HANDLE_VALUE) {
    run.failure = windowsFailure("CreateFileW(NUL)");
    return;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.h;
  startup.hStdOutput = writeEnd.h;
  startup.hStdError = writeEnd.h;
  // cmd.exe drops the outer quotes of a command line that starts with one, so a pair around the whole
  // keeps the program's quoted path intact. The line goes as UTF-16, so arguments outside ASCII reach the
  // tool as written.
  std::wstring commandLine = L"cmd.exe /c \"" +
                             std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(line.data()), line.size()))
                                 .wstring() +
                             L"\"";
  PROCESS_INFORMATION process{};
  // Wine, on a machine under heavy load, now and then refuses to start a process with "Internal error"
  // (1359) although nothing is wrong with the call; no process was made then, so trying again is safe.
  // Any other failure, or one that persists, is reported with its reason.
  for (int attempt = 1;; ++attempt) {
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                         &startup, &process)) {
      break;
    }
    if (::GetLastError() != ERROR_INTERNAL_ERROR || attempt == 5) {
      run.failure = windowsFailure("CreateProcessW(cmd.exe)");
      return;
    }
    ::Sleep(200 * attempt);
  }
  Handle child;
  child.h = process.hProcess;
  ::CloseHandle(process.hThread);
  ::CloseHandle(writeEnd.h);  // the child holds its own copy; the pipe ends when the child's side closes
  writeEnd.h = nullptr;
  char buffer[4096];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(readEnd.h, buffer, sizeof buffer, &n, nullptr)) {
      if (::GetLastError() != ERROR_BROKEN_PIPE) run.failure = windowsFailure("ReadFile(pipe)");
      break;
    }
    if (n == 0) break;
    run.out.append(buffer, n);
  }
  if (::WaitForSingleObject(child.h, INFINITE) != WAIT_OBJECT_0) {
    run.failure = windowsFailure("WaitForSingleObject(cmd.exe)");
    return;
  }
  DWORD code = 0;
  if (!::GetExitCodeProcess(child.h, &code)) {
    run.failure = windowsFailure("GetExitCodeProcess(cmd.exe)");
    return;
  }
  if (!run.failure.empty()) return;
  run.exitCode = static_cast<int>(code);
}

#endif

}  // namespace

CommandRun runCommandLine(const std::string& commandLine, const std::string& errFile) {
  CommandRun run;
  const std::string command = commandLine + (errFile.empty() ? " 2>&1" : " 2>\"" + errFile + "\"");
#ifdef _WIN32
  // cmd.exe knows no single quotes: the tests' 'quoted words' become "quoted words".
  std::string line = command;
  for (char& c : line) {
    if (c == '\'') c = '"';
  }
  runThroughCmd(line, run);
#else
  errno = 0;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    run.failure = std::string("popen failed: ") + std::strerror(errno);
  } else {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    if (status == -1) {
      run.failure = std::string("pclose failed: ") + std::strerror(errno);
    } else if (WIFEXITED(status)) {
      run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      run.failure = "the shell was stopped by signal " + std::to_string(WTERMSIG(status));
    }
  }
#endif
  if (!errFile.empty()) run.err = fileText(errFile);
  if (!run.failure.empty()) {
    std::fprintf(stderr, "The command did not run to its end: %s\n  %s\n", run.failure.c_str(), command.c_str());
  }
  return run;
}

std::string toolCommand(const std::string& builtPath) {
  const char* fromEnvironment = std::getenv("ZR4_CLI");
  const std::string path = fromEnvironment && *fromEnvironment ? fromEnvironment : builtPath;
  return "\"" + path + "\"";
}

}  // namespace zr4::test
