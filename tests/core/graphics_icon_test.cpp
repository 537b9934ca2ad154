/*
 * Tests showIcon, which turns one archive member into an IconView holding an optional image, a
 * note text, a message and an emptyName flag. The fixture writes a single bastion.dat whose
 * members each hit one rule: image count, stem length, underscore, extension case, header bounds
 * and an empty name. The directory has to be read after the archive is written, and show()
 * resolves a member name to its directory index before calling showIcon. The free test calls the
 * rule helpers passesIconBasicTest and iconRefusalText directly.
 */
#include <gtest/gtest.h>

#include "graphics/archive_directory.h"
#include "graphics/palette.h"
#include "graphics/shape.h"
#include "shape_builder.h"

namespace zr4 {
namespace {

using test::RawMember;

// A nine-image shape whose fifth image has the given header and a one-pixel stream.
std::string shapeWithFifth(const ImageHeader& fifth) {
  // Only the image at kIconImageIndex gets the caller's header and stream; the other eight are
  // fixed 1 x 1 images, so only the shown image changes between members.
  std::vector<std::string> images;
  for (int k = 0; k < 9; ++k) {
    images.push_back(k == kIconImageIndex ? test::rawImage(fifth, std::string("\x03\x2A\x00", 3))
                                          : test::rawImage(test::imageHeader(1, 1, 0, 0, 0, 0), std::string("\x03\x01\x00", 3)));
  }
  return test::rawShape(9, images);
}

class ShowIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Order matters to later tests: few5.shp is directory index 1, and the nameless member is
    // index 8. clear.shp's header starts beyond its bounds, and broken.shp's header ends beyond
    // them.
    std::vector<RawMember> members = {
        {"tank01.shp", test::blockShape(9, 4, 3, 10)},
        {"few5.shp", test::blockShape(5)},
        {"few4.shp", test::blockShape(4)},
        {"TANK02.SHP", test::blockShape(9)},
        {"abcdefg.shp", test::blockShape(9)},
        {"tk_1.shp", test::blockShape(9)},
        {"clear.shp", shapeWithFifth(test::imageHeader(3, 3, 0, 4, 0, 5))},
        {"broken.shp", shapeWithFifth(test::imageHeader(3, 3, 0, 0, 3, 9))},
        {"", test::blockShape(9)},
    };
    folder_.write("bastion.dat", test::rawArchive(members));
    directory_ = readArchiveDirectory(folder_.path(), 0).directory;
  }
  IconView show(const std::string& name) {
    // EXPECT_TRUE lets the test continue on a missing name, and value_or(-1) then sends an index
    // that showIcon treats as no icon name, as EmptyNameAsksForAnIcon shows.
    std::optional<int> index = findArchiveEntry(directory_, name);
    EXPECT_TRUE(index.has_value()) << name;
    return showIcon(folder_.path(), directory_, index.value_or(-1));
  }

  test::TempFolder folder_;
  ArchiveDirectory directory_;
};

TEST_F(ShowIconTest, NineImagesAndAShortNameDrawTheFifthImageWithoutText) {
  // tank01 has nine images and a six-character stem, so it meets every rule and no note is
  // written.
  IconView view = show("tank01.shp");
  ASSERT_TRUE(view.image.has_value());
  EXPECT_EQ(view.image->at(0, 0), paletteColour(14)) << "the fifth image carries colour 10 + 4";
  EXPECT_EQ(view.noteText, "");
  EXPECT_EQ(view.message, "");
  EXPECT_FALSE(view.emptyName);
  // An upper-case .SHP passes the same rule as the lower-case one.
  EXPECT_TRUE(show("TANK02.SHP").image.has_value()) << "the extension rule ignores case";
  EXPECT_EQ(show("TANK02.SHP").noteText, "");
}

TEST_F(ShowIconTest, FiveImagesDrawWithTheWarning) {
  // Five images meet the minimum, so the picture is drawn, but the warning is still given; the
  // text is compared whole, CRLF line ends included.
  IconView view = show("few5.shp");
  EXPECT_TRUE(view.image.has_value());
  EXPECT_EQ(view.noteText,
            "The icon >few5.shp< might not bee usable as Unit-Icon in an equipment file.\r\n"
            "There should be 9 icons in the shp and there should be no '_' in the name.\r\n"
            "\r\n"
            "\r\n"
            "Number of icons in file =  5         (should be 9)\r\n"
            "Position of underscore in filename =  0     (MUST be 0)\r\n"
            "You can try if the icon works, or try with another icon that fits the description above.");
}

TEST_F(ShowIconTest, UnderscoreDrawsAndWarnsWithItsPosition) {
  // The underscore in "tk_1" is the third character and is reported as 3, so positions count from
  // 1 and 0 means no underscore, as few5.shp shows.
  IconView view = show("tk_1.shp");
  EXPECT_TRUE(view.image.has_value());
  EXPECT_NE(view.noteText.find("Number of icons in file =  9         (should be 9)\r\n"
                               "Position of underscore in filename =  3     (MUST be 0)"),
            std::string::npos)
      << view.noteText;
}

