#include "shape_builder.h"

#include <filesystem>
#include <fstream>

#include "graphics/archive_directory.h"

namespace fs = std::filesystem;

namespace zr4::test {

namespace {
void putInt16(std::string& out, int value) {
  auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void putInt32(std::string& out, int64_t value) {
  auto v = static_cast<uint32_t>(static_cast<int32_t>(value));
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
}  // namespace

std::string rawImage(const ImageHeader& h, std::string_view stream) {
  std::string out;
  putInt16(out, h.rows);
  putInt16(out, h.columns);
  putInt32(out, h.unused);
  putInt32(out, h.columnStart);
  putInt32(out, h.rowStart);
  putInt32(out, h.columnEnd);
  putInt32(out, h.rowEnd);
  out.append(stream);
  return out;
}

std::string rawShape(int32_t declaredCount, const std::vector<std::string>& images) {
  std::string out = "1.10";
  putInt32(out, declaredCount);
  int64_t offset = kShapeHeaderSize + static_cast<int64_t>(images.size()) * kImageTablePairSize;
  for (const std::string& image : images) {
    putInt32(out, offset);
    putInt32(out, 0);
    offset += static_cast<int64_t>(image.size());
  }
  for (const std::string& image : images) out += image;
  return out;
}

std::string blockShape(int count, int width, int height, int firstColour) {
  std::vector<IndexedImage> images;
  for (int k = 0; k < count; ++k) {
    IndexedImage image(width, height);
    for (int16_t& p : image.pixels) p = static_cast<int16_t>((firstColour + k) & 0xFF);
    images.push_back(image);
  }
  return encodeShapeFile(images);
}

std::string rawArchive(const std::vector<RawMember>& members, std::optional<int32_t> declaredCount) {
  std::string out;
  putInt32(out, declaredCount.value_or(static_cast<int32_t>(members.size())));
  int64_t offset = 4 + static_cast<int64_t>(members.size()) * kArchiveEntrySize;
  for (const RawMember& member : members) {
    putInt32(out, member.offset.value_or(static_cast<int32_t>(offset)));
    std::string name = member.name.substr(0, kArchiveNameWidth);
    name.resize(kArchiveNameWidth, '\0');
    out += name;
    offset += static_cast<int64_t>(member.bytes.size());
  }
  for (const RawMember& member : members) out += member.bytes;
  return out;
}

}  // namespace zr4::test
