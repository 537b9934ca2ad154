/*
 * Tests readCountryFlags on flags1.shp members built by shape_builder, after readArchiveDirectory
 * has located them. The member's image count decides the flag count: 104 or more images give 31
 * flags, exactly 103 give 26, fewer keep the count passed in. Flag k is read from image k only up
 * to that count. A bad image leaves its slot empty and adds one copy of the corruption message. A
 * missing archive changes nothing, and an archive with no flags member gives empty slots and one
 * message.
 */
#include <gtest/gtest.h>

#include "graphics/archive_directory.h"
#include "graphics/flags.h"
#include "graphics/palette.h"
#include "shape_builder.h"

namespace zr4 {
namespace {

using test::RawMember;

// The flags member comes second, after an ordinary shape, so its offset is not the first member's.
struct FlagsFixture {
  test::TempFolder folder;
  ArchiveDirectory directory;
  explicit FlagsFixture(const std::string& flagsShape, const char* name = "flags1.shp") {
    folder.write("bastion.dat", test::rawArchive({{"tank01.shp", test::blockShape(9)}, {name, flagsShape}}));
    directory = readArchiveDirectory(folder.path(), 0).directory;
  }
};

TEST(CountryFlags, ImageCountDecidesTheFlagCount) {
  struct Case {
    int images;
    int previous;
    int expected;
  };
  // 200 images still give 31, 102 images keep whatever count came before (0 or 31), and 103 give
  // 26 even after 31.
  const Case cases[] = {{103, 0, 26}, {104, 0, 31}, {200, 26, 31}, {102, 0, 0}, {102, 31, 31}, {103, 31, 26}};
  for (const Case& c : cases) {
    FlagsFixture fixture(test::blockShape(c.images, 6, 4, 100));
    FlagsResult flags = readCountryFlags(fixture.folder.path(), fixture.directory, c.previous);
    EXPECT_TRUE(flags.archiveFound);
    EXPECT_EQ(flags.flagCount, c.expected) << c.images << " images";
    ASSERT_EQ(flags.flags.size(), static_cast<size_t>(c.expected));
    EXPECT_TRUE(flags.messages.empty());
    for (int k = 0; k < c.expected; ++k) {
      ASSERT_TRUE(flags.flags[static_cast<size_t>(k)].has_value());
      // Flag k shows palette colour 100 + k, so image k belongs to country k + 1.
      EXPECT_EQ(flags.flags[static_cast<size_t>(k)]->at(5, 3), paletteColour(100 + k)) << "flag of country " << k + 1;
    }
  }
}

TEST(CountryFlags, ImagesBeyondTheFlagCountAreNeverRead) {
  std::vector<std::string> images;
  for (int k = 0; k < 103; ++k) {
    ImageHeader h;
    h.rows = 2;
    h.columns = 2;
    // Image 26 onwards would be corrupted; with 103 images only 26 flags are read.
    if (k >= 26) h.rowEnd = 50;
    images.push_back(test::rawImage(h, std::string("\x03\x05\x00", 3)));
  }
  FlagsFixture fixture(test::rawShape(103, images));
  FlagsResult flags = readCountryFlags(fixture.folder.path(), fixture.directory, 0);
  EXPECT_EQ(flags.flagCount, 26);
  EXPECT_TRUE(flags.messages.empty());
}

TEST(CountryFlags, EachBadFlagBringsTheMessageAndTheOthersAreDrawn) {
  std::vector<std::string> images;
  for (int k = 0; k < 104; ++k) {
    ImageHeader h;
    h.rows = 2;
    h.columns = 2;
    // A start row of 9 in image 3 and an end column of 9 in image 17 make just those two flags
    // bad.
    if (k == 3) h.rowStart = 9;
    if (k == 17) h.columnEnd = 9;
    images.push_back(test::rawImage(h, std::string("\x03\x05\x00", 3)));
  }
  FlagsFixture fixture(test::rawShape(104, images));
  FlagsResult flags = readCountryFlags(fixture.folder.path(), fixture.directory, 0);
  ASSERT_EQ(flags.flagCount, 31);
  EXPECT_EQ(flags.messages, std::vector<std::string>(2,
                                                     "The Flags1.shp is corrupted. Please check your Bastion.dat. "
                                                     "The flags on the Country-checkboxes will not display proper"));
  EXPECT_FALSE(flags.flags[3].has_value());
  EXPECT_FALSE(flags.flags[17].has_value());
  EXPECT_TRUE(flags.flags[4].has_value());
  // Flag 4, right after a bad one, is still drawn.
  EXPECT_EQ(flags.flags[4]->at(0, 0), paletteColour(5));
}

TEST(CountryFlags, MissingArchiveChangesNothing) {
  test::TempFolder empty;
  // The 26 passed in survives, and no flag slots are made.
  FlagsResult flags = readCountryFlags(empty.path(), ArchiveDirectory{}, 26);
  EXPECT_FALSE(flags.archiveFound);
  EXPECT_EQ(flags.flagCount, 26);
  EXPECT_TRUE(flags.flags.empty());
  EXPECT_TRUE(flags.messages.empty());
}

TEST(CountryFlags, ArchiveWithoutAFlagsMemberSaysSoOnceAndReadsNoGarbage) {
  // With no flags member, the count stays at the earlier 26, all 26 slots stay empty, and
  // kMissingFlagsText is given once.
  FlagsFixture fixture(test::blockShape(104), "other.shp");
  FlagsResult flags = readCountryFlags(fixture.folder.path(), fixture.directory, 26);
  EXPECT_EQ(flags.flagCount, 26);
  EXPECT_EQ(flags.flags.size(), 26u);
  for (const auto& flag : flags.flags) EXPECT_FALSE(flag.has_value());
  EXPECT_EQ(flags.messages, std::vector<std::string>{kMissingFlagsText});
}

TEST(CountryFlags, LyingFlagsMemberNeverFails) {
  // Image offsets pointing far beyond the file: each header reads as zeros, a 1x1 empty flag.
  std::string shape = test::rawShape(104, {});
  // The shape claims 104 images but lists none itself; these 31 appended offsets are read as the
  // flags' image offsets.
  for (int k = 0; k < 31; ++k) shape += std::string("\xF0\xFF\xFF\x7F\0\0\0\0", 8);
  FlagsFixture fixture(shape);
  FlagsResult flags = readCountryFlags(fixture.folder.path(), fixture.directory, 0);
  EXPECT_EQ(flags.flagCount, 31);
  ASSERT_EQ(flags.flags.size(), 31u);
  // The last of the 31 flags, read from zeros, is one pixel wide.
  EXPECT_EQ(flags.flags[30]->width, 1);
}

}  // namespace
}  // namespace zr4
