#pragma once

#include <string>

#include "graphics/rgba_image.h"
#include "util/result.h"

namespace zr4 {

// The picture enlarged by a whole factor, each pixel becoming a scale x scale block.
RgbaImage scaledNearest(const RgbaImage& image, int scale);

// The picture as the bytes of a PNG file: 8-bit RGBA, not interlaced, so that pixels the shape skipped
// stay transparent. Fails only when the encoder does (an empty or absurdly large picture).
Result<std::string> encodePng(const RgbaImage& image);

// The same file put together here around zlib's compression: what encodePng uses where libpng is not
// available (the Windows build). Its chunks are only the three the format requires.
Result<std::string> encodePngWithZlib(const RgbaImage& image);

}  // namespace zr4