TEST_F(ShowIconTest, RefusalShowsTheBreaches) {
  // Four images are below the minimum of five, so nothing is drawn and the refusal goes into
  // noteText, not message. All three rule lines are listed, the extension line included, even
  // though ".shp" passes.
  IconView four = show("few4.shp");
  EXPECT_FALSE(four.image.has_value());
  EXPECT_EQ(four.message, "");
  EXPECT_EQ(four.noteText,
            "The icon >few4.shp< is not usable as Unit-Icon in an equipment file.\r\n"
            "It must be a SHP-file, the name must bee no longer than 6 bytes exclusive the extension, there should "
            "be 9 icons in the shp.\r\n"
            "File-extension = .shp         (MUST be '.SHP')\r\n"
            "Length of filename without extension =  4     (MUST be < 7)\r\n"
            "Number of icons in file =  4         (should be 9, this program needs at least 5 Icons to work)\r\n"
            "Try with another icon that fits the description above.");
  // The seven-character stem alone refuses the icon, even with nine images.
  IconView longName = show("abcdefg.shp");
  EXPECT_FALSE(longName.image.has_value());
  EXPECT_NE(longName.noteText.find("Length of filename without extension =  7     (MUST be < 7)"), std::string::npos);
}

TEST(IconRules, RefusalOfOddNames) {
  // Refused by its extension although it has nine images.
  EXPECT_FALSE(passesIconBasicTest("readme.txt", 9));
  // A mixed-case extension, a six-character stem and exactly five images all still pass.
  EXPECT_TRUE(passesIconBasicTest("abcdef.ShP", 5));
  // A name of just "shp" has no dot, so it has no extension and is refused.
  EXPECT_FALSE(passesIconBasicTest("shp", 9));
  // With a two-character name the text reports the whole name as the extension and a stem length
  // of 2 - 4 = -2.
  std::string text = iconRefusalText("ab", 0);
  EXPECT_NE(text.find("File-extension = ab         (MUST be '.SHP')"), std::string::npos);
  EXPECT_NE(text.find("Length of filename without extension = -2     (MUST be < 7)"), std::string::npos);
}

TEST_F(ShowIconTest, StartBeyondBoundsShowsTheTransparentPictureText) {
  // A start beyond bounds counts as a fully transparent picture: it gets a note, not an error
  // message.
  IconView view = show("clear.shp");
  EXPECT_FALSE(view.image.has_value());
  EXPECT_EQ(view.noteText, "The icon you have selected contains a fully transparent picture.");
  EXPECT_EQ(view.message, "");
}

TEST_F(ShowIconTest, EndBeyondBoundsIsAFormatError) {
  // An end beyond bounds is a format error. The message lists all six header values and the note
  // stays empty.
  IconView view = show("broken.shp");
  EXPECT_FALSE(view.image.has_value());
  EXPECT_EQ(view.noteText, "");
  EXPECT_EQ(view.message,
            "Something is rotten in the state of Denmark - fileformat has errors, icon is not displayed. \n"
            "No-of-rows =  3\nRow-start =  0\nRow-end =  9\nNo-of-cols =  3\nCol-start =  0\nCol-end =  3");
}

TEST_F(ShowIconTest, EmptyNameAsksForAnIcon) {
  // Index 8 is the member with an empty name, while -1 and 99 lie outside the directory; all three
  // get the same empty-name result.
  for (int index : {8, -1, 99}) {
    IconView view = showIcon(folder_.path(), directory_, index);
    EXPECT_TRUE(view.emptyName) << index;
    EXPECT_FALSE(view.image.has_value());
    EXPECT_EQ(view.message,
              "This unit does not contain an Icon-name. Select an Icon from the Icon_list, and save the Unit.");
  }
  // The overload taking a name and an ArchiveEntry also treats a name made of NUL bytes and a
  // blank as empty.
  EXPECT_TRUE(showIcon(folder_.path(), std::string("\0\0 ", 3), ArchiveEntry{}).emptyName);
}

TEST_F(ShowIconTest, MissingArchiveNamesItsPathAndKeepsTheWarning) {
  test::TempFolder empty;
  // The folder lacks bastion.dat, so the message names the full path it looked for. Index 1 is
  // few5.shp, whose five-image warning still appears in noteText.
  IconView view = showIcon(empty.path(), directory_, 1);
  EXPECT_FALSE(view.image.has_value());
  EXPECT_EQ(view.message, empty.file("bastion.dat") +
                              " is not found. Select the Folder where you keep the "
                              "bastion.dat file your are using for this equipment file.");
  EXPECT_NE(view.noteText.find("few5.shp"), std::string::npos);
}

TEST_F(ShowIconTest, MemberOffsetBeyondTheFileDrawsNothingAndDoesNotFail) {
  // The entry's offset lies far past the end of the archive; reads there give zeros, so the header
  // is an all-zero, in-bounds 1 x 1 image.
  IconView view = showIcon(folder_.path(), "lost.shp", ArchiveEntry{"lost.shp", 0x7FFFFFFF, 9});
  ASSERT_TRUE(view.image.has_value()) << "a header of zeros is in bounds";
  EXPECT_EQ(view.image->width, 1);
  EXPECT_EQ(view.image->at(0, 0), 0u);
}

}  // namespace
}  // namespace zr4
