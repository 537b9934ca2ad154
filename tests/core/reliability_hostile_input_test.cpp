// Damaged and hostile input: what is no regular file, line ends and lengths that shifted or swamped the
// readers, names too long to read back, and the texts that must name the file and the reason.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "equipment_builder.h"
#include "graphics/archive_directory.h"
#include "graphics/shape.h"
#include "io/file_io.h"
#include "io/input_file.h"
#include "model/change_set.h"
#include "model/equipment_file.h"
#include "model/record_fields.h"
#include "model/unit_list.h"
#include "model/unit_name.h"
#include "model/unit_operations.h"
#include "resource_fixtures.h"
#include "settings/bounded_text.h"
#include "settings/game_text.h"
#include "settings/settings_file.h"
#include "sheet/apply_grid.h"
#include "sheet/block_text.h"
#include "sheet/sheet_grid.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace zr4 {
namespace {

using test::TempFolder;
using test::unitRecord;

// Substring test, used where a message holds a system reason or a path whose surrounding text may
// vary.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

#ifndef _WIN32
// No writer ever opens this pipe, so a reader that opened it blocking would wait; a failed mkfifo
// fails the test but the path is still returned.
std::string makeFifo(const TempFolder& temp, const std::string& name) {
  const std::string path = temp.file(name);
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  return path;
}
#endif

std::string makeFolder(const TempFolder& temp, const std::string& name) {
  const std::string path = temp.file(name);
  fs::create_directories(path);
  return path;
}

// A folder, a named pipe without a writer and a device: each is refused at once, naming path and kind.
// Before, a folder read as a huge file (std::bad_alloc) and a pipe blocked the reader for ever.
TEST(NotARegularFile, EveryReaderRefusesItWithoutWaiting) {
  TempFolder temp;
  struct Case {
    std::string path;
    std::string kind;
  };
  // Windows has no named pipes in folders; its devices have reserved names.
#ifdef _WIN32
  const std::vector<Case> cases = {{makeFolder(temp, "folder.mel"), "it is a folder, not a file"},
                                   {"NUL", "it is a device, not a file"}};
#else
  // Each case gives the exact reason that must follow "Cannot read <path>: ".
  const std::vector<Case> cases = {{makeFolder(temp, "folder.mel"), "it is a folder, not a file"},
                                   {makeFifo(temp, "pipe.mel"), "it is a named pipe, not a file"},
                                   {"/dev/zero", "it is a device, not a file"}};
#endif
  for (const Case& c : cases) {
    Result<std::string> whole = io::readFile(c.path);
    ASSERT_FALSE(whole) << c.path;
    EXPECT_EQ(whole.error(), "Cannot read " + c.path + ": " + c.kind);
    // The line reader must refuse with the very same text as readFile.
    Result<TextLines> lines = readTextLines(c.path, 10, 100);
    ASSERT_FALSE(lines) << c.path;
    EXPECT_EQ(lines.error(), whole.error());
  }
  // The settings file: one that cannot be read is a read problem, not a missing file.
  makeFolder(temp, "program/zr4_equipment.ini");
  // A folder where the ini file should be must come out as ReadError, not as the outcome for a
  // file that is not there.
  EXPECT_EQ(readSettingsFile(temp.file("program"), Settings{}).outcome, SettingsReadResult::Outcome::ReadError);

  Result<std::string> missing = io::readFile(temp.file("missing.mel"));
  ASSERT_FALSE(missing);
  // A missing file carries the system's own reason instead of a kind, so only that phrase is
  // looked for.
  EXPECT_TRUE(contains(missing.error(), "No such file or directory")) << missing.error();
}

TEST(NotARegularFile, PairFilesThatArePipesOrFoldersAreNamedNotCalledMissing) {
  TempFolder temp;
  Document document;
  LoadResult load;
#ifndef _WIN32
  temp.write("pair/equip97.txt", test::namesBytes({"Not Used"}));
  makeFifo(temp, "pair/equip97.eqp");
  // The names file is regular and the equipment file a pipe: the load stops with exactly one
  // message, and that message names the pipe.
  load = loadEquipmentFile(document, temp.file("pair"), temp.file("pair"), "txt");
  EXPECT_FALSE(load.loaded);
  ASSERT_EQ(load.messages.size(), 1U);
  EXPECT_EQ(load.messages[0], "Unable to read equipment-file: Cannot read " + temp.file("pair/equip97.eqp") +
                                  ": it is a named pipe, not a file");
#endif

  temp.write("pair2/equip97.eqp", test::eqpBytes(1, {unitRecord(0)}));
  // Here the equipment file is lower case and the names folder upper case; the message names the
  // folder under the name it has on disk.
  makeFolder(temp, "pair2/EQUIP97.TXT");
  load = loadEquipmentFile(document, temp.file("pair2"), temp.file("pair2"), "txt");
  EXPECT_FALSE(load.loaded);
  ASSERT_EQ(load.messages.size(), 1U);
  EXPECT_TRUE(contains(load.messages[0], temp.file("pair2/EQUIP97.TXT") + ": it is a folder, not a file"))
      << load.messages[0];
}

// An archive that is there but cannot be read was reported "not found" (and was silent in the editor).
TEST(NotARegularFile, AnUnreadableArchiveIsToldWithItsReasonAndAMissingOneStaysSilent) {
  TempFolder temp;
  const std::string archive = makeFolder(temp, "game/bastion.dat");
  ArchiveReadResult read = readArchiveDirectory(temp.file("game"), 7);
  // A folder in place of the archive: not found, the refusal kept in readError and as the only
  // message, and the flags offset passed in still set in the directory.
  EXPECT_FALSE(read.archiveFound);
  EXPECT_EQ(read.readError, "Cannot read " + archive + ": it is a folder, not a file");
  EXPECT_EQ(read.messages, std::vector<std::string>{read.readError});
  EXPECT_EQ(read.directory.flagsOffset, 7);

  // An entry that would do, so that what showIcon says can only come from the archive.
  ArchiveEntry usable{"tank01.shp   ", 4, 9};
  IconView view = showIcon(temp.file("game"), "tank01.shp", usable);
  EXPECT_EQ(view.message, read.readError);

  // A missing archive is no error and gives no messages; only showIcon tells that it is not found.
  ArchiveReadResult missing = readArchiveDirectory(temp.file("nowhere"), 0);
  EXPECT_FALSE(missing.archiveFound);
  EXPECT_TRUE(missing.readError.empty());
  EXPECT_TRUE(missing.messages.empty());
  EXPECT_TRUE(contains(showIcon(temp.file("nowhere"), "tank01.shp", usable).message, " is not found."));
}

TEST(ArchiveDirectory, ADirectoryThatDoesNotFitInTheFileIsToldForListings) {
  TempFolder temp;
  // Each call rewrites the archive with the given bytes and reads it again with flags offset 0.
  auto readWith = [&](const std::string& bytes) {
    temp.write("game/bastion.dat", bytes);
    return readArchiveDirectory(temp.file("game"), 0);
  };
  const std::string path = temp.file("game/bastion.dat");
  EXPECT_EQ(truncatedArchiveText(readWith(""), path),
            path + " is too short to be a graphics archive: it holds 0 bytes, and the member count alone takes 4.");
  // The literal stops at its NUL, so the file holds one byte, still short of the four-byte count;
  // the wording is not checked here.
  EXPECT_TRUE(truncatedArchiveText(readWith("\x02\x00"), path).has_value());
  // Count 2 in four little-endian bytes plus 17 bytes makes 21 in all, while the table needs 4 + 2
  // × 17 = 38, so each member entry takes 17 bytes; 17 more bytes make 38 and the table fits.
  std::string twoMembers("\x02\x00\x00\x00", 4);
  twoMembers += std::string(17, 'a');
  EXPECT_EQ(truncatedArchiveText(readWith(twoMembers), path),
            path + " is cut short: its table of 2 members needs 38 bytes, but the file holds 21.");
  EXPECT_FALSE(truncatedArchiveText(readWith(twoMembers + std::string(17, 'b')), path).has_value());
  EXPECT_FALSE(truncatedArchiveText(readArchiveDirectory(temp.file("nowhere"), 0), path).has_value());
}

TEST(EquipmentFile, TooManyUnitsNamesThePathTheCountAndTheRecordsFound) {
  const std::string eqp = test::eqpBytes(5001, {unitRecord(0), unitRecord(1), unitRecord(2)});
  // 5001 units are announced but only 3 records are present: after a CR LF, the refusal gives the
  // path, the announced count and the complete records.
  Result<EquipmentData> parsed = parseEquipment(eqp, "", "/x/equip97.eqp");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), std::string(kTooManyUnitsMessage) +
                                "\r\n/x/equip97.eqp announces 5001 units and holds 3 complete unit records.");

  // The loader reads only the head of a huge file, yet counts every record the file holds.
  TempFolder temp;
  // Every one of the 5002 records is present, so the reported count must reach 5002.
  std::vector<UnitRecord> records(5002, unitRecord(1));
  temp.write("pair/equip97.eqp", test::eqpBytes(5002, records));
  temp.write("pair/equip97.txt", "x\r\n");
  Document document;
  LoadResult load = loadEquipmentFile(document, temp.file("pair"), temp.file("pair"), "txt");
  ASSERT_FALSE(load.loaded);
  EXPECT_TRUE(contains(load.messages.at(0),
                       temp.file("pair/equip97.eqp") + " announces 5002 units and holds 5002 complete unit records."))
      << load.messages.at(0);
}

