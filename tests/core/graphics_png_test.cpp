/*
 * Encodes RgbaImage pictures with encodePng and encodePngWithZlib, decodes the bytes again and
 * compares them pixel for pixel. When the libpng header is present, libpng's simplified reader
 * does the decoding. Otherwise a small zlib-based reader walks the chunks and accepts only
 * unfiltered rows. Nearest-neighbour scaling and the refusal of an empty picture are tested as
 * well.
 */
#include <gtest/gtest.h>
#if __has_include(<png.h>)
#include <png.h>
#define ZR4_TEST_HAS_LIBPNG 1
#else
#include <zlib.h>
#endif

#include <cstring>

#include "graphics/png_image.h"

namespace zr4 {
namespace {

#if ZR4_TEST_HAS_LIBPNG
// Decodes PNG bytes with the library's reader into 0xAARRGGBB pixels.
RgbaImage decodePng(const std::string& bytes) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  // A failed read returns an empty image, which then fails the comparison with the expected
  // picture.
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return {};
  png.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on png.format, so the format must be set before the buffer is sized.
  std::string rgba(PNG_IMAGE_SIZE(png), '\0');
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) return {};
  RgbaImage out(static_cast<int>(png.width), static_cast<int>(png.height));
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(rgba[4 * i + k])); };
    // libpng gives bytes in R, G, B, A order; they are repacked here into 0xAARRGGBB.
    out.pixels[i] = byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2);
  }
  return out;
}
#else
// PNG stores chunk lengths, width and height most significant byte first.
uint32_t bigEndianAt(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
  return v;
}

// Without libpng: reads the unfiltered files that the zlib encoder writes (filter byte 0 on every row).
RgbaImage decodePng(const std::string& bytes) {
  std::string idat;
  int width = 0, height = 0;
  // Starts after the 8-byte signature. Each chunk has a 4-byte length, a 4-byte type, its data and
  // a 4-byte CRC, hence 12 + length. The CRC is not checked.
  for (size_t at = 8; at + 12 <= bytes.size();) {
    uint32_t length = bigEndianAt(bytes, at);
    std::string type = bytes.substr(at + 4, 4);
    if (type == "IHDR") {
      // IHDR data begins at at + 8 with the width, followed by the height.
      width = static_cast<int>(bigEndianAt(bytes, at + 8));
      height = static_cast<int>(bigEndianAt(bytes, at + 12));
    } else if (type == "IDAT") {
      idat += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  // Each row is one filter byte plus 4 bytes per pixel; a 3 x 2 picture needs 3 * 2 * 4 + 2 = 26
  // bytes.
  std::string raw(static_cast<size_t>(width * height * 4 + height), '\0');
  uLongf size = raw.size();
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(idat.data()),
                 static_cast<uLong>(idat.size())) != Z_OK)
    return {};
  RgbaImage out(width, height);
  for (int y = 0; y < height; ++y) {
    const char* row = raw.data() + static_cast<size_t>(y) * static_cast<size_t>(width * 4 + 1);
    // Any filter other than 0 returns an empty image, so an encoder that filtered its rows would
    // fail here.
    if (row[0] != 0) return {};
    for (int x = 0; x < width; ++x) {
      auto byte = [&](int k) { return static_cast<uint32_t>(static_cast<unsigned char>(row[1 + 4 * x + k])); };
      out.set(x, y, byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2));
    }
  }
  return out;
}
#endif

TEST(PngImage, EncodesEveryPixelWithItsTransparency) {
  RgbaImage image(3, 2);
  image.set(0, 0, 0xFF102030u);
  image.set(1, 0, 0x00000000u);  // a pixel the shape skipped
  image.set(2, 0, 0xFFFFFFFFu);
  image.set(0, 1, 0xFF800000u);
  image.set(1, 1, 0xFF008000u);
  image.set(2, 1, 0xFF000080u);
  // Both encoders must produce the same decodable result.
  for (auto encode : {encodePng, encodePngWithZlib}) {
    Result<std::string> png = encode(image);
    ASSERT_TRUE(png) << png.error();
    EXPECT_EQ(png->substr(1, 3), "PNG");
    // Byte 25 is IHDR's colour type: 8 signature + 4 length + 4 type + 4 width + 4 height + 1 bit
    // depth.
    EXPECT_EQ((*png)[25], 6) << "colour type RGBA";
    // Equality covers the zero pixel too, so full transparency must survive encoding.
    EXPECT_EQ(decodePng(*png), image);
  }
}

TEST(PngImage, ScalesByWholeBlocksAndRefusesAnEmptyPicture) {
  RgbaImage image(2, 1);
  image.set(0, 0, 0xFF0000FFu);
  image.set(1, 0, 0xFFFF0000u);
  // Factor 3 turns the 2 x 1 picture into 6 x 3, each source pixel becoming a 3 x 3 block.
  RgbaImage big = scaledNearest(image, 3);
  ASSERT_EQ(big.width, 6);
  ASSERT_EQ(big.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(big.at(x, y), x < 3 ? 0xFF0000FFu : 0xFFFF0000u) << x << "," << y;
  EXPECT_EQ(scaledNearest(image, 1), image);
  // A picture without pixels yields a failed Result from both encoders.
  EXPECT_FALSE(encodePng(RgbaImage{}));
  EXPECT_FALSE(encodePngWithZlib(RgbaImage{}));
}

}  // namespace
}  // namespace zr4
