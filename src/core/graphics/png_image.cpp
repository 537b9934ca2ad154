/*
 * Turns a decoded RgbaImage into the bytes of a PNG file and enlarges pictures by repeating
 * pixels. rgbaBytes lays the pixels out as R, G, B, A bytes. encodePng hands them to libpng's
 * simplified API when ZR4_HAVE_LIBPNG is set; otherwise encodePngWithZlib deflates them itself and
 * wraps them in IHDR, IDAT and IEND chunks built by appendChunk.
 */
#include "graphics/png_image.h"

#if ZR4_HAVE_LIBPNG
#include <png.h>
#endif
#include <zlib.h>

#include <cstring>

namespace zr4 {

namespace {

// Pixels as R, G, B, A bytes, row by row, spelled out so the result does not depend on the machine's byte
// order; with filterBytes each row starts with PNG's filter byte 0 (none).
std::string rgbaBytes(const RgbaImage& image, bool filterBytes) {
  std::string out;
  // Four bytes a pixel plus one filter byte a row: a 3 x 2 picture with filter bytes takes 24 + 2
  // = 26 bytes.
  out.reserve(image.pixels.size() * 4 + (filterBytes ? static_cast<size_t>(image.height) : 0));
  for (int y = 0; y < image.height; ++y) {
    if (filterBytes) out += '\0';
    for (int x = 0; x < image.width; ++x) {
      uint32_t argb = image.at(x, y);
      out += static_cast<char>(argb >> 16);
      out += static_cast<char>(argb >> 8);
      out += static_cast<char>(argb);
      // Alpha is taken from the top byte and written last, so 0xAARRGGBB becomes R, G, B, A.
      out += static_cast<char>(argb >> 24);
    }
  }
  return out;
}

void appendBigEndian(std::string& out, uint32_t value) {
  // Most significant byte first, as PNG stores lengths and sizes: 13 becomes 00 00 00 0D.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
  appendBigEndian(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the chunk type and data but not the length, so type and data are joined before
  // it is computed.
  std::string typed = std::string(type, 4) + data;
  out += typed;
  appendBigEndian(out, static_cast<uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

RgbaImage scaledNearest(const RgbaImage& image, int scale) {
  // A scale of 1 or less, or an empty picture, returns the picture unchanged.
  if (scale <= 1 || image.empty()) return image;
  RgbaImage out(image.width * scale, image.height * scale);
  for (int y = 0; y < image.height; ++y) {
    // Points at the first of the scale output rows for source row y: with scale 3, source row 2
    // starts at output row 6.
    uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(scale) * static_cast<size_t>(out.width);
    for (int x = 0; x < image.width; ++x) {
      uint32_t pixel = image.at(x, y);
      for (int k = 0; k < scale; ++k) row[x * scale + k] = pixel;
    }
    // The finished first row of the block is copied to the other scale - 1 rows instead of being
    // filled pixel by pixel again.
    for (int k = 1; k < scale; ++k)
      std::memcpy(row + static_cast<size_t>(k) * static_cast<size_t>(out.width), row,
                  static_cast<size_t>(out.width) * sizeof(uint32_t));
  }
  return out;
}

#if ZR4_HAVE_LIBPNG
Result<std::string> encodePng(const RgbaImage& image) {
  if (image.empty()) return Error{"the image has no size"};
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  const std::string rgba = rgbaBytes(image, false);
  const void* pixels = rgba.data();
  png_alloc_size_t size = 0;
  // With no buffer, the call only reports the size needed; the second call writes into a buffer of
  // that size.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr)) {
    std::string reason = png.message;
    png_image_free(&png);
    return Error{"cannot encode the PNG image: " + reason};
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, nullptr)) {
    std::string reason = png.message;
    png_image_free(&png);
    return Error{"cannot encode the PNG image: " + reason};
  }
  // The string is cut to the size the second call reports.
  bytes.resize(size);
  return bytes;
}

#else
Result<std::string> encodePng(const RgbaImage& image) { return encodePngWithZlib(image); }
#endif

Result<std::string> encodePngWithZlib(const RgbaImage& image) {
  if (image.empty()) return Error{"the image has no size"};
  const std::string raw = rgbaBytes(image, true);
  // compressBound gives the largest size deflate can produce; compress2 then sets size to the real
  // compressed length.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string compressed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return Error{"cannot encode the PNG image: compression failed"};
  }
  compressed.resize(size);
  std::string header;
  appendBigEndian(header, static_cast<uint32_t>(image.width));
  appendBigEndian(header, static_cast<uint32_t>(image.height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, not interlaced
  // The eight-byte PNG signature comes before the chunks.
  std::string out("\x89PNG\r\n\x1a\n", 8);
  appendChunk(out, "IHDR", header);
  appendChunk(out, "IDAT", compressed);
  appendChunk(out, "IEND", {});
  return out;
}

}  // namespace zr4
