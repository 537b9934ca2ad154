#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/input_file.h"

namespace zr4 {

// Read-only random access to bastion.dat through a small window cache. Bytes past the end of the file,
// or at negative offsets, read as 0: offsets in the archive come from the file itself and are never
// trusted to be in range.
class ArchiveFile {
 public:
  // Nothing when the file cannot be opened; then `error`, when given, tells why (path and reason).
  static std::unique_ptr<ArchiveFile> open(const std::string& path, std::string* error = nullptr);

  int64_t size() const { return size_; }
  void read(int64_t offset, void* out, size_t count);
  int32_t readInt32(int64_t offset);
  // Up to maxCount bytes from offset; fewer at the end of the file, none past it. The view stays valid
  // until the next call on this object.
  std::string_view peek(int64_t offset, size_t maxCount);

 private:
  ArchiveFile(std::shared_ptr<io::InputFile> file, int64_t size);
  void fill(int64_t offset, size_t count);

  std::shared_ptr<io::InputFile> file_;
  int64_t size_ = 0;
  std::vector<char> window_;
  int64_t windowStart_ = 0;
  size_t windowLength_ = 0;
};

}  // namespace zr4