// LF CR shifted every name by one and dropped the last; left-over lines went without a word.
TEST(NamesFile, LineEndsOfEveryKindAndLinesBeyondTheUnitsAreTold) {
  TempFolder temp;
  temp.write("pair/equip97.eqp", test::eqpBytes(3, {unitRecord(0), unitRecord(1), unitRecord(2)}));
  const std::string pair = temp.file("pair");
  const std::string namesPath = temp.file("pair/equip97.txt");
  struct Case {
    std::string names;
    std::vector<std::string> messages;
  };
  // The message starts with this text and ends with how many lines past the last unit were seen;
  // the last case, with Charlie, an empty line and Delta in LF CR ends, is told as 2.
  const std::string more = "The names file " + namesPath + " holds more lines than there are units: ";
  // Three units, so Alpha and Bravo fill units 1 and 2 after Not Used at 0. The line ends tried
  // are LF CR, CR LF, a lone CR then a lone LF with no final end, and trailing blank lines.
  const std::vector<Case> cases = {
      {"Not Used\n\rAlpha\n\rBravo\n\r", {}},
      {"Not Used\r\nAlpha\r\nBravo\r\n", {}},
      {"Not Used\rAlpha\nBravo", {}},
      {"Not Used\r\nAlpha\r\nBravo\r\n\r\n  \r\n", {}},  // blank lines at the end carry nothing
      {"Not Used\r\nAlpha\r\nBravo\r\nCharlie\r\n",
       {more + "1 line after the last name is not used and will be left out when the file is saved."}},
      {"Not Used\n\rAlpha\n\rBravo\n\rCharlie\n\r\n\rDelta",
       {more + "2 lines after the last name are not used and will be left out when the file is saved."}},
  };
  for (const Case& c : cases) {
    temp.write("pair/equip97.txt", c.names);
    Document document;
    LoadResult load = loadEquipmentFile(document, pair, pair, "txt");
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.messages, c.messages);
    EXPECT_EQ(document.name(1), "Alpha");
    EXPECT_EQ(document.name(2), "Bravo");
  }
}

