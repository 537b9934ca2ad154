/*
 * Reads one image of a shape file out of an archive member and decodes its pixel stream into an
 * RGBA picture. readShapeImage finds the image through the member's offset table and parses the
 * 24-byte little-endian header. decodeImage then paints the stream onto blankImageFor(header),
 * either from bytes in memory or through FileSource, which pulls 16 KiB chunks from the archive.
 * Both sources feed the same decodeFrom template, which only needs next() to return a byte 0..255,
 * or -1 at the end. checkImageHeader judges a header on its own; decoding does not consult it.
 */
#include "graphics/shape.h"

#include <algorithm>

#include "graphics/archive_file.h"
#include "graphics/palette.h"

namespace zr4 {

namespace {

// Builds a little-endian signed 16-bit value from two bytes; int32At does the same for four.
int16_t int16At(const unsigned char* b) { return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8))); }

int32_t int32At(const unsigned char* b) {
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

// Header sides store the last index, so a side is last+1, clamped to 0..kMaxImageSide: 31 gives
// 32, -1 gives 0 and 600 gives 512.
int cappedSide(int16_t last) { return std::clamp(static_cast<int>(last) + 1, 0, kMaxImageSide); }

class MemorySource {
 public:
  explicit MemorySource(std::string_view bytes)
      : p_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(p_ + bytes.size()) {}
  // -1 marks the end of the bytes, while real bytes come out as 0..255, so callers can tell the
  // two apart.
  int next() { return p_ < end_ ? *p_++ : -1; }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
};

class FileSource {
 public:
  FileSource(ArchiveFile& archive, int64_t offset) : archive_(archive), pos_(offset) {}
  int next() {
    // A new chunk is fetched only once the previous one is used up; an empty peek counts as the
    // end of the stream.
    if (p_ == end_ && !refill()) return -1;
    return *p_++;
  }

 private:
  bool refill() {
    std::string_view part = archive_.peek(pos_, kChunk);
    if (part.empty()) return false;
    // pos_ advances by what was actually returned, so after a short chunk the next request starts
    // at the right place.
    pos_ += static_cast<int64_t>(part.size());
    p_ = reinterpret_cast<const unsigned char*>(part.data());
    end_ = p_ + part.size();
    return true;
  }
  static constexpr size_t kChunk = 16 * 1024;
  ArchiveFile& archive_;
  int64_t pos_;
  const unsigned char* p_ = nullptr;
  const unsigned char* end_ = nullptr;
};

// Paints count pixels from column col on row row, clipped to the picture.
void paintRun(RgbaImage& image, int64_t row, int64_t col, int64_t count, uint32_t colour) {
  if (row < 0 || row >= image.height) return;
  // Clips on both sides: col -3 with count 5 on a picture of width 10 paints columns 0 and 1 only.
  int64_t first = std::max<int64_t>(col, 0);
  int64_t last = std::min<int64_t>(col + count, image.width);
  if (first >= last) return;
  uint32_t* line = image.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(image.width);
  std::fill(line + first, line + last, colour);
}

template <class Source>
RgbaImage decodeFrom(const ImageHeader& header, Source& source) {
  RgbaImage image = blankImageFor(header);
  if (image.empty()) return image;
  const std::array<uint32_t, 256>& palette = gamePalette();
  // Rows only ever advance, so nothing past the picture's last row can be painted.
  const int64_t lastRow = std::min<int64_t>(header.rowEnd, image.height - 1);
  // Positions start at the header's starts, not at 0, and may lie outside the picture; paintRun
  // clips each run.
  int64_t row = header.rowStart;
  int64_t col = header.columnStart;
  while (row <= lastRow) {
    int control = source.next();
    if (control < 0) break;
    // Control bytes work as follows. 0 ends the row and returns to columnStart. 1 takes the next
    // byte as a count of transparent pixels to skip. An even value 2n paints the next byte's
    // colour n times. An odd value 2n+1 is followed by n literal colour bytes. Example: 06 2A
    // paints three pixels of colour 42, and 05 2A 2B paints 42 then 43.
    if (control == 0) {
      col = header.columnStart;
      ++row;
    } else if (control == 1) {
      int skip = source.next();
      if (skip < 0) break;
      col += skip;
    } else if ((control & 1) == 0) {
      int colour = source.next();
      if (colour < 0) break;
      // A colour from next() is 0..255, so it always indexes within the 256-entry palette.
      paintRun(image, row, col, control / 2, palette[static_cast<size_t>(colour)]);
      col += control / 2;
    } else {
      for (int n = (control - 1) / 2; n > 0; --n) {
        int colour = source.next();
        // If the bytes run out inside a literal, decoding stops just as the breaks above do, and
        // what was painted is kept.
        if (colour < 0) return image;
        paintRun(image, row, col, 1, palette[static_cast<size_t>(colour)]);
        ++col;
      }
    }
  }
  return image;
}

}  // namespace

ImageHeader parseImageHeader(const unsigned char* bytes) {
  ImageHeader h;
  // Offsets 0 and 2 hold the 16-bit last row and last column, and 4 holds an unused 32-bit word.
  // Column start, row start, column end and row end follow as 32-bit values at 8, 12, 16 and 20.
  h.rows = int16At(bytes);
  h.columns = int16At(bytes + 2);
  h.unused = int32At(bytes + 4);
  h.columnStart = int32At(bytes + 8);
  h.rowStart = int32At(bytes + 12);
  h.columnEnd = int32At(bytes + 16);
  h.rowEnd = int32At(bytes + 20);
  return h;
}

HeaderFit checkImageHeader(const ImageHeader& h) {
  // The bounds are last indices, so a start equal to rows or columns is still inside. The encoder
  // writes rowStart = rows + 1 for a fully transparent picture, which lands here in
  // StartOutOfBounds.
  bool startsIn = h.columnStart <= h.columns && h.rowStart <= h.rows;
  if (!startsIn) return HeaderFit::StartOutOfBounds;
  bool endsIn = h.columnEnd <= h.columns && h.rowEnd <= h.rows;
  return endsIn ? HeaderFit::InBounds : HeaderFit::EndOutOfBounds;
}

RgbaImage blankImageFor(const ImageHeader& header) {
  return RgbaImage(cappedSide(header.columns), cappedSide(header.rows));
}

RgbaImage decodeImage(const ImageHeader& header, std::string_view stream) {
  MemorySource source(stream);
  return decodeFrom(header, source);
}

RgbaImage decodeImage(const ImageHeader& header, ArchiveFile& archive, int64_t streamOffset) {
  FileSource source(archive, streamOffset);
  return decodeFrom(header, source);
}

ShapeImage readShapeImage(ArchiveFile& archive, int64_t memberOffset, int imageIndex) {
  ShapeImage image;
  // The offset table follows the 8-byte shape header, with one 8-byte pair per image, and only the
  // pair's first 32-bit value is read: image 4 sits at memberOffset + 8 + 32.
  image.imageOffset =
      archive.readInt32(memberOffset + kShapeHeaderSize + static_cast<int64_t>(imageIndex) * kImageTablePairSize);
  int64_t headerOffset = memberOffset + image.imageOffset;
  unsigned char bytes[kImageHeaderSize];
  archive.read(headerOffset, bytes, sizeof bytes);
  image.header = parseImageHeader(bytes);
  image.streamOffset = headerOffset + kImageHeaderSize;
  return image;
}

}  // namespace zr4
