/*
 * Turns palette-indexed pictures into the byte layout that the shape decoder reads. encodeImage
 * writes the header and a row-by-row stream of skips, runs and literals. assembleShapeFile puts a
 * tag, a count and an offset table in front of encoded images, and encodeArchive puts named
 * members behind a directory of offsets. Each table's offsets are computed from the table size
 * before any payload is written, so payloads must be appended in the same order as their entries.
 */
#include "graphics/shape_encoder.h"

#include <algorithm>
#include <limits>

#include "graphics/archive_directory.h"
#include "io/little_endian.h"
#include "graphics/shape.h"

namespace zr4 {

namespace {

// Cuts text to width bytes and pads it with NULs; a text of exactly width bytes keeps no
// terminating NUL.
void putFixedText(std::string& out, std::string_view text, size_t width) {
  std::string field(text.substr(0, std::min(text.size(), width)));
  field.resize(width, '\0');
  out += field;
}

constexpr int kMaxRun = 127;  // pixels per run or literal: the control byte holds twice the count

// A row's pixels from x up to and including lastX, as skips, runs and literals.
void encodeRow(const IndexedImage& image, int y, int x, int lastX, std::string& out) {
  while (x <= lastX) {
    int colour = image.at(x, y);
    if (colour < 0) {
      int n = 0;
      while (x + n <= lastX && n < 255 && image.at(x + n, y) < 0) ++n;
      out.push_back(1);
      out.push_back(static_cast<char>(n));
      x += n;
      continue;
    }
    int same = 1;
    while (x + same <= lastX && same < kMaxRun && image.at(x + same, y) == colour) ++same;
    // Three or more equal pixels make a run; the control byte 2*same stays at most 254 because
    // same is capped at 127.
    if (same >= 3) {
      out.push_back(static_cast<char>(2 * same));
      out.push_back(static_cast<char>(colour));
      x += same;
      continue;
    }
    // A literal runs until a transparent pixel or the start of three equal pixels.
    int n = 0;
    while (x + n <= lastX && n < kMaxRun && image.at(x + n, y) >= 0) {
      int c = image.at(x + n, y);
      // Stops before a pixel that starts three equal pixels within the row, so that those go out
      // as a run: colours 5 7 7 7 become literal 03 05, then run 06 07. Pixels past the picture
      // read as -1 and never match.
      if (n > 0 && image.at(x + n + 1, y) == c && image.at(x + n + 2, y) == c && x + n + 2 <= lastX) break;
      ++n;
    }
    out.push_back(static_cast<char>(2 * n + 1));
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(image.at(x + i, y)));
    x += n;
  }
  // Every row ends with 0, even a row with nothing visible, so the decoder advances one row per
  // encoded row.
  out.push_back(0);
}

}  // namespace

std::string encodeImage(const IndexedImage& image) {
  int minX = std::numeric_limits<int>::max();
  int minY = minX;
  int maxX = -1;
  int maxY = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) < 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  std::string out;
  // The header keeps last indices: a width of 32 is written as 31.
  io::appendInt16(out, image.height - 1);
  io::appendInt16(out, image.width - 1);
  io::appendInt32(out, 0);
  if (maxX < 0) {
    // Starts beyond the bounds mark a picture with nothing to draw.
    io::appendInt32(out, 0);
    // Since rows is height-1, a row start of height lies beyond bounds, which checkImageHeader
    // reports as StartOutOfBounds.
    io::appendInt32(out, image.height);
    io::appendInt32(out, 0);
    io::appendInt32(out, image.height);
    return out;
  }
  io::appendInt32(out, minX);
  io::appendInt32(out, minY);
  io::appendInt32(out, maxX);
  io::appendInt32(out, maxY);
  for (int y = minY; y <= maxY; ++y) {
    int lastX = -1;
    // The search for the row's last opaque pixel stops at minX. A fully transparent row keeps
    // lastX at -1 and is encoded as the row end byte alone.
    for (int x = image.width - 1; x >= minX; --x) {
      if (image.at(x, y) >= 0) {
        lastX = x;
        break;
      }
    }
    // Every row starts at minX, which is the columnStart the decoder returns to after each row
    // end.
    encodeRow(image, y, minX, lastX, out);
  }
  return out;
}

std::string assembleShapeFile(const std::vector<std::string>& encodedImages, std::string_view tag) {
  std::string out;
  putFixedText(out, tag, 4);
  io::appendInt32(out, static_cast<int64_t>(encodedImages.size()));
  // Offsets count from the start of the shape file: two images of 30 and 50 bytes get offsets 24
  // and 54.
  int64_t offset = kShapeHeaderSize + static_cast<int64_t>(encodedImages.size()) * kImageTablePairSize;
  for (const std::string& image : encodedImages) {
    io::appendInt32(out, offset);
    io::appendInt32(out, 0);
    offset += static_cast<int64_t>(image.size());
  }
  for (const std::string& image : encodedImages) out += image;
  return out;
}

std::string encodeShapeFile(const std::vector<IndexedImage>& images, std::string_view tag) {
  std::vector<std::string> encoded;
  encoded.reserve(images.size());
  for (const IndexedImage& image : images) encoded.push_back(encodeImage(image));
  return assembleShapeFile(encoded, tag);
}

std::string encodeArchive(const std::vector<ArchiveMember>& members) {
  std::string out;
  io::appendInt32(out, static_cast<int64_t>(members.size()));
  // Member offsets count from the start of the archive, past the 4-byte count and the directory.
  int64_t offset = 4 + static_cast<int64_t>(members.size()) * kArchiveEntrySize;
  for (const ArchiveMember& member : members) {
    io::appendInt32(out, offset);
    putFixedText(out, member.name, kArchiveNameWidth);
    offset += static_cast<int64_t>(member.bytes.size());
  }
  for (const ArchiveMember& member : members) out += member.bytes;
  return out;
}

}  // namespace zr4
