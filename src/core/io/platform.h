#pragma once

// The few file-system calls the safe writer and the readers need, for POSIX systems and for Windows.
// Paths are UTF-8 text everywhere in this program; on Windows they are handed to the wide-character APIs,
// so that names outside ASCII reach the disk as typed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr4::io {

// A file-system path from UTF-8 text, and back.
std::filesystem::path fsPath(std::string_view utf8);
std::string pathText(const std::filesystem::path& path);

}  // namespace zr4::io

namespace zr4::io::sys {

enum class Kind { Regular, Directory, Link, Other };

struct FileInfo {
  Kind kind = Kind::Other;
  uint64_t volume = 0;  // with `id`: the same file reached by any path
  uint64_t id = 0;
  unsigned mode = 0;    // permission bits; on Windows 0444 for a read-only file, else 0666
  uint32_t owner = 0;
  uint32_t group = 0;
};

// Each returns 0 or an errno value.
int statPath(const std::string& path, FileInfo& info);  // follows links
int linkStatus(const std::string& path, FileInfo& info); // the entry itself: a symbolic link is Kind::Link
bool entryExists(const std::string& path);               // any entry, a dangling link included
int checkWritable(const std::string& path);              // may the user write the file?
int removeFile(const std::string& path);
// Renames over an existing target in one step (on Windows MoveFileExW with MOVEFILE_REPLACE_EXISTING and
// MOVEFILE_WRITE_THROUGH, so the new name is on disk when it returns).
int renameOver(const std::string& from, const std::string& to);
int hardLink(const std::string& existing, const std::string& link);
// Flushes a folder's entries to disk. Windows has no folder flush; the write-through rename stands for it.
void syncFolder(const std::string& folder);
long processId();
// True when a second link to `path` made by this user could not be removed by this user again: a folder with
// the sticky bit (a shared folder such as /tmp) and a file owned by someone else.
bool linkWouldBeStuck(const std::string& path);
// True when files this process creates belong to `owner` (always true where files carry no owner).
bool ownsNewFilesAs(uint32_t owner);
inline bool sameFile(const FileInfo& a, const FileInfo& b) { return a.volume == b.volume && a.id == b.id; }

// An exclusive lock held through a lock file, for as long as this object lives or until release(). Other
// processes taking the same lock file wait; a process that ends, however it ends, gives its lock up.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { release(); }
  // One attempt: 0 when held, EAGAIN when another process holds it (or it changed hands meanwhile), another
  // errno value when the lock file cannot be made or opened (a folder the user may not write).
  int tryLock(const std::string& path);
  // Removes the lock file and gives the lock up.
  void release();
  bool held() const;

 private:
  std::string path_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// A file open for writing.
class OutFile {
 public:
  OutFile() = default;
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;
  ~OutFile();
  // A new file that must not exist yet; `privateBits` creates it readable by its owner only until
  // keepOwnerAndBits() gives it the bits of the file it replaces.
  int createNew(const std::string& path, bool privateBits);
  int openExisting(const std::string& path);  // a pipe, a device or another stream target
  // Owner and group where the system allows it, and the permission bits. Windows files carry neither;
  // a read-only file is refused before it is replaced, so nothing is left to keep there.
  int keepOwnerAndBits(const FileInfo& old);
  // Bytes written (>= 0), or -errno.
  long write(const char* data, size_t count);
  int flush();  // fsync, or FlushFileBuffers through _commit on Windows
  int close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace zr4::io::sys
