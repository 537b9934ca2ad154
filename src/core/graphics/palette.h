#pragma once

#include <array>
#include <cstdint>

namespace zr4 {

// The game's fixed 256-colour palette. Colours are opaque 0xFFRRGGBB, ready for a 32-bit ARGB picture.
const std::array<uint32_t, 256>& gamePalette();
// Colour of palette index 0..255 (other values are taken modulo 256, as a pixel byte would be).
uint32_t paletteColour(int index);

}  // namespace zr4
