#pragma once

#include "graphics/rgba_image.h"

namespace zr4 {

// The picture without its transparent border, centred in a transparent size x size square, as desktop
// icons are. It grows by the largest whole factor that fits, so that pixel art stays sharp; a picture
// larger than the square is shrunk by averaging the pixels each target pixel covers.
RgbaImage squareIcon(const RgbaImage& image, int size);

}  // namespace zr4
