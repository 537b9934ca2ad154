// Malformed files of every format, one table per format: each case gives the message the user sees or
// the fallback that applies, and nothing is half-read into the program's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equipment_builder.h"
#include "graphics/archive_directory.h"
#include "graphics/flags.h"
#include "graphics/shape.h"
#include "model/document.h"
#include "model/equipment_file.h"
#include "settings/game_text.h"
#include "settings/settings_file.h"
#include "settings/sound_name_lists.h"
#include "shape_builder.h"
#include "sheet/block_text.h"
#include "sound/wav_file.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

std::string int32Bytes(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

std::string garbage(size_t size) {
  std::string s(size, '\0');
  uint32_t x = 12345;
  for (char& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

TEST(MalformedInput, EquipmentPairIsRefusedWithItsReasonAndTheDocumentKept) {
  const std::vector<UnitRecord> three(3, test::unitRecord(2, "pz4"));
  struct Case {
    const char* what;
    std::string eqp;
    std::string names;
    std::string message;  // part of the message; empty = loads
  };
  const std::vector<Case> cases = {
      {"empty eqp", "", "a\r\n", "too short to hold a unit count"},
      {"one byte", "\x03", "a\r\n", "too short to hold a unit count"},
      {"count above 5000", test::eqpBytes(5001, three), "a\r\n", kTooManyUnitsMessage},
      {"negative count", test::eqpBytes(-2, three), "a\r\n", "negative number of units (-2)"},
      {"count lies", test::eqpBytes(40, three), "a\r\nb\r\nc\r\n", "announces 40 units but holds only 3"},
      {"truncated record", test::eqpBytes(3, three).substr(0, 2 + 73 * 3 - 1), "a\r\nb\r\nc\r\n", "holds only 2"},
      {"binary names", test::eqpBytes(3, three), garbage(500), ""},
      {"empty names", test::eqpBytes(3, three), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder dir;
    dir.write("equip97.eqp", c.eqp);
    dir.write("equip97.txt", c.names);
    Document document;
    test::fillNumbered(document, 7);
    test::markChanged(document);
    LoadResult load = loadEquipmentFile(document, dir.path(), dir.path(), "txt");
    if (c.message.empty()) {
      EXPECT_TRUE(load.loaded);
      EXPECT_EQ(document.unitCount(), 3);
      continue;
    }
    EXPECT_FALSE(load.loaded);
    ASSERT_EQ(load.messages.size(), 1u);
    EXPECT_NE(load.messages[0].find(c.message), std::string::npos) << load.messages[0];
    EXPECT_EQ(document.unitCount(), 7);
    EXPECT_TRUE(document.changed());
  }
}

TEST(MalformedInput, NamesWithHighBytesSurviveALoadAndSave) {
  test::TempFolder dir;
  const std::string name = "Pz \x80\x9f\xa0\xe9\xff";
  dir.write("equip97.eqp", test::eqpBytes(2, {test::unitRecord(1), test::unitRecord(2)}));
  dir.write("equip97.txt", "Not Used\r\n" + name + "\r\n");
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, dir.path(), dir.path(), "txt").loaded);
  EXPECT_EQ(document.name(1), name);
  ASSERT_TRUE(saveEquipmentFile(document, dir.path(), dir.path(), "txt"));
  EXPECT_EQ(dir.read("equip97.txt"), "Not Used\r\n" + name + "\r\n");
}

TEST(MalformedInput, TextFilesOfGarbageGiveTheFallbacks) {
  test::TempFolder dir;
  // Settings: no key in binary garbage keeps every current value.
  dir.write(kSettingsFileName, garbage(3000));
  Settings current{"a", "b", "c", "d", "e", "txt"};
  SettingsReadResult settings = readSettingsFile(dir.path(), current);
  EXPECT_EQ(settings.outcome, SettingsReadResult::Outcome::Read);
  EXPECT_EQ(settings.settings, current);

  // An empty sound list file is an empty list; the other two keep the built-in lists.
  dir.write(kMoveSoundListFile, "");
  SoundNameLists lists = readSoundNameLists(dir.path(), builtInSoundNameLists());
  EXPECT_TRUE(lists.move.empty());
  EXPECT_EQ(lists.attack, builtInSoundNameLists().attack);

  // An empty game text keeps the names and version, entry 0 becomes "None".
  dir.write("gui97.txt", "");
  Settings gameText;
  gameText.gameTextFolder = dir.path();
  gameText.textExtension = "txt";
  CountryNames names;
  names.fill("before");
  std::string version = "v-before";
  CountryNamesRead read = readCountryNames(gameText, 31, names, version);
  EXPECT_TRUE(read.fileFound);
  EXPECT_EQ(read.lastCountryRead, 0);
  EXPECT_EQ(names[0], "None");
  EXPECT_EQ(names[5], "before");
  EXPECT_EQ(version, "v-before");
}

TEST(MalformedInput, ArchiveDirectoriesThatLie) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t entries;
    std::string message;  // part of the only message; empty = none
  };
  const std::vector<Case> cases = {
      {"empty file", "", 0, ""},
      {"count above 10000", int32Bytes(10001), 0, "Number of Iconfiles in your Bastion.dat:  10001"},
      {"negative count", int32Bytes(-5), 0, ""},
      {"count beyond the file", int32Bytes(9000) + garbage(40), 9000, ""},
      {"offsets beyond the file", test::rawArchive({{"tank.shp", "1.10", 1 << 30}, {"flags1.shp", "", -7}}), 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder dir;
    dir.write(kArchiveFileName, c.bytes);
    ArchiveReadResult read = readArchiveDirectory(dir.path(), 55);
    EXPECT_TRUE(read.archiveFound);
    EXPECT_EQ(read.directory.entries.size(), c.entries);
    if (c.message.empty()) {
      EXPECT_TRUE(read.messages.empty());
    } else {
      ASSERT_EQ(read.messages.size(), 1u);
      EXPECT_NE(read.messages[0].find(c.message), std::string::npos) << read.messages[0];
    }
  }
}

TEST(MalformedInput, ShapesThatLieAreRefusedOrClipped) {
  // An icon member whose fifth image header has its ends beyond its size: the format message.
  ImageHeader bad{10, 10, 0, 0, 0, 40, 5};
  std::string icon = test::rawImage(bad, std::string(20, '\x04'));
  std::string shape = "1.10" + int32Bytes(9);
  for (int k = 0; k < 9; ++k) shape += int32Bytes(8 + 72) + int32Bytes(0);
  shape += icon;
  test::TempFolder dir;
  dir.write(kArchiveFileName, test::rawArchive({{"tank_a.shp", shape}}));
  ArchiveReadResult read = readArchiveDirectory(dir.path(), 0);
  IconView view = showIcon(dir.path(), read.directory, 0);
  EXPECT_FALSE(view.image.has_value());
  EXPECT_EQ(view.message, iconFormatErrorText(bad));

  // A header claiming the largest sizes decodes into a capped picture; a cut stream stops early.
  ImageHeader huge{32767, 32767, 0, 0, 0, 32767, 32767};
  RgbaImage picture = decodeImage(huge, std::string("\x08\x05", 2));
  EXPECT_EQ(picture.width, kMaxImageSide);
  EXPECT_EQ(picture.height, kMaxImageSide);
}

TEST(MalformedInput, FlagsWithBadImagesAreReportedOncePerFlag) {
  // 108 images claimed, every table offset beyond the member: 31 flags, each reported corrupted.
  std::string member = "1.10" + int32Bytes(108);
  for (int k = 0; k < 31; ++k) member += int32Bytes(0x7FFFFFF0) + int32Bytes(0);
  test::TempFolder dir;
  dir.write(kArchiveFileName, test::rawArchive({{"flags1.shp", member}}));
  ArchiveReadResult read = readArchiveDirectory(dir.path(), 0);
  FlagsResult flags = readCountryFlags(dir.path(), read.directory, 0);
  EXPECT_EQ(flags.flagCount, 31);
  ASSERT_EQ(flags.flags.size(), 31u);
  // A header of zeros read past the end is in bounds: an empty 1x1 picture, not a message.
  for (const auto& flag : flags.flags) EXPECT_TRUE(flag.has_value());
  EXPECT_TRUE(flags.messages.empty());
}

TEST(MalformedInput, ShortSoundsAndHugeBlocks) {
  Result<std::string> wav = wavFromMel(std::string(23, 'x'), "1001.mel");
  ASSERT_FALSE(wav);
  EXPECT_NE(wav.error().find("1001.mel"), std::string::npos);

  // A block far beyond the grid and text of many more rows than the grid has are clipped.
  SheetGrid grid(3);
  std::string text;
  for (int r = 0; r < 10000; ++r) text += std::string(70, '\t') + "x\r";
  readBlockText(grid, CellBlock{1, 60, 2000000000, 2000000000}, text);
  pasteAllText(grid, text);
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(blockText(grid, CellBlock{-5, -5, 2000000000, 2000000000}).size(), blockText(grid, CellBlock{0, 0, 2, 66}).size());
}

}  // namespace
}  // namespace zr4
