#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "util/result.h"

namespace zr4::io {

// A regular file opened for reading. Opening never waits on what it opens: a folder, a named pipe, a
// device or a socket is refused with a text naming the path and what it is, so that no reader blocks on
// a pipe or takes a device's endless bytes for a file.
class InputFile {
 public:
  // The error names the path and the reason ("Cannot read /x/bastion.dat: Permission denied").
  static Result<std::shared_ptr<InputFile>> open(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::string& path() const { return path_; }
  // The size when the file was opened.
  int64_t size() const { return size_; }
  // Reads up to `count` bytes from `offset`; fewer at the end of the file. The error names the path.
  Result<size_t> readAt(int64_t offset, char* out, size_t count);

 private:
  struct Handle;
  InputFile(std::string path, std::unique_ptr<Handle> handle, int64_t size);

  std::string path_;
  std::unique_ptr<Handle> handle_;
  int64_t size_ = 0;
};

// Reads at most the first maxBytes of a regular file, in pieces, so that memory follows what the file
// really holds and never what its size claims.
Result<std::string> readRegularFileHead(const std::string& path, size_t maxBytes);

}  // namespace zr4::io