// A 20 MB name was saved, and the next load refused the names file as too large.
TEST(NameLength, EveryEntryPointRefusesALongerNameAndNamesTheUnit) {
  const std::string longest(kMaxNameLength, 'n');
  // The limit is 255, so one 'x' more than kMaxNameLength gives 256 and is refused, while exactly
  // 255 passes.
  const std::string tooLong = longest + "x";
  const std::string refusal = "The name of unit 2 is 256 characters long; a unit name may have at most 255 characters.";
  EXPECT_EQ(nameLengthRefusal(2, tooLong), refusal);
  EXPECT_FALSE(nameLengthRefusal(2, longest).has_value());

  Document document;
  test::fillNumbered(document, 3);
  // A refused store leaves the name and the changed flag as they were, and adds " Nothing was
  // stored." to the refusal.
  Status stored = storeUnit(document, 2, unitRecord(1), tooLong);
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), refusal + " Nothing was stored.");
  EXPECT_EQ(document.name(2), "Unit 2");
  EXPECT_FALSE(document.changed());
  ASSERT_TRUE(storeUnit(document, 2, unitRecord(1), longest));
  EXPECT_EQ(document.name(2), longest);

  // The spreadsheet: a typed cell, a grid applied, a paste (all units or a block).
  EXPECT_EQ(nameCellRefusal(2, tooLong)->message,
            "Row 3, column \"Name\": " + refusal + " Nothing was stored; please correct the cell.");
  // Spaces around the text and a trailing line end are dropped before measuring, so 255 characters
  // with this padding pass.
  EXPECT_FALSE(nameCellRefusal(2, "  " + longest + " \r\n").has_value());  // as stored: trimmed, one line
  SheetGrid grid = gridFromDocument(document);
  // Grid row 2 holds unit 2 and is told as row 3. applyGrid refuses and the earlier 255-character
  // name stays, and checkGrid finds the same message without applying anything.
  grid.setCell(2, kColumnName, tooLong);
  Status applied = applyGrid(document, grid);
  ASSERT_FALSE(applied);
  EXPECT_EQ(applied.error(), nameCellRefusal(2, tooLong)->message);
  EXPECT_EQ(document.name(2), longest);
  EXPECT_EQ(checkGrid(grid)->message, applied.error());

  SheetGrid clean = gridFromDocument(document);
  SheetGrid pasted = clean;
  // Tab separates cells and CR separates rows; the third row carries unit 2's long name, so the
  // whole paste is refused and the grid must equal its untouched copy.
  std::optional<GridRefusal> all = pasteAllChecked(pasted, "0\ta\r1\tb\r2\t" + tooLong + "\t7");
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->message, "Row 3, column \"Name\": " + refusal + " Nothing was pasted.");
  EXPECT_EQ(pasted, clean);
  // The long name on the block's second line is refused at grid row 2, and the grid stays as it
  // was.
  std::optional<GridRefusal> block = pasteBlockChecked(pasted, CellBlock{1, 1, 2, 2}, "b\t1\r" + tooLong + "\t2");
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(block->row, 2);
  EXPECT_EQ(pasted, clean);
  // With a 255-character name the same block pastes, and the name cell holds it.
  EXPECT_FALSE(pasteBlockChecked(pasted, CellBlock{1, 1, 2, 2}, "b\t1\r" + longest + "\t2").has_value());
  EXPECT_EQ(pasted.cell(2, kColumnName), longest);
  // A block beside the name column pastes whatever it holds.
  EXPECT_FALSE(pasteBlockChecked(pasted, CellBlock{0, 2, 0, 2}, tooLong).has_value());
}

