/*
 * Tests readArchiveDirectory against bastion.dat files built byte by byte by shape_builder. A file
 * is a 4-byte count followed by 17-byte entries, so three entries put the first member at 4 + 3 *
 * 17. Each entry's image count is read from its member's bytes 4..7. A member named flags1.shp, in
 * any case and with any surrounding blanks, becomes the flags offset; otherwise the offset passed
 * in is kept. Counts, offsets and lengths that do not fit the file yield blanks or zeros or no
 * entries, never a failure.
 */
#include <gtest/gtest.h>

#include "graphics/archive_directory.h"
#include "shape_builder.h"

namespace zr4 {
namespace {

using test::RawMember;
using test::TempFolder;

TEST(ArchiveDirectory, ReadsNamesOffsetsAndImageCounts) {
  TempFolder folder;
  std::vector<RawMember> members = {
      {std::string("abcdefghij\0\0\0", 13), test::blockShape(9)},
      {std::string("\0 TANK1.SHP\0", 12), test::blockShape(5)},
      {"notes.txt", "plain text, not a shape"},
  };
  std::string bytes = test::rawArchive(members);
  folder.write("bastion.dat", bytes);

  // 77 stands in as the flags offset from an earlier read.
  ArchiveReadResult read = readArchiveDirectory(folder.path(), 77);
  ASSERT_TRUE(read.archiveFound);
  EXPECT_TRUE(read.messages.empty());
  ASSERT_EQ(read.directory.entries.size(), 3u);
  // NULs count as blanks: the name is trimmed at the front and padded back to 13.
  EXPECT_EQ(read.directory.entries[0].name, "abcdefghij   ");
  EXPECT_EQ(read.directory.entries[1].name, "TANK1.SHP    ");
  EXPECT_EQ(read.directory.entries[0].imageCount, 9);
  EXPECT_EQ(read.directory.entries[1].imageCount, 5);
  // Bytes 4..7 of the text member, "n te", taken as a count.
  EXPECT_EQ(read.directory.entries[2].imageCount, 0x6574206E);
  EXPECT_EQ(read.directory.entries[0].offset, 4 + 3 * 17);
  EXPECT_EQ(read.directory.flagsOffset, 77) << "no flags member: the earlier offset stays";
}

TEST(ArchiveDirectory, FlagsMemberIsFoundWhateverItsCaseAndBlanks) {
  for (const char* name : {"flags1.shp", "FLAGS1.SHP", "  Flags1.shp "}) {
    TempFolder folder;
    std::string bytes = test::rawArchive({{"a.shp", test::blockShape(9)}, {name, test::blockShape(104)}});
    folder.write("bastion.dat", bytes);
    ArchiveReadResult read = readArchiveDirectory(folder.path(), 0);
    ASSERT_EQ(read.directory.entries.size(), 2u);
    EXPECT_EQ(read.directory.flagsOffset, read.directory.entries[1].offset) << name;
    EXPECT_NE(read.directory.flagsOffset, 0);
  }
}

TEST(ArchiveDirectory, MissingArchiveIsSilentAndKeepsTheFlagsOffset) {
  TempFolder folder;
  ArchiveReadResult read = readArchiveDirectory(folder.path(), 1234);
  EXPECT_FALSE(read.archiveFound);
  EXPECT_TRUE(read.messages.empty());
  EXPECT_TRUE(read.directory.entries.empty());
  EXPECT_EQ(read.directory.flagsOffset, 1234);
}

TEST(ArchiveDirectory, FolderTextWithOrWithoutSeparatorAndFileNameCase) {
  TempFolder folder;
  folder.write("BASTION.DAT", test::rawArchive({{"x.shp", test::blockShape(9)}}));
  // The folder path works with or without a trailing separator, and the archive's file name is
  // matched whatever its case.
  for (const std::string& text : {folder.path(), folder.path() + "/"}) {
    ArchiveReadResult read = readArchiveDirectory(text, 0);
    EXPECT_TRUE(read.archiveFound) << text;
    EXPECT_EQ(read.directory.entries.size(), 1u) << text;
  }
}

TEST(ArchiveDirectory, MemberCountLimits) {
  // The 10001 members stay in the bytes; only the count written into the header changes between
  // the two runs.
  std::vector<RawMember> members(10000, RawMember{"m.shp", ""});
  members.push_back({"last.shp", test::blockShape(9)});
  {
    TempFolder folder;
    folder.write("bastion.dat", test::rawArchive(members, 10000));
    ArchiveReadResult read = readArchiveDirectory(folder.path(), 0);
    EXPECT_EQ(read.directory.entries.size(), 10000u);
    EXPECT_TRUE(read.messages.empty());
  }
  {
    TempFolder folder;
    // Above 10000 the whole directory is refused with a single message, and the earlier flags
    // offset survives.
    folder.write("bastion.dat", test::rawArchive(members, 10001));
    ArchiveReadResult read = readArchiveDirectory(folder.path(), 5);
    EXPECT_TRUE(read.directory.entries.empty());
    EXPECT_EQ(read.directory.flagsOffset, 5);
    ASSERT_EQ(read.messages.size(), 1u);
    EXPECT_EQ(read.messages[0],
              "You have a Bastion.dat with more Icons than this program has made room for.\r\n"
              "Please report this to the author of this program, and the limits will be extended.\r\n"
              "Number of Iconfiles in your Bastion.dat:  10001");
  }
}

TEST(ArchiveDirectory, LyingFilesReadZerosAndNeverFail) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t entries;
  };
  // The header claims 5 entries, and the truncated copy keeps only the count and two entries, so
  // entries 2..4 run past the end of the file.
  std::string twoEntries = test::rawArchive({{"a.shp", test::blockShape(9)}, {"b.shp", test::blockShape(9)}}, 5);
  std::string truncated = twoEntries.substr(0, 4 + 2 * 17);
  const Case cases[] = {
      {"empty file", "", 0},
      {"count 0", test::rawArchive({}), 0},
      {"count -1", test::rawArchive({{"a.shp", "x"}}, -1), 0},
      {"count larger than the directory", truncated, 5},
      {"offset beyond the end", test::rawArchive({{"a.shp", test::blockShape(9), 0x7FFFFFF0}}), 1},
      {"negative offset", test::rawArchive({{"a.shp", test::blockShape(9), -3}}), 1},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("bastion.dat", c.bytes);
    ArchiveReadResult read = readArchiveDirectory(folder.path(), 0);
    EXPECT_TRUE(read.archiveFound) << c.what;
    ASSERT_EQ(read.directory.entries.size(), c.entries) << c.what;
    // Each name comes out 13 characters long, even when read from past the end.
    for (const ArchiveEntry& e : read.directory.entries) EXPECT_EQ(e.name.size(), 13u) << c.what;
  }
  TempFolder folder;
  folder.write("bastion.dat", truncated);
  ArchiveReadResult read = readArchiveDirectory(folder.path(), 0);
  // An entry past the end reads as offset 0, so its "image count" is bytes 4..7 of the archive itself.
  EXPECT_EQ(read.directory.entries[4], (ArchiveEntry{std::string(13, ' '), 0, 4 + 2 * 17}));
  EXPECT_EQ(read.directory.entries[1].imageCount, 0) << "its member lies past the end";

