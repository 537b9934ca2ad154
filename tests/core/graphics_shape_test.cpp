/*
 * Tests shape image decoding, header bounds checks, the encoder round trip, and reading an image
 * through a shape's image table inside an archive file. The helpers build streams from byte lists
 * and map decoded pixels back to palette indexes, so rows can be compared as numbers. The header
 * arguments are rows, columns, column start, row start, column end and row end, and the picture is
 * one larger than each count.
 */
#include <gtest/gtest.h>

#include "graphics/archive_file.h"
#include "graphics/palette.h"
#include "graphics/shape.h"
#include "graphics/shape_encoder.h"
#include "shape_builder.h"

namespace zr4 {
namespace {

// Values are truncated to char, so 128..255 still give the intended byte.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The painted pixels of one row as palette indexes, -1 for transparent.
std::vector<int> rowIndexes(const RgbaImage& image, int y) {
  std::vector<int> out;
  for (int x = 0; x < image.width; ++x) {
    uint32_t p = image.at(x, y);
    int index = -1;
    // Zero is the transparent background. The first matching index wins, so colours that occur
    // twice in the palette map to the lower index.
    if (p != 0) {
      for (int i = 0; i < 256; ++i) {
        if (paletteColour(i) == p) {
          index = i;
          break;
        }
      }
    }
    out.push_back(index);
  }
  return out;
}

int opaqueCount(const RgbaImage& image) {
  int n = 0;
  // Counts by alpha only, so an opaque black pixel still counts.
  for (uint32_t p : image.pixels) n += (p >> 24) != 0 ? 1 : 0;
  return n;
}

TEST(DecodeImage, RunPaintsHalfItsControlBytePixels) {
  // Header counts of 4 columns and 0 rows give a 5 x 1 picture; control byte 4 paints two pixels
  // of colour 7 and 0 ends the row.
  RgbaImage image = decodeImage(test::imageHeader(0, 4, 0, 0, 1, 0), bytes({4, 7, 0}));
  ASSERT_EQ(image.width, 5);
  ASSERT_EQ(image.height, 1);
  EXPECT_EQ(rowIndexes(image, 0), (std::vector<int>{7, 7, -1, -1, -1}));
}

TEST(DecodeImage, SkipThenLiteral) {
  // Traced from the expected row: 1 followed by 3 leaves three pixels transparent, then 5 brings
  // the two literal colours 9 and 8.
  RgbaImage image = decodeImage(test::imageHeader(0, 6, 0, 0, 4, 0), bytes({1, 3, 5, 9, 8, 0}));
  EXPECT_EQ(rowIndexes(image, 0), (std::vector<int>{-1, -1, -1, 9, 8, -1, -1}));
}

TEST(DecodeImage, DrawsAtTheStreamsOwnCoordinatesAndRestartsEachRowAtColumnStart) {
  // Two rows from column 10, row 2: a run of 2 then a literal of 1.
  RgbaImage image = decodeImage(test::imageHeader(5, 15, 10, 2, 12, 3), bytes({4, 20, 0, 1, 1, 3, 21, 0}));
  EXPECT_EQ(image.at(10, 2), paletteColour(20));
  EXPECT_EQ(image.at(11, 2), paletteColour(20));
  EXPECT_EQ(image.at(11, 3), paletteColour(21));
  EXPECT_EQ(opaqueCount(image), 3);
  EXPECT_EQ(image.at(0, 0), 0u) << "the background stays transparent";
}

TEST(DecodeImage, BadStreamsStopWithoutHarm) {
  struct Case {
    const char* what;
    ImageHeader h;
    std::string stream;
    int opaque;
  };
  const Case cases[] = {
      {"stream ends inside a literal", test::imageHeader(3, 3, 0, 0, 3, 3), bytes({7, 1, 2}), 2},
      {"stream ends after a control byte", test::imageHeader(3, 3, 0, 0, 3, 3), bytes({6}), 0},
      {"empty stream", test::imageHeader(3, 3, 0, 0, 3, 3), "", 0},
      {"millions of rows, few bytes", test::imageHeader(32767, 3, 0, 0, 3, 5000000), bytes({4, 1, 0, 4, 1, 0}), 4},
      {"columns far beyond the width are clipped", test::imageHeader(1, 3, 0, 0, 3, 1), bytes({1, 255, 1, 255, 254, 5, 4, 6, 0}),
       0},
      {"run crossing the right edge", test::imageHeader(0, 3, 2, 0, 3, 0), bytes({8, 5, 0}), 2},
      {"negative starts draw only what reaches the picture", test::imageHeader(2, 2, -2, -1, 2, 2), bytes({8, 5, 0, 8, 5, 0}), 2},
      {"negative sizes give an empty picture", test::imageHeader(-1, -5, -9, -9, -9, -9), bytes({4, 1, 0}), 0},
  };
  // Every malformed case must finish, paint only the stated count and keep both sides at most
  // kMaxImageSide.
  for (const Case& c : cases) {
    RgbaImage image = decodeImage(c.h, c.stream);
    EXPECT_EQ(opaqueCount(image), c.opaque) << c.what;
    EXPECT_LE(image.width, kMaxImageSide) << c.what;
    EXPECT_LE(image.height, kMaxImageSide) << c.what;
  }
  // Counts of 32767 are capped to kMaxImageSide on each side, even with an empty stream.
  RgbaImage capped = decodeImage(test::imageHeader(32767, 32767, 0, 0, 0, 0), "");
  EXPECT_EQ(capped.width, kMaxImageSide);
  EXPECT_EQ(capped.height, kMaxImageSide);
}

TEST(CheckImageHeader, StartsBeforeEnds) {
  // Ends equal to the counts are still in bounds; one more is out.
  EXPECT_EQ(checkImageHeader(test::imageHeader(10, 10, 0, 0, 10, 10)), HeaderFit::InBounds);
  EXPECT_EQ(checkImageHeader(test::imageHeader(10, 10, 0, 0, 10, 11)), HeaderFit::EndOutOfBounds);
  EXPECT_EQ(checkImageHeader(test::imageHeader(10, 10, 0, 0, 11, 3)), HeaderFit::EndOutOfBounds);
  EXPECT_EQ(checkImageHeader(test::imageHeader(10, 10, 0, 11, 10, 12)), HeaderFit::StartOutOfBounds);
  EXPECT_EQ(checkImageHeader(test::imageHeader(10, 10, 11, 0, 12, 10)), HeaderFit::StartOutOfBounds);
  // Rows of -1 put row start 0 beyond the bounds only under a signed comparison.
  EXPECT_EQ(checkImageHeader(test::imageHeader(-1, 10, 0, 0, 0, 0)), HeaderFit::StartOutOfBounds) << "signed comparison";
}

TEST(ShapeEncoder, RoundTripsRunsLiteralsSkipsAndWideRows) {
  IndexedImage image(300, 6);
  for (int x = 0; x < 300; ++x) image.set(x, 1, 40);                    // longer than one run
  for (int x = 0; x < 300; ++x) image.set(x, 2, (x * 7) % 256);         // longer than one literal
  for (int x = 0; x < 300; x += 3) image.set(x, 3, 100 + (x / 3) % 2);  // pixels between skips
  image.set(299, 4, 0);                                                 // colour 0 after a long skip
  image.set(5, 5, 1);
  image.set(6, 5, 1);
  image.set(7, 5, 2);
  std::string encoded = encodeImage(image);
  ImageHeader h = parseImageHeader(reinterpret_cast<const unsigned char*>(encoded.data()));
  // The header counts are one less than the picture's 6 rows and 300 columns, matching the
  // size-plus-one rule.
  EXPECT_EQ(h.rows, 5);
  EXPECT_EQ(h.columns, 299);
  EXPECT_EQ(checkImageHeader(h), HeaderFit::InBounds);
  // The pixel stream begins right after the kImageHeaderSize header bytes.
  RgbaImage decoded = decodeImage(h, std::string_view(encoded).substr(kImageHeaderSize));
  ASSERT_EQ(decoded.width, 300);
  ASSERT_EQ(decoded.height, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 300; ++x) {
      int index = image.at(x, y);
      // A negative index is an unset pixel and must decode as 0, while colour 0 set at (299, 4)
      // decodes to its opaque palette colour.
      ASSERT_EQ(decoded.at(x, y), index < 0 ? 0u : paletteColour(index)) << x << "," << y;
    }
  }
}

TEST(ShapeEncoder, FullyTransparentPictureHasItsStartsOutOfBounds) {
  // With no pixel set, the encoder writes starts beyond the bounds, which showIcon reports as a
  // fully transparent picture.
  std::string encoded = encodeImage(IndexedImage(8, 8));
  EXPECT_EQ(checkImageHeader(parseImageHeader(reinterpret_cast<const unsigned char*>(encoded.data()))),
            HeaderFit::StartOutOfBounds);
}

TEST(ReadShapeImage, FollowsTheImageTableAndDecodesFromTheFile) {
  test::TempFolder folder;
  std::string shape = test::blockShape(9, 3, 2, 30);
  // The four "PAD." bytes put the shape at offset 4, the offset passed to readShapeImage below.
  std::string path = folder.write("bastion.dat", "PAD." + shape);
  auto archive = ArchiveFile::open(path);
  ASSERT_TRUE(archive);
  ShapeImage fifth = readShapeImage(*archive, 4, kIconImageIndex);
  RgbaImage image = decodeImage(fifth.header, *archive, fifth.streamOffset);
  ASSERT_EQ(image.width, 3);
  // The fifth image carries colour 30 + 4, as blockShape does in the icon tests.
  EXPECT_EQ(image.at(2, 1), paletteColour(34));
  EXPECT_EQ(opaqueCount(image), 6);

  // An offset far past the file gives an all-zero header rather than a failure.
  ShapeImage beyond = readShapeImage(*archive, 1 << 30, kIconImageIndex);
  EXPECT_EQ(beyond.header, ImageHeader{}) << "a read past the end gives zeros";
}

}  // namespace
}  // namespace zr4
