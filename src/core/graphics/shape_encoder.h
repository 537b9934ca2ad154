#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr4 {

// A palette-indexed picture; -1 marks a transparent (skipped) pixel.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<int16_t> pixels;

  IndexedImage() = default;
  IndexedImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), -1) {}
  int at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  void set(int x, int y, int colour) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<int16_t>(colour);
  }
};

// One image as a shape file stores it: header and pixel stream. The header gives the last column and row
// as its column and row numbers and the bounding box of the visible pixels as starts and ends, so that
// decoding gives back a picture of the same size; a fully transparent picture gets starts beyond bounds.
std::string encodeImage(const IndexedImage& image);
// A whole shape file: tag, image count, table of image offsets, images.
std::string encodeShapeFile(const std::vector<IndexedImage>& images, std::string_view tag = "1.10");
// The same from images already encoded.
std::string assembleShapeFile(const std::vector<std::string>& encodedImages, std::string_view tag = "1.10");

// A member of a graphics archive: its name (at most 13 bytes stored, NUL-padded) and its bytes.
struct ArchiveMember {
  std::string name;
  std::string bytes;
};
// bastion.dat: count, directory, then the members one after the other.
std::string encodeArchive(const std::vector<ArchiveMember>& members);

}  // namespace zr4
