/*
 * Converts between UTF-8 path text and std::filesystem paths, and provides the few file-system
 * calls that the writer and the readers use, with one body for Windows and one for POSIX chosen at
 * compile time. On Windows every path goes through fsPath to a UTF-16 name, and Win32 errors are
 * mapped to errno values by errnoOf, so callers see one error convention on both systems.
 * FileLock::tryLock first releases any lock the object already holds, and release removes the lock
 * file before giving the lock up. OutFile wraps one descriptor: createNew or openExisting opens
 * it, then write, flush and close are called, and the destructor closes a descriptor that is still
 * open.
 */
#include "io/platform.h"

#include <cerrno>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "io/code_page.h"

namespace fs = std::filesystem;

namespace zr4::io {

#ifdef _WIN32

// Windows names are UTF-16 and may hold unpaired surrogates; in UTF-8 text those are written as their
// three-byte forms, so that every name found on disk can be named again. Bytes that are no UTF-8 are read
// as Windows-1252: a settings file written in the system code page still names its folders. The ANSI code
// page is never involved, and no name makes the conversion fail.
fs::path fsPath(std::string_view utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  for (size_t at = 0; at < utf8.size();) {
    const unsigned char lead = byteAt(at);
    size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    // The lead byte gives the sequence length and the smallest code point that length may carry;
    // `least` rejects overlong forms, so C0 80 decodes to 0, which is below 0x80 and therefore
    // invalid.
    if (lead < 0x80) {
      length = 1, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07u, least = 0x10000;
    }
    // A sequence cut off by the end of the text is invalid.
    bool valid = length > 0 && at + length <= utf8.size();
    for (size_t i = 1; valid && i < length; ++i) {
      valid = (byteAt(at + i) & 0xC0) == 0x80;
      cp = (cp << 6) | (byteAt(at + i) & 0x3Fu);
    }
    // Code points D800 to DFFF are not excluded: ED A0 80 decodes to 0xD800 and is stored as that
    // single unit, which keeps an unpaired surrogate from a name on disk intact.
    valid = valid && cp >= least && cp <= 0x10FFFF;
    if (!valid) {
      // Only the lead byte is used up; it becomes whatever cp1252CodePoint returns for it, and
      // decoding resumes at the following byte.
      wide.push_back(static_cast<wchar_t>(cp1252CodePoint(lead)));
      ++at;
      continue;
    }
    // Example: U+1F600 minus 0x10000 is 0xF600, so the units are D800+0x3D = D83D and DC00+0x200 =
    // DE00.
    if (cp >= 0x10000) {
      wide.push_back(static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10)));
      wide.push_back(static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(static_cast<wchar_t>(cp));
    }
    at += length;
  }
  return fs::path(std::move(wide));
}

std::string pathText(const fs::path& path) {
  const std::wstring& wide = path.native();
  std::string text;
  text.reserve(wide.size());
  for (size_t at = 0; at < wide.size(); ++at) {
    char32_t cp = static_cast<char16_t>(wide[at]);
    // A high surrogate followed by a low one is combined into one code point; a surrogate without
    // its partner falls through and is written in its three-byte form, the form that fsPath reads
    // back. Example: D83D DE00 gives 0x1F600, written as F0 9F 98 80.
    if (cp >= 0xD800 && cp < 0xDC00 && at + 1 < wide.size()) {
      const char32_t low = static_cast<char16_t>(wide[at + 1]);
      if (low >= 0xDC00 && low < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++at;
      }
    }
    if (cp < 0x80) {
      text.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return text;
}

#else

// On POSIX a path is its bytes, so both directions pass the text through unchanged.
fs::path fsPath(std::string_view utf8) { return fs::path(std::string(utf8)); }
std::string pathText(const fs::path& path) { return path.string(); }

#endif

}  // namespace zr4::io

namespace zr4::io::sys {

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& path) { return fsPath(path).wstring(); }

// Any Win32 code not listed here becomes EIO.
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

}  // namespace

