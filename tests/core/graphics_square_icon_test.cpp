#include <gtest/gtest.h>

#include "graphics/square_icon.h"

namespace zr4 {
namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// A 4 x 2 picture (red left half, blue right half) inside a transparent 8 x 6 frame.
RgbaImage framedPicture() {
  RgbaImage image(8, 6);
  for (int y = 2; y < 4; ++y) {
    for (int x = 2; x < 6; ++x) image.set(x, y, x < 4 ? kRed : kBlue);
  }
  return image;
}

TEST(SquareIcon, GrowsByWholePixelsAndCentresWithoutTheBorder) {
  const RgbaImage icon = squareIcon(framedPicture(), 10);  // the 4 x 2 picture grows by 2 to 8 x 4
  ASSERT_EQ(icon.width, 10);
  ASSERT_EQ(icon.height, 10);
  // It fills columns 1..8 and rows 3..6: red on the left, blue on the right, transparent around.
  EXPECT_EQ(icon.at(0, 3), 0u);
  EXPECT_EQ(icon.at(1, 2), 0u);
  EXPECT_EQ(icon.at(1, 3), kRed);
  EXPECT_EQ(icon.at(4, 6), kRed);
  EXPECT_EQ(icon.at(5, 6), kBlue);
  EXPECT_EQ(icon.at(8, 3), kBlue);
  EXPECT_EQ(icon.at(9, 3), 0u);
  EXPECT_EQ(icon.at(8, 7), 0u);
}

TEST(SquareIcon, ShrinksByAveragingWithoutDarkFringes) {
  // Shrunk to 2 pixels wide: each target pixel averages one colour exactly.
  RgbaImage icon = squareIcon(framedPicture(), 2);
  EXPECT_EQ(icon.at(0, 0), kRed);
  EXPECT_EQ(icon.at(1, 0), kBlue);
  EXPECT_EQ(icon.at(0, 1), 0u);

  // Half transparent, half white: half as opaque, and still white rather than greyed by the transparency.
  RgbaImage picture(4, 1);
  for (int x = 0; x < 4; ++x) picture.set(x, 0, x % 2 == 0 ? 0xFFFFFFFF : 0x00000000);
  picture.set(3, 0, 0xFF000000);  // keeps the opaque box 4 wide
  icon = squareIcon(picture, 2);
  EXPECT_EQ(icon.at(0, 0), 0x80FFFFFFu);
}

TEST(SquareIcon, FillsTheSquareWhereWholePixelsWouldLeaveAWideBorder) {
  // In 7, a whole factor gives 4 of 7 columns; averaged down from 8 x 4 it spans all 7.
  const RgbaImage icon = squareIcon(framedPicture(), 7);
  EXPECT_EQ(icon.at(0, 3), kRed);
  EXPECT_EQ(icon.at(6, 3), kBlue);
  EXPECT_EQ(icon.at(3, 0), 0u);  // still centred, transparent above
}

TEST(SquareIcon, SvgDrawsTheCroppedPictureInASquareByRunsOfPixels) {
  RgbaImage picture = framedPicture();
  picture.set(5, 3, 0x80FF0000);  // half transparent
  const std::string svg = svgIcon(picture);
  EXPECT_NE(svg.find("viewBox=\"0 0 4 4\""), std::string::npos);
  // Centred in the square: rows 1 and 2; each row a red run of two and a blue one.
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"1\" width=\"2\" height=\"1\" fill=\"#ff0000\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"2\" y=\"1\" width=\"2\" height=\"1\" fill=\"#0000ff\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"3\" y=\"2\" width=\"1\" height=\"1\" fill=\"#ff0000\" fill-opacity=\"501e-3\"/>"),
            std::string::npos);
  size_t rects = 0;
  for (size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1)) ++rects;
  EXPECT_EQ(rects, 5u);
}

TEST(SquareIcon, FullyTransparentOrEmptyGivesAnEmptySquare) {
  EXPECT_EQ(squareIcon(RgbaImage(5, 3), 8), RgbaImage(8, 8));
  EXPECT_EQ(squareIcon(RgbaImage(), 8), RgbaImage(8, 8));
}

}  // namespace
}  // namespace zr4