TEST(NameLength, AChangeSetWithATooLongNameChangesNothing) {
  Document document;
  test::fillNumbered(document, 3);
  // The first change is valid and the second too long. The set is all or nothing, so unit 1 keeps
  // its old name and the document does not count as changed.
  ChangeSet changes{3, {{1, unitRecord(4), "renamed"}, {2, unitRecord(5), std::string(kMaxNameLength + 1, 'n')}}};
  Status applied = applyChangeSet(document, changes, "Batch Change");
  ASSERT_FALSE(applied);
  EXPECT_EQ(applied.error(), *nameLengthRefusal(2, changes.units[1].name) + " Nothing was changed.");
  EXPECT_EQ(document.name(1), "Unit 1");
  EXPECT_FALSE(document.changed());
}

TEST(NameLength, ASuffixThatWouldMakeANameTooLongRefusesTheWholeAdd) {
  Document document;
  UnitRecord engineer = unitRecord(1);
  // unit_special[0] = 4 makes both units take the " [E]" suffix, and 252 characters plus 4 is 256,
  // one over the limit.
  engineer.unit_special[0] = 4;
  const std::string nearlyFull(kMaxNameLength - 3, 'e');
  test::fillDocument(document, {{"Not Used", unitRecord(0)}, {"Pioneers", engineer}, {nearlyFull, engineer}});
  Status added = addSuffixes(document);
  ASSERT_FALSE(added);
  EXPECT_EQ(added.error(),
            *nameLengthRefusal(2, nearlyFull + " [E]") + " With its suffix it would be too long; no suffix was added.");
  // Pioneers gets no suffix either: one name that would overflow stops the whole add.
  EXPECT_EQ(document.name(1), "Pioneers");
  EXPECT_FALSE(document.changed());

  {
    DocumentEdit edit(document, "Rename");
    // 251 characters plus the 4 of " [E]" is exactly 255, which fits.
    edit.setName(2, std::string(kMaxNameLength - 4, 'e'));
    edit.commit();
  }
  ASSERT_TRUE(addSuffixes(document));
  EXPECT_EQ(document.name(2).size(), kMaxNameLength);
}

