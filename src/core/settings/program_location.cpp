/*
 * Gathers the platform facts that decide where the editor keeps its settings. These are the
 * running program's folder, and whether that folder is the user's own, lies under a system install
 * prefix, or holds the settings file or the portable marker. They also include the user's own
 * configuration folder, taken from the environment. Windows and other systems take separate paths
 * through the same three public functions. Windows reads wide-character environment variables and
 * tests the folder by creating a temporary file; the other side reads /proc/self/exe and compares
 * the folder's owner with the effective user.
 */
#include "settings/program_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "io/paths.h"
#include "io/platform.h"
#include "settings/settings_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#ifndef ZR4_INSTALL_BINDIR
// Empty when the build names no install folder; inSystemPrefix receives it as it is.
#define ZR4_INSTALL_BINDIR ""
#endif

namespace zr4 {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr bool kWindows = true;

std::string environmentText(const wchar_t* name) {
  const wchar_t* value = ::_wgetenv(name);
  // An unset variable and an empty one both give empty text.
  return value && *value ? io::pathText(fs::path(value)) : std::string();
}

// Windows tells who may write a folder through access lists that no plain call reads reliably, so the
// folder is asked directly: a file that deletes itself on close.
bool userMayWrite(const std::string& folder) {
  const fs::path probe = io::fsPath(folder) / (L".zr4-probe-" + std::to_wstring(::GetCurrentProcessId()));
  // CREATE_NEW fails if the name already exists, and delete-on-close removes the file once the
  // handle closes, so nothing stays behind. The process id keeps two running copies from
  // colliding.
  HANDLE handle = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // Any failure, a denied write among them, counts as the user not being able to write the folder.
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}
#else
constexpr bool kWindows = false;

std::string environmentText(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : std::string();
}
#endif

}  // namespace

std::string runningProgramFolder() {
#ifdef _WIN32
  std::wstring buffer(32768, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // A length that fills the buffer means the path may have been cut, so it is treated as unknown,
  // like a failure.
  if (length == 0 || length >= buffer.size()) return {};
  buffer.resize(length);
  return io::pathText(fs::path(buffer).parent_path());
#else
  std::error_code error;
  // Where this link cannot be read, the folder is unknown and empty is returned.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
#endif
}

ProgramFolderFacts programFolderFacts(const std::string& folder) {
  ProgramFolderFacts facts;
  std::error_code error;
  // Through links, so that a link in a user's folder to an installed program is the installed program.
  const fs::path resolved = fs::weakly_canonical(io::fsPath(folder), error);
  // If resolving fails, the folder is used as given.
  const std::string real = error ? folder : io::pathText(resolved);
#ifdef _WIN32
  const std::vector<std::string> systemFolders = {environmentText(L"ProgramFiles"),
                                                  environmentText(L"ProgramFiles(x86)"),
                                                  environmentText(L"ProgramW6432")};
  facts.ownedByUser = userMayWrite(real);
#else
  // Empty: on systems other than Windows, only the install folder counts as a system prefix.
  const std::vector<std::string> systemFolders;
  io::sys::FileInfo info;
  // The effective user must own the folder itself and it must be a directory; mere write access
  // does not count.
  facts.ownedByUser = io::sys::statPath(real, info) == 0 && info.kind == io::sys::Kind::Directory &&
                      info.owner == static_cast<uint32_t>(::geteuid());
#endif
  facts.inSystemPrefix = inSystemPrefix(real, ZR4_INSTALL_BINDIR, systemFolders, kWindows);
  facts.holdsSettingsFile = io::fileExistsNoCase(real, kSettingsFileName);
  facts.holdsPortableMarker = io::fileExistsNoCase(real, kPortableMarkerFileName);
  return facts;
}

std::string userSettingsFolderFromEnvironment() {
#ifdef _WIN32
  const std::string base = environmentText(L"APPDATA");
  return base.empty() ? std::string() : io::pathText(io::fsPath(base) / kUserFolderName);
#else
  std::string base = environmentText("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored and HOME/.config is used instead, as for an unset one;
  // without HOME the folder is unknown.
  if (base.empty() || base.front() != '/') {
    const std::string home = environmentText("HOME");
    if (home.empty()) return {};
    base = home + "/.config";
  }
  return base + "/" + kUserFolderName;
#endif
}

}  // namespace zr4
