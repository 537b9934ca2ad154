#include "graphics/archive_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zr4 {

namespace {
// Large enough that reading the member headers of a packed archive in order is a sequential read.
constexpr size_t kWindowSize = 64 * 1024;
}  // namespace

std::unique_ptr<ArchiveFile> ArchiveFile::open(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return nullptr;
  stream.seekg(0, std::ios::end);
  std::streamoff size = stream.tellg();
  if (size < 0) return nullptr;
  stream.seekg(0, std::ios::beg);
  return std::unique_ptr<ArchiveFile>(new ArchiveFile(std::move(stream), static_cast<int64_t>(size)));
}

ArchiveFile::ArchiveFile(std::ifstream stream, int64_t size) : stream_(std::move(stream)), size_(size) {}

void ArchiveFile::fill(int64_t offset, size_t count) {
  size_t length =
      static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(std::max(count, kWindowSize)), size_ - offset));
  if (window_.size() < length) window_.resize(length);
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(offset));
  stream_.read(window_.data(), static_cast<std::streamsize>(length));
  windowStart_ = offset;
  windowLength_ = stream_ ? length : static_cast<size_t>(std::max<std::streamsize>(stream_.gcount(), 0));
}

std::string_view ArchiveFile::peek(int64_t offset, size_t maxCount) {
  if (offset < 0 || offset >= size_ || maxCount == 0) return {};
  size_t available = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(maxCount), size_ - offset));
  bool inWindow = offset >= windowStart_ &&
                  offset + static_cast<int64_t>(available) <= windowStart_ + static_cast<int64_t>(windowLength_);
  if (!inWindow) fill(offset, available);
  int64_t skip = offset - windowStart_;
  if (skip < 0 || skip >= static_cast<int64_t>(windowLength_)) return {};
  size_t length = std::min(available, windowLength_ - static_cast<size_t>(skip));
  return std::string_view(window_.data() + skip, length);
}

void ArchiveFile::read(int64_t offset, void* out, size_t count) {
  auto* dest = static_cast<char*>(out);
  std::memset(dest, 0, count);
  size_t done = 0;
  if (offset < 0) {
    if (-offset >= static_cast<int64_t>(count)) return;
    done = static_cast<size_t>(-offset);
  }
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
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

}  // namespace zr4
