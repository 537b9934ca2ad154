/*
 * Builds the bytes of graphics files for tests. rawImage lays out one image header followed by its
 * pixel stream, and rawShape puts such images into a shape file behind an offset table. blockShape
 * goes through the real encoder, and rawArchive packs named members behind a directory. Count and
 * offset fields take the caller's values when given, but the layout always follows the actual
 * bytes, so a fixture can declare wrong values without moving its data.
 */
#include "shape_builder.h"

#include <filesystem>
#include <fstream>

#include "graphics/archive_directory.h"
#include "io/little_endian.h"

namespace fs = std::filesystem;

namespace zr4::test {

ImageHeader imageHeader(int rows, int columns, int colStart, int rowStart, int colEnd, int rowEnd) {
  ImageHeader h;
  // Rows and columns are narrowed to 16 bits to fit the header fields; the unused field keeps
  // ImageHeader's default.
  h.rows = static_cast<int16_t>(rows);
  h.columns = static_cast<int16_t>(columns);
  h.columnStart = colStart;
  h.rowStart = rowStart;
  h.columnEnd = colEnd;
  h.rowEnd = rowEnd;
  return h;
}

std::string rawImage(const ImageHeader& h, std::string_view stream) {
  std::string out;
  // Fields go out in header order as little-endian integers: two 16-bit sizes, then five 32-bit
  // values, then the stream unchanged.
  io::appendInt16(out, h.rows);
  io::appendInt16(out, h.columns);
  io::appendInt32(out, h.unused);
  io::appendInt32(out, h.columnStart);
  io::appendInt32(out, h.rowStart);
  io::appendInt32(out, h.columnEnd);
  io::appendInt32(out, h.rowEnd);
  out.append(stream);
  return out;
}

std::string rawShape(int32_t declaredCount, const std::vector<std::string>& images) {
  std::string out = "1.10";
  io::appendInt32(out, declaredCount);
  // Offsets count from the start of the file: the first image sits past the header and one table
  // pair per image, whatever declaredCount says.
  int64_t offset = kShapeHeaderSize + static_cast<int64_t>(images.size()) * kImageTablePairSize;
  for (const std::string& image : images) {
    io::appendInt32(out, offset);
    io::appendInt32(out, 0);
    offset += static_cast<int64_t>(image.size());
  }
  for (const std::string& image : images) out += image;
  return out;
}

std::string blockShape(int count, int width, int height, int firstColour) {
  std::vector<IndexedImage> images;
  for (int k = 0; k < count; ++k) {
    IndexedImage image(width, height);
    // The mask wraps the colour, so firstColour 250 with k = 10 gives 4.
    for (int16_t& p : image.pixels) p = static_cast<int16_t>((firstColour + k) & 0xFF);
    images.push_back(image);
  }
  return encodeShapeFile(images);
}

std::string rawArchive(const std::vector<RawMember>& members, std::optional<int32_t> declaredCount) {
  std::string out;
  io::appendInt32(out, declaredCount.value_or(static_cast<int32_t>(members.size())));
  int64_t offset = 4 + static_cast<int64_t>(members.size()) * kArchiveEntrySize;
  for (const RawMember& member : members) {
    // An override changes only the number written. The running offset still advances by the true
    // sizes, so later members keep their correct offsets.
    io::appendInt32(out, member.offset.value_or(static_cast<int32_t>(offset)));
    // Longer names are cut to the field width and shorter ones are padded with NUL bytes.
    std::string name = member.name.substr(0, kArchiveNameWidth);
    name.resize(kArchiveNameWidth, '\0');
    out += name;
    offset += static_cast<int64_t>(member.bytes.size());
  }
  for (const RawMember& member : members) out += member.bytes;
  return out;
}

}  // namespace zr4::test
