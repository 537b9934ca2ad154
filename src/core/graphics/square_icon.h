#pragma once

#include <string>

#include "graphics/rgba_image.h"

namespace zr4 {

// The picture without its transparent border, centred in a transparent size x size square, as desktop
// icons are. It grows by the largest whole factor that fits, so that pixel art stays sharp, as long as that
// fills three quarters of the square; otherwise, and for a picture larger than the square, it is scaled to
// fill the square by averaging the pixels each target pixel covers.
RgbaImage squareIcon(const RgbaImage& image, int size);

// The picture without its transparent border as a scalable SVG drawing in a square canvas, one rectangle
// per run of equal pixels in a row, so that it stays sharp pixel art at any size.
std::string svgIcon(const RgbaImage& image);

}  // namespace zr4