int statPath(const std::string& path, FileInfo& info) {
  const std::wstring name = wide(path);
  // No access rights asked: the file's identity and attributes are readable even while others write it.
  HANDLE h = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, so folders get their
  // identity here too.
  if (h == INVALID_HANDLE_VALUE) return errnoOf(::GetLastError());
  info = FileInfo{};
  // A handle that is not a disk file reports Kind::Other, with volume, id and mode left at zero.
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    info.kind = Kind::Other;  // NUL, CON, a pipe
    ::CloseHandle(h);
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION about{};
  const bool known = ::GetFileInformationByHandle(h, &about);
  // GetLastError is read before CloseHandle, which could replace it.
  const DWORD error = ::GetLastError();
  ::CloseHandle(h);
  if (!known) return errnoOf(error);
  info.kind = (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Directory : Kind::Regular;
  info.volume = about.dwVolumeSerialNumber;
  info.id = (static_cast<uint64_t>(about.nFileIndexHigh) << 32) | about.nFileIndexLow;
  // Windows has no permission bits, so the mode is made from the read-only attribute alone.
  info.mode = (about.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  return 0;
}

int linkStatus(const std::string& path, FileInfo& info) {
  const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return errnoOf(::GetLastError());
  // Any reparse point counts as a link, and it is reported without being followed.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    info = FileInfo{};
    info.kind = Kind::Link;
    return 0;
  }
  return statPath(path, info);
}

bool entryExists(const std::string& path) {
  return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Mode 2 asks _waccess about write permission only.
int checkWritable(const std::string& path) { return ::_waccess(wide(path).c_str(), 2) == 0 ? 0 : errno; }

int removeFile(const std::string& path) {
  if (::DeleteFileW(wide(path).c_str())) return 0;
  return errnoOf(::GetLastError());
}

int renameOver(const std::string& from, const std::string& to) {
  if (::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  return errnoOf(::GetLastError());
}

int hardLink(const std::string& existing, const std::string& link) {
  // CreateHardLinkW takes the new name first, the reverse of this function's parameters.
  if (::CreateHardLinkW(wide(link).c_str(), wide(existing).c_str(), nullptr)) return 0;
  return errnoOf(::GetLastError());
}

void syncFolder(const std::string&) {}

long processId() { return static_cast<long>(::_getpid()); }

bool linkWouldBeStuck(const std::string&) { return false; }

bool ownsNewFilesAs(uint32_t) { return true; }

// The one-byte exclusive lock is asked with LOCKFILE_FAIL_IMMEDIATELY, so this never waits;
// lockForSave is the caller that retries on EAGAIN. FILE_FLAG_OPEN_REPARSE_POINT opens a link
// itself, which the attribute check then refuses with EINVAL.
int FileLock::tryLock(const std::string& path) {
  release();
  const std::wstring name = wide(path);
  HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // A lock file that its last holder is removing cannot be opened until it is gone.
    if (error == ERROR_ACCESS_DENIED && ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) return EAGAIN;
    return errnoOf(error);
  }
  BY_HANDLE_FILE_INFORMATION about{};
  if (!::GetFileInformationByHandle(h, &about) ||
      (about.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    ::CloseHandle(h);
    return EINVAL;
  }
  OVERLAPPED at{};
  if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    ::CloseHandle(h);
    return EAGAIN;
  }
  // The name is checked again after locking: if it now reaches another file than the locked
  // handle, the previous holder removed it meanwhile and this lock guards nothing, so EAGAIN is
  // returned.
  FileInfo now;
  if (statPath(path, now) != 0 || now.volume != about.dwVolumeSerialNumber ||
      now.id != ((static_cast<uint64_t>(about.nFileIndexHigh) << 32) | about.nFileIndexLow)) {
    ::UnlockFileEx(h, 0, 1, 0, &at);
    ::CloseHandle(h);
    return EAGAIN;
  }
  handle_ = h;
  path_ = path;
  return 0;
}

void FileLock::release() {
  if (!handle_) return;
  ::DeleteFileW(wide(path_).c_str());
  OVERLAPPED at{};
  ::UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &at);
  ::CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

bool FileLock::held() const { return handle_ != nullptr; }

OutFile::~OutFile() {
  if (fd_ >= 0) ::_close(fd_);
}

// Windows files carry no permission bits to keep private, so privateBits is unused here.
int OutFile::createNew(const std::string& path, bool) {
  fd_ = ::_wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
  return fd_ < 0 ? errno : 0;
}

int OutFile::openExisting(const std::string& path) {
  fd_ = ::_wopen(wide(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  return fd_ < 0 ? errno : 0;
}

int OutFile::keepOwnerAndBits(const FileInfo&) { return 0; }

long OutFile::write(const char* data, size_t count) {
  // _write takes an unsigned count, so one call writes at most 1 GiB; a request of 3 GiB writes at
  // most 1 GiB and the caller loops on the count returned.
  const unsigned piece = count > (1u << 30) ? (1u << 30) : static_cast<unsigned>(count);
  const int n = ::_write(fd_, data, piece);
  return n < 0 ? -errno : n;
}

int OutFile::flush() { return ::_commit(fd_) == 0 ? 0 : errno; }

int OutFile::close() {
  // fd_ is cleared before closing so that the destructor never closes it again, even when this
  // close fails.
  const int fd = fd_;
  fd_ = -1;
  return ::_close(fd) == 0 ? 0 : errno;
}

#else

int statPath(const std::string& path, FileInfo& info) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  info = FileInfo{};
  // stat follows links; a pipe, a device or a socket becomes Kind::Other.
  info.kind = S_ISDIR(st.st_mode) ? Kind::Directory : S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
  info.volume = static_cast<uint64_t>(st.st_dev);
  info.id = static_cast<uint64_t>(st.st_ino);
  // The whole st_mode is kept, type bits included; keepOwnerAndBits masks it with 07777.
  info.mode = static_cast<unsigned>(st.st_mode);
  info.owner = st.st_uid;
  info.group = st.st_gid;
  return 0;
}

int linkStatus(const std::string& path, FileInfo& info) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (!S_ISLNK(st.st_mode)) return statPath(path, info);
  info = FileInfo{};
  info.kind = Kind::Link;
  return 0;
}

// lstat does not follow links, so a dangling link still counts as an entry.
bool entryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

int checkWritable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0 ? 0 : errno; }

int removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int renameOver(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int hardLink(const std::string& existing, const std::string& link) {
  return ::link(existing.c_str(), link.c_str()) == 0 ? 0 : errno;
}

void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a folder that cannot be opened for reading cannot be synced either
  // Some file systems cannot sync a folder; the renames are still as safe as that file system makes them.
  [[maybe_unused]] int synced = ::fsync(fd);
  ::close(fd);
}

long processId() { return static_cast<long>(::getpid()); }

// False whenever either stat fails, and always false for root. Example: a folder of mode 1777
// owned by root, a file owned by user 1001 and this process running as user 1000 give true.
bool linkWouldBeStuck(const std::string& path) {
  struct stat file {};
  struct stat folder {};
  if (::stat(path.c_str(), &file) != 0) return false;
  // A path with no folder part is looked up in the current folder.
  const std::string parent = fs::path(path).parent_path().string();
  if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) return false;
  return (folder.st_mode & S_ISVTX) != 0 && file.st_uid != ::geteuid() && folder.st_uid != ::geteuid() &&
         ::geteuid() != 0;
}

