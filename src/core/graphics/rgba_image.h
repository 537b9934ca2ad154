#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zr4 {

// A decoded picture: 0xAARRGGBB pixels, row by row; alpha 0 where the shape skipped pixels.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}
  bool empty() const { return width == 0 || height == 0; }
  uint32_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  void set(int x, int y, uint32_t argb) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = argb;
  }
  bool operator==(const RgbaImage&) const = default;
};

}  // namespace zr4
