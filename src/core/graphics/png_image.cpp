#include "graphics/png_image.h"

#include <png.h>

#include <cstring>

namespace zr4 {

RgbaImage scaledNearest(const RgbaImage& image, int scale) {
  if (scale <= 1 || image.empty()) return image;
  RgbaImage out(image.width * scale, image.height * scale);
  for (int y = 0; y < image.height; ++y) {
    uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(scale) * static_cast<size_t>(out.width);
    for (int x = 0; x < image.width; ++x) {
      uint32_t pixel = image.at(x, y);
      for (int k = 0; k < scale; ++k) row[x * scale + k] = pixel;
    }
    for (int k = 1; k < scale; ++k)
      std::memcpy(row + static_cast<size_t>(k) * static_cast<size_t>(out.width), row,
                  static_cast<size_t>(out.width) * sizeof(uint32_t));
  }
  return out;
}

Result<std::string> encodePng(const RgbaImage& image) {
  if (image.empty()) return Error{"the image has no size"};
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // Spelled out byte by byte, so the result does not depend on the machine's byte order.
  std::string rgba(image.pixels.size() * 4, '\0');
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    uint32_t argb = image.pixels[i];
    rgba[4 * i] = static_cast<char>(argb >> 16);
    rgba[4 * i + 1] = static_cast<char>(argb >> 8);
    rgba[4 * i + 2] = static_cast<char>(argb);
    rgba[4 * i + 3] = static_cast<char>(argb >> 24);
  }
  const void* pixels = rgba.data();
  png_alloc_size_t size = 0;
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
  bytes.resize(size);
  return bytes;
}

}  // namespace zr4
