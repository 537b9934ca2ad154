/*
 * Serves reads of bastion.dat from one reusable window buffer. read and readInt32 zero their
 * output and copy from peek, which refills the window through fill only when the asked range is
 * not already inside it. Each window covers at least 64 KiB from the requested offset, so many
 * small reads in file order share one file read.
 */
#include "graphics/archive_file.h"

#include <algorithm>
#include <cstring>

namespace zr4 {

namespace {
// Large enough that reading the member headers of a packed archive in order is a sequential read.
constexpr size_t kWindowSize = 64 * 1024;
}  // namespace

std::unique_ptr<ArchiveFile> ArchiveFile::open(const std::string& path, std::string* error) {
  Result<std::shared_ptr<io::InputFile>> file = io::InputFile::open(path);
  if (!file) {
    if (error) *error = file.error();
    return nullptr;
  }
  const int64_t size = (*file)->size();
  return std::unique_ptr<ArchiveFile>(new ArchiveFile(std::move(*file), size));
}

ArchiveFile::ArchiveFile(std::shared_ptr<io::InputFile> file, int64_t size) : file_(std::move(file)), size_(size) {}

void ArchiveFile::fill(int64_t offset, size_t count) {
  // The window is the larger of count and 64 KiB, but never runs past the end: at offset 100 of a
  // 1000-byte file it holds 900 bytes.
  size_t length =
      static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(std::max(count, kWindowSize)), size_ - offset));
  // The buffer only grows, so a later smaller fill reuses its memory.
  if (window_.size() < length) window_.resize(length);
  windowStart_ = offset;
  // A read error reads as the end of the file: bytes that cannot be had count as 0, like bytes past the end.
  Result<size_t> got = file_->readAt(offset, window_.data(), length);
  windowLength_ = got ? *got : 0;
}

std::string_view ArchiveFile::peek(int64_t offset, size_t maxCount) {
  // An empty view is what read takes as the end of the data.
  if (offset < 0 || offset >= size_ || maxCount == 0) return {};
  size_t available = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(maxCount), size_ - offset));
  bool inWindow = offset >= windowStart_ &&
                  offset + static_cast<int64_t>(available) <= windowStart_ + static_cast<int64_t>(windowLength_);
  if (!inWindow) fill(offset, available);
  int64_t skip = offset - windowStart_;
  // A failed or short fill can leave the offset outside the window, and then nothing is returned.
  if (skip < 0 || skip >= static_cast<int64_t>(windowLength_)) return {};
  size_t length = std::min(available, windowLength_ - static_cast<size_t>(skip));
  return std::string_view(window_.data() + skip, length);
}

void ArchiveFile::read(int64_t offset, void* out, size_t count) {
  auto* dest = static_cast<char*>(out);
  std::memset(dest, 0, count);
  size_t done = 0;
  if (offset < 0) {
    // A negative offset leaves the bytes before 0 as zero: 4 bytes at -2 copy only file bytes 0
    // and 1 into the last two places.
    if (-offset >= static_cast<int64_t>(count)) return;
    done = static_cast<size_t>(-offset);
  }
  // One peek may return less than asked when the window ends early, so the loop goes on until
  // count is reached or no bytes remain.
  while (done < count) {
    std::string_view part = peek(offset + static_cast<int64_t>(done), count - done);
    if (part.empty()) return;
    std::memcpy(dest + done, part.data(), part.size());
    done += part.size();
  }
}

int32_t ArchiveFile::readInt32(int64_t offset) {
  unsigned char b[4];
  read(offset, b, sizeof b);
  // Assembled little-endian whatever the host byte order.
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

}  // namespace zr4