TEST(NameLength, WhatIsSavedLoadsAgainAndALongerNameInAFileIsRefusedNamingUnitAndFile) {
  TempFolder temp;
  const std::string longest(kMaxNameLength, 'n');
  Document document;
  test::fillDocument(document, {{"Not Used", unitRecord(0)}, {longest, unitRecord(1)}});
  fs::create_directories(temp.file("pair"));
  ASSERT_TRUE(saveEquipmentFile(document, temp.file("pair"), temp.file("pair"), "txt"));
  Document again;
  ASSERT_TRUE(loadEquipmentFile(again, temp.file("pair"), temp.file("pair"), "txt").loaded);
  EXPECT_EQ(again.name(1), longest);

  // Surrounding spaces are trimmed, so the stored name is 256 characters and the refusal names
  // unit 1; the message puts the file path, a CR LF and the refusal after the usual prefix.
  temp.write("pair/EQUIP97.TXT", test::namesBytes({"Not Used", "  " + longest + "x  "}));
  LoadResult refused = loadEquipmentFile(again, temp.file("pair"), temp.file("pair"), "txt");
  EXPECT_FALSE(refused.loaded);
  EXPECT_EQ(refused.messages,
            std::vector<std::string>{"Unable to read equipment-file: " + temp.file("pair/EQUIP97.TXT") + "\r\n" +
                                     *nameLengthRefusal(1, longest + "x")});
  // A refused load leaves the document from the earlier load as it was.
  EXPECT_EQ(again.name(1), longest);
}

// A 4 MB line became a country name and froze the list; sorting by country took gigabytes.
TEST(GameText, ALineUsedThatIsTooLongRefusesTheFileNamingFileAndLine) {
  TempFolder dir;
  Settings settings;
  settings.gameTextFolder = dir.path();
  settings.textExtension = "txt";
  // Builds the 445-line fixture text, replaces the 1-based line `number` and joins the lines with
  // CR LF.
  auto withLine = [](int number, const std::string& text) {
    std::vector<std::string> lines = io::splitLines(test::gameTextBytes(445));
    lines[static_cast<size_t>(number) - 1] = text;
    return io::joinLinesCrLf(lines);
  };
  // bound is the longest line allowed, 1000 bytes; bound plus one 'b' is 1001 and must be refused
  // on any line the reader uses.
  const std::string bound(kMaxGameTextLineBytes, 'b');
  struct Case {
    int line;
    int flagCount;
    bool refused;
  };
  for (const Case& c : std::vector<Case>{{1, 0, true},
                                         {26, 26, true},
                                         {439, 31, true},
                                         {445, 0, true},
                                         {439, 26, false},     // the version line is not read with 26 flags
                                         {100, 31, false}}) {  // lines the program skips are not its business
    const std::string path = dir.write("gui97.txt", withLine(c.line, bound + "b"));
    CountryNames names;
    // Names and version start as "earlier" to show what a refusal leaves: the names become the
    // not-found text and the version is kept.
    names.fill("earlier");
    std::string version = "earlier";
    CountryNamesRead read = readCountryNames(settings, c.flagCount, names, version);
    if (c.refused) {
      EXPECT_FALSE(read.fileFound) << c.line;
      EXPECT_EQ(read.messages,
                std::vector<std::string>{"The game text file " + path + " is damaged: line " + std::to_string(c.line) +
                                         " holds 1001 characters, more "
                                         "than the 1000 a line of it may have.\r\n"
                                         "Country names are not available."});
      EXPECT_EQ(names[5], countryNamesNotFoundText("txt"));
      EXPECT_EQ(version, "earlier");
    } else {
      EXPECT_TRUE(read.fileFound) << c.line;
      EXPECT_TRUE(read.messages.empty());
      EXPECT_EQ(names[5], "Country 5");
    }
  }
  // Exactly 1000 bytes is accepted and becomes the name of country 1.
  dir.write("gui97.txt", withLine(1, bound));
  CountryNames names;
  std::string version;
  EXPECT_TRUE(readCountryNames(settings, 31, names, version).messages.empty());
  EXPECT_EQ(names[1], bound);

  // A line longer than the reader takes of the file at all.
  const std::string path = dir.write("gui97.txt", "Country 1\r\n" + std::string(9 * 1024 * 1024, 'w'));
  EXPECT_EQ(readCountryNames(settings, 31, names, version).messages,
            std::vector<std::string>{"The game text file " + path +
                                     " is damaged: line 2 is longer than the 1000 characters a line of it may "
                                     "have.\r\nCountry names are not available."});

  fs::remove(dir.file("gui97.txt"));
  // A folder under the upper-case name stands in place of the file: the reader finds it and
  // reports a read problem, not a missing file.
  fs::create_directories(dir.file("GUI97.TXT"));
  CountryNamesRead unreadable = readCountryNames(settings, 31, names, version);
  EXPECT_EQ(unreadable.messages, std::vector<std::string>{"Cannot read " + dir.file("GUI97.TXT") +
                                                          ": it is a folder, not a file\r\n"
                                                          "Country names are not available."});
}