bool ownsNewFilesAs(uint32_t owner) { return ::geteuid() == owner; }

int FileLock::tryLock(const std::string& path) {
  release();
  // Opened for reading only, so that another user's lock file in a shared folder can be locked too; never
  // through a symbolic link.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // O_EXCL makes the second of two processes creating the file at once fail with EEXIST, which the
  // next line turns into EAGAIN so the caller tries again.
  if (fd < 0 && errno == ENOENT) fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? EAGAIN : errno;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return EINVAL;
  }
  // LOCK_NB makes flock fail at once when another process holds the lock; EWOULDBLOCK is reported
  // as EAGAIN.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? EAGAIN : error;
  }
  // The holder before may have removed the file between the open and the lock: then this lock guards nothing.
  struct stat named {};
  // st_dev and st_ino identify the file; a mismatch means the name now leads to another file.
  if (::lstat(path.c_str(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
    ::close(fd);
    return EAGAIN;
  }
  fd_ = fd;
  path_ = path;
  return 0;
}

void FileLock::release() {
  if (fd_ < 0) return;
  // Removed while still locked, so that a process that opened it meanwhile sees that it changed hands.
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

bool FileLock::held() const { return fd_ >= 0; }

OutFile::~OutFile() {
  if (fd_ >= 0) ::close(fd_);
}

// With privateBits the file starts as 0600, otherwise 0666; both are reduced by the process umask,
// and O_EXCL fails with EEXIST on any existing entry.
int OutFile::createNew(const std::string& path, bool privateBits) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateBits ? 0600 : 0666);
  return fd_ < 0 ? errno : 0;
}

int OutFile::openExisting(const std::string& path) {
  // O_NOCTTY keeps a terminal opened here from becoming the process's controlling terminal.
  fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  return fd_ < 0 ? errno : 0;
}

int OutFile::keepOwnerAndBits(const FileInfo& old) {
  // Only some users may hand a file to another owner or group; the permission bits are kept regardless.
  if (::fchown(fd_, old.owner, old.group) != 0) {
    // The group-only attempt is made only when the full change fails, and its result is not
    // checked.
    [[maybe_unused]] int groupOnly = ::fchown(fd_, static_cast<uid_t>(-1), old.group);
  }
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
  // type bits.
  return ::fchmod(fd_, old.mode & 07777) == 0 ? 0 : errno;
}

long OutFile::write(const char* data, size_t count) {
  // A write cut short by a signal before any byte was written is retried; a partial write is
  // returned as its count for the caller to continue.
  for (;;) {
    const ssize_t n = ::write(fd_, data, count);
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? -errno : static_cast<long>(n);
  }
}

int OutFile::flush() { return ::fsync(fd_) == 0 ? 0 : errno; }

int OutFile::close() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

#endif

}  // namespace zr4::io::sys
