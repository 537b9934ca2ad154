/*
 * Checks paletteColour against fixed ARGB values at chosen indexes, and two properties that every
 * entry of gamePalette must keep.
 */
#include <gtest/gtest.h>

#include "graphics/palette.h"

namespace zr4 {
namespace {

TEST(GamePalette, EntriesFromTheTable) {
  struct Case {
    int index;
    uint32_t argb;
  };
  const Case cases[] = {
      {0, 0xFF000000},   {1, 0xFFF0F0F0},   {15, 0xFF303030},  {16, 0xFFF4F49C},  {128, 0xFFC82C00}, {231, 0xFFF0F0F0},
      {232, 0xFFFCFCFC}, {252, 0xFF0C78FC}, {253, 0xFF3028C0}, {254, 0xFF246800}, {255, 0xFFFC7C7C},
  };
  // Each failure reports its index, so a wrong table entry can be found directly.
  for (const Case& c : cases) EXPECT_EQ(paletteColour(c.index), c.argb) << "index " << c.index;
}

TEST(GamePalette, EveryEntryIsOpaqueAndGreyRampDarkens) {
  for (uint32_t colour : gamePalette()) EXPECT_EQ(colour >> 24, 0xFFu);
  // The low byte is blue in 0xAARRGGBB; it falls strictly from index 1 (0xF0) to index 15 (0x30).
  for (int i = 2; i <= 15; ++i) EXPECT_LT(paletteColour(i) & 0xFF, paletteColour(i - 1) & 0xFF) << i;
}

}  // namespace
}  // namespace zr4