// The country sort compares the texts without building them; its order must be the built texts' order.
TEST(UnitList, CountrySortKeepsTheOrderOfTheWholeTexts) {
  CountryNames names;
  // The pool mixes letter case, hyphens, an empty and a blank name, leading spaces, a byte above
  // 0x7F and a 1000-byte name, so every rule of the text comparison is hit.
  const std::vector<std::string> pool = {"a", "A-b", "ab",  "",    " ",     "  lead",
                                         "b", "a-",  "Zed", "zed", "\xe4x", std::string(kMaxGameTextLineBytes, 'q')};
  std::mt19937 random(7);
  for (size_t c = 0; c < names.size(); ++c) names[c] = pool[random() % pool.size()];
  Document document;
  std::vector<test::UnitSpec> units;
  for (int unit = 0; unit < 400; ++unit) {
    UnitRecord record = unitRecord(static_cast<int>(random() % 3));
    const int countries = static_cast<int>(random() % 5);
    // 0 to 4 countries are drawn with repeats allowed, so a unit may end with fewer bits set.
    for (int k = 0; k < countries; ++k) record.setCountry(static_cast<int>(random() % 32), true);
    units.push_back({"u" + std::to_string(unit), record});
  }
  test::fillDocument(document, units);

  // The reference: every text built whole, compared as the list compares text cells.
  std::vector<std::string> texts;
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    std::string text;
    for (int c = 0; c < 32; ++c) {
      if (document.record(unit).hasCountry(c)) text += names[static_cast<size_t>(c)] + "-";
    }
    // The reference text drops leading spaces and lowers only A to Z, so the 0xE4 byte keeps its
    // value.
    const size_t first = text.find_first_not_of(' ');
    texts.push_back(first == std::string::npos ? std::string() : text.substr(first));
    std::transform(texts.back().begin(), texts.back().end(), texts.back().begin(),
                   [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
  }
  std::vector<int> expected(static_cast<size_t>(document.unitCount()));
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
  auto classOrderOf = [&](int unit) { return std::stoi(unitListCell(document, unit, kListClassOrder, names)); };
  std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
    // std::string::compare orders bytes as unsigned char, so "\xe4x" sorts after every ASCII text.
    // Ties fall to the class order cell and then, since the sort is stable, to the earlier
    // position.
    if (int c = texts[static_cast<size_t>(a)].compare(texts[static_cast<size_t>(b)]); c != 0) return c < 0;
    return classOrderOf(a) < classOrderOf(b);
  });
  sortUnitList(document, kListCountry, names);
  EXPECT_EQ(document.order(), expected);
}

TEST(UnitList, ACountryCellIsCutAtItsBound) {
  CountryNames names;
  names.fill(std::string(kMaxGameTextLineBytes, 'c'));
  Document document;
  UnitRecord everywhere = unitRecord(1);
  // All 32 countries are set with 1000-byte names: the whole text is 32 × 1001 = 32032 bytes,
  // while the list cell is cut to kMaxListCellBytes.
  everywhere.country = {0xFF, 0xFF, 0xFF, 0xFF};
  test::fillDocument(document, {{"Not Used", unitRecord(0)}, {"all", everywhere}});
  EXPECT_EQ(unitListCell(document, 1, kListCountry, names).size(), kMaxListCellBytes);
  EXPECT_EQ(countryText(everywhere, names).size(), 32 * (kMaxGameTextLineBytes + 1));
}

TEST(Settings, AnEmptyProgramFolderIsRefusedForSaving) {
  // An empty folder and one of spaces only are refused with the same text, and a real path gives
  // no refusal.
  for (const std::string& folder : {std::string(), std::string("   ")}) {
    EXPECT_EQ(programFolderRefusal(folder),
              "The location of this program is empty, so there is no folder to save zr4_equipment.ini in. Type "
              "or double-click to choose the folder that holds this program and its ini-files, then save again.");
  }
  EXPECT_FALSE(programFolderRefusal("/opt/zr4").has_value());
}

}  // namespace
}  // namespace zr4
