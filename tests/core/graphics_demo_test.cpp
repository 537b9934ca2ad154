/*
 * Writes the demo bastion.dat with demo::writeDemoArchive and reads it back through the archive
 * directory, the flag reader and showIcon. Each icon name the writer returns must be usable by a
 * unit: at most six characters, no underscore, nine images, and a picture of its own that no note
 * or message comes with. The flags member must give 31 distinct flags, and the odd members planted
 * beside the icons must draw their particular notes. archiveMembers pads the archive with filler
 * members up to the requested total.
 */
#include <gtest/gtest.h>

#include <set>

#include "demo_folder.h"
#include "graphics/archive_directory.h"
#include "graphics/flags.h"
#include "graphics/shape.h"
#include "io/paths.h"
#include "shape_builder.h"

namespace zr4 {
namespace {

// Counts pixels whose top byte, the alpha, is non-zero.
int opaqueCount(const RgbaImage& image) {
  int n = 0;
  for (uint32_t p : image.pixels) n += (p >> 24) != 0 ? 1 : 0;
  return n;
}

TEST(DemoArchive, EveryReturnedIconPassesTheIconRulesAndShowsAPicture) {
  test::TempFolder folder;
  auto names = demo::writeDemoArchive(io::joinPath(folder.path(), "bastion.dat"), demo::DemoOptions{});
  ASSERT_TRUE(names) << names.error();
  ASSERT_GE(names->size(), 80u);
  ArchiveDirectory dir = readArchiveDirectory(folder.path(), 0).directory;
  // Equal pixel vectors collapse in the set, so its size equals the name count only when no two
  // icons are drawn alike.
  std::set<std::vector<uint32_t>> distinct;
  for (const std::string& name : *names) {
    EXPECT_LE(name.size(), 6u) << name;
    EXPECT_EQ(name.find('_'), std::string::npos) << name;
    std::optional<int> index = findArchiveEntry(dir, name + ".shp");
    ASSERT_TRUE(index) << name;
    EXPECT_EQ(dir.entries[static_cast<size_t>(*index)].imageCount, 9) << name;
    IconView view = showIcon(folder.path(), dir, *index);
    ASSERT_TRUE(view.image) << name;
    EXPECT_EQ(view.noteText, "") << name;
    EXPECT_EQ(view.message, "") << name;
    // More than 300 opaque pixels shows a real drawing rather than a few stray dots.
    EXPECT_GT(opaqueCount(*view.image), 300) << name << " is drawn, not a speck";
    distinct.insert(view.image->pixels);
  }
  EXPECT_EQ(distinct.size(), names->size()) << "every icon is its own drawing";
}

TEST(DemoArchive, FlagsAndOdditiesAreThereForTheChecks) {
  test::TempFolder folder;
  ASSERT_TRUE(demo::writeDemoArchive(io::joinPath(folder.path(), "bastion.dat"), demo::DemoOptions{}));
  ArchiveDirectory dir = readArchiveDirectory(folder.path(), 0).directory;

  FlagsResult flags = readCountryFlags(folder.path(), dir, 0);
  EXPECT_EQ(flags.flagCount, 31);
  EXPECT_TRUE(flags.messages.empty());
  std::set<std::vector<uint32_t>> distinct;
  for (const auto& flag : flags.flags) {
    ASSERT_TRUE(flag);
    distinct.insert(flag->pixels);
  }
  EXPECT_EQ(distinct.size(), 31u);

  // value_or(-1) lets the lambda go on after a failed lookup, which EXPECT_TRUE has already
  // reported.
  auto show = [&](const char* name) {
    std::optional<int> index = findArchiveEntry(dir, name);
    EXPECT_TRUE(index) << name;
    return showIcon(folder.path(), dir, index.value_or(-1));
  };
  EXPECT_TRUE(show("odd5.shp").image);
  // odd5 still shows a picture, but its note gives the count of 5 images.
  EXPECT_NE(show("odd5.shp").noteText.find("Number of icons in file =  5"), std::string::npos);
  // The underscore in tk_9 is its third character.
  EXPECT_NE(show("tk_9.shp").noteText.find("Position of underscore in filename =  3"), std::string::npos);
  EXPECT_NE(show("longname.shp").noteText.find("is not usable"), std::string::npos);
  EXPECT_NE(show("few4.shp").noteText.find("is not usable"), std::string::npos);
  EXPECT_NE(show("readme.txt").noteText.find("is not usable"), std::string::npos);
  // A fully transparent picture gets kTransparentPictureText as its note.
  EXPECT_EQ(show("ghost.shp").noteText, kTransparentPictureText);
}

TEST(DemoArchive, FillerMembersMakeUpTheRequestedTotal) {
  test::TempFolder folder;
  demo::DemoOptions options;
  options.archiveMembers = 500;
  auto names = demo::writeDemoArchive(io::joinPath(folder.path(), "bastion.dat"), options);
  ASSERT_TRUE(names);
  ArchiveDirectory dir = readArchiveDirectory(folder.path(), 0).directory;
  EXPECT_EQ(dir.entries.size(), 500u);
  // Index 499 is the last member, a filler that still shows a picture without a note.
  IconView filler = showIcon(folder.path(), dir, 499);
  EXPECT_TRUE(filler.image);
  EXPECT_EQ(filler.noteText, "");
  EXPECT_EQ(std::set<std::string>(names->begin(), names->end()).size(), names->size()) << "names are unique";
}

}  // namespace
}  // namespace zr4
