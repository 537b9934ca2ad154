/*
 * Opens a path for reading only when it is a regular file, and reads it at given offsets. The
 * platform branch picks the handle, a FILE* on Windows and a file descriptor elsewhere. Either is
 * closed by Handle's destructor, so an error return after opening still releases it. open records
 * the size once, and readAt returns fewer bytes than asked only at the end of the file or on
 * Windows' end condition. readRegularFileHead uses them to read up to a byte limit in 64 KiB
 * pieces.
 */
#include "io/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <cstdio>

#include "io/platform.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zr4::io {

namespace {

Error readError(const std::string& path, const std::string& reason) {
  return Error{"Cannot read " + path + ": " + reason};
}

#ifndef _WIN32
// What a path that is no regular file turned out to be, for the message.
std::string kindText(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}
#endif

}  // namespace

#ifdef _WIN32

struct InputFile::Handle {
  std::FILE* file = nullptr;
  ~Handle() {
    if (file) std::fclose(file);
  }
};

Result<std::shared_ptr<InputFile>> InputFile::open(const std::string& path) {
  sys::FileInfo info;
  // statPath reports failure as an error number, which strerror turns into the reason in the
  // message.
  if (int error = sys::statPath(path, info)) return readError(path, std::strerror(error));
  if (info.kind == sys::Kind::Directory) return readError(path, "it is a folder, not a file");
  if (info.kind != sys::Kind::Regular) return readError(path, "it is a device, not a file");
  auto handle = std::make_unique<Handle>();
  handle->file = ::_wfopen(fsPath(path).c_str(), L"rb");
  if (!handle->file) return readError(path, std::strerror(errno));
  // The size comes from seeking to the end, which is why readAt seeks back to its own offset
  // before every read.
  if (::_fseeki64(handle->file, 0, SEEK_END) != 0) return readError(path, std::strerror(errno));
  const int64_t size = ::_ftelli64(handle->file);
  if (size < 0) return readError(path, std::strerror(errno));
  return std::shared_ptr<InputFile>(new InputFile(path, std::move(handle), size));
}

Result<size_t> InputFile::readAt(int64_t offset, char* out, size_t count) {
  std::FILE* file = handle_->file;
  if (::_fseeki64(file, offset, SEEK_SET) != 0) return readError(path_, std::strerror(errno));
  const size_t got = std::fread(out, 1, count, file);
  // A short read without the error flag means end of file, and the bytes read are returned. The
  // flag is cleared so that later reads on this handle do not see it.
  if (got < count && std::ferror(file)) {
    std::clearerr(file);
    return readError(path_, std::strerror(errno));
  }
  return got;
}

#else

struct InputFile::Handle {
  int fd = -1;
  ~Handle() {
    if (fd >= 0) ::close(fd);
  }
};

Result<std::shared_ptr<InputFile>> InputFile::open(const std::string& path) {
  // O_NONBLOCK: opening a named pipe without a writer must not wait; the descriptor's own type is then
  // checked, so nothing swapped in after a look at the path can slip through.
  auto handle = std::make_unique<Handle>();
  handle->fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle->fd < 0) return readError(path, std::strerror(errno));
  struct stat st {};
  // fstat on the open descriptor checks the very file that will be read, whatever the path names
  // afterwards.
  if (::fstat(handle->fd, &st) != 0) return readError(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return readError(path, kindText(st.st_mode));
  return std::shared_ptr<InputFile>(new InputFile(path, std::move(handle), static_cast<int64_t>(st.st_size)));
}

Result<size_t> InputFile::readAt(int64_t offset, char* out, size_t count) {
  size_t done = 0;
  while (done < count) {
    // pread may return fewer bytes than asked, so the loop goes on from done until count is
    // reached, the end of the file or an error.
    const ssize_t n =
        ::pread(handle_->fd, out + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0) {
      // A read interrupted by a signal is retried rather than reported.
      if (errno == EINTR) continue;
      return readError(path_, std::strerror(errno));
    }
    // 0 means end of file, and the bytes read so far are returned.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

#endif

InputFile::InputFile(std::string path, std::unique_ptr<Handle> handle, int64_t size)
    : path_(std::move(path)), handle_(std::move(handle)), size_(size) {}

InputFile::~InputFile() = default;

Result<std::string> readRegularFileHead(const std::string& path, size_t maxBytes) {
  Result<std::shared_ptr<InputFile>> file = InputFile::open(path);
  if (!file) return Error{file.error()};
  constexpr size_t kPiece = 64 * 1024;
  std::string data;
  // A file that claims to be large may hold less; memory grows with what is read, not with the claim.
  data.reserve(
      static_cast<size_t>(std::min<int64_t>((*file)->size(), static_cast<int64_t>(std::min(maxBytes, kPiece)))));
  // Example: maxBytes 100000 on a 70000-byte file reads 65536, then asks for 34464 and gets 4464,
  // ending with 70000 bytes. The reported size does not bound this loop; only a short read or
  // maxBytes ends it.
  while (data.size() < maxBytes) {
    const size_t want = std::min(kPiece, maxBytes - data.size());
    const size_t before = data.size();
    data.resize(before + want);
    Result<size_t> got = (*file)->readAt(static_cast<int64_t>(before), data.data() + before, want);
    if (!got) return Error{got.error()};
    // The string is trimmed to what was actually read, so space that was asked for but not filled
    // never stays in the result.
    data.resize(before + *got);
    if (*got < want) break;
  }
  return data;
}

}  // namespace zr4::io
