/*
 * Joins folder texts with file names and finds files in a folder regardless of letter case, with
 * paths kept as UTF-8 text and converted through fsPath and pathText. findFileNoCase tries the
 * exact name first where names are case-sensitive, then scans the folder listing for a regular
 * file. findEntryNoCase widens the search to an entry of any kind, and fileExistsNoCase only tests
 * whether a file was found. Nothing is cached between calls, so every call reads the disk again.
 */
#include "io/paths.h"

#include <filesystem>
#include <system_error>

#include "io/platform.h"
#include "util/text.h"

namespace fs = std::filesystem;

namespace zr4::io {

namespace {
constexpr char kNativeSeparator =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

// Windows-style folder texts typed or stored with backslashes still work where "\" is no separator.
fs::path toFsPath(std::string_view text) {
#ifdef _WIN32
  return fsPath(text);
#else
  // Backslashes become slashes only when the text as given names nothing on disk, so a real entry
  // whose name holds a backslash is still reached; "saves\a.dat" with no such entry becomes
  // "saves/a.dat".
  std::string s(text);
  if (s.find('\\') != std::string::npos && !fs::exists(fs::path(s))) {
    for (char& c : s) {
      if (c == '\\') c = '/';
    }
  }
  return fs::path(s);
#endif
}
}  // namespace

std::string joinPath(std::string_view folder, std::string_view name) {
  // Example: folder " data " with name "a.eqp" gives "data/a.eqp" on POSIX. A folder text that is
  // empty or all blanks is kept untrimmed and the name follows it with no separator, so "" gives
  // "a.eqp".
  std::string trimmed = trimBlanks(folder);
  std::string out(folder);
  if (!trimmed.empty() && (trimmed.back() == '/' || trimmed.back() == '\\')) {
    out = trimmed;
  } else if (!trimmed.empty()) {
    out = trimmed;
    out.push_back(kNativeSeparator);
  }
  out.append(name);
  return out;
}

std::optional<std::string> findFileNoCase(std::string_view folder, std::string_view name) {
  std::error_code ec;
  fs::path exact = toFsPath(joinPath(folder, name));
  // On a case-blind file system the name as asked always opens; the folder is read for the name on disk.
#ifdef _WIN32
  const bool caseBlind = true;
#else
  const bool caseBlind = false;
#endif
  // On a case-sensitive system an exact regular file is returned at once, without listing the
  // folder.
  if (!caseBlind && fs::is_regular_file(exact, ec)) return pathText(exact);
  std::string trimmedFolder = trimBlanks(folder);
  // An empty or blank folder text means the current folder.
  fs::path dir = trimmedFolder.empty() ? fs::path(".") : toFsPath(trimmedFolder);
  fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  if (ec) return std::nullopt;
  for (const fs::directory_entry& entry : it) {
    // The first match in listing order wins; when several names differ only in letter case, which
    // one is returned depends on that order.
    if (equalsNoCase(pathText(entry.path().filename()), name) && entry.is_regular_file(ec)) {
      return pathText(entry.path());
    }
  }
  // Reached only when the listing matched nothing.
  if (caseBlind && fs::is_regular_file(exact, ec)) return pathText(exact);
  return std::nullopt;
}

bool fileExistsNoCase(std::string_view folder, std::string_view name) {
  return findFileNoCase(folder, name).has_value();
}

std::optional<std::string> findEntryNoCase(std::string_view folder, std::string_view name) {
  if (auto file = findFileNoCase(folder, name)) return file;
  std::error_code ec;
  fs::path exact = toFsPath(joinPath(folder, name));
#ifndef _WIN32
  // symlink_status does not follow links, so a dangling link or a pipe of the exact name is
  // returned here before any listing.
  if (fs::exists(fs::symlink_status(exact, ec))) return pathText(exact);
#endif
  std::string trimmedFolder = trimBlanks(folder);
  fs::path dir = trimmedFolder.empty() ? fs::path(".") : toFsPath(trimmedFolder);
  fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  if (ec) return std::nullopt;
  for (const fs::directory_entry& entry : it) {
    // Any kind of entry matches here, a folder included.
    if (equalsNoCase(pathText(entry.path().filename()), name)) return pathText(entry.path());
  }
#ifdef _WIN32
  if (fs::exists(fs::symlink_status(exact, ec))) return pathText(exact);  // a device name such as NUL
#endif
  return std::nullopt;
}

// Example: "a/b/c.dat" gives "a/b" and "c.dat" gives "".
std::string parentFolder(std::string_view path) {
  return pathText(fsPath(path).parent_path());
}

}  // namespace zr4::io