  folder.write("bastion.dat", test::rawArchive({{"a.shp", test::blockShape(9), 0x7FFFFFF0}}));
  EXPECT_EQ(readArchiveDirectory(folder.path(), 0).directory.entries[0].imageCount, 0);
}

TEST(ArchiveDirectory, FindEntryIgnoresCaseAndBlanksAndTakesTheFirst) {
  ArchiveDirectory dir;
  dir.entries = {{"a.shp        ", 10, 9}, {"TANK1.SHP    ", 20, 9}, {"tank1.shp    ", 30, 9}};
  // Of two entries that differ only in case, the first wins; a stem alone does not match.
  EXPECT_EQ(findArchiveEntry(dir, "tank1.shp"), 1);
  EXPECT_EQ(findArchiveEntry(dir, " A.SHP "), 0);
  EXPECT_EQ(findArchiveEntry(dir, "tank1"), std::nullopt);
}

TEST(ArchiveDirectory, OnlyShpMembersWithImagesAreShapes) {
  // Only a name ending in .shp with a non-empty stem and an image count above zero counts; a text
  // member with a large count does not.
  EXPECT_TRUE(isShapeMember({"TANK1.SHP    ", 20, 9}));
  EXPECT_TRUE(isShapeMember({"ghost.shp    ", 20, 1}));
  EXPECT_FALSE(isShapeMember({"readme.txt   ", 20, 1634886000}));
  EXPECT_FALSE(isShapeMember({"empty.shp    ", 20, 0}));
  EXPECT_FALSE(isShapeMember({".shp         ", 20, 9}));
}

}  // namespace
}  // namespace zr4
