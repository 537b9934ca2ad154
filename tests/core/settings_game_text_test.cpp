/*
 * Tests reading country names and a version text from the game text file, and building, parsing
 * and reading the three sound name lists. A helper fills every name with a marker and the version
 * with another before each read. Tests can then tell which entries the reader wrote and which it
 * left alone. The report it returns says whether the file was found, which country was read last
 * and whether the version was read. The sound tests cover comment and tab handling, the built-in
 * lists, and that a folder's files replace only the lists they match.
 */
#include <gtest/gtest.h>

#include <string>

#include "resource_fixtures.h"
#include "settings/game_text.h"
#include "settings/sound_name_lists.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using test::TempFolder;

// Holds one read's results; version starts as "before" so a test can see whether the reader
// overwrote it.
struct NamesRun {
  CountryNamesRead report;
  CountryNames names;
  std::string version = "before";
};

// Every name is set to "earlier" first, so entries the reader never reaches stay visibly
// unchanged; flagCount is passed straight to readCountryNames.
NamesRun readNames(const TempFolder& dir, const std::string& ext, int flagCount) {
  NamesRun run;
  run.names.fill("earlier");
  Settings s;
  s.gameTextFolder = dir.path();
  s.textExtension = ext;
  run.report = readCountryNames(s, flagCount, run.names, run.version);
  return run;
}

TEST(CountryNames, FlagCountDecidesCountries27To31AndTheVersionText) {
  TempFolder dir;
  dir.write("gui97.txt", test::gameTextBytes(445));
  // A flag count of 0 and one of 31 both read entries 27 to 31 and the version text from the file.
  for (int flagCount : {0, 31}) {
    NamesRun run = readNames(dir, "txt", flagCount);
    EXPECT_EQ(run.names[0], "None");
    EXPECT_EQ(run.names[1], "Country 1");
    EXPECT_EQ(run.names[26], "Country 26");
    EXPECT_EQ(run.names[27], "Late 27");
    EXPECT_EQ(run.names[31], "Late 31");
    EXPECT_EQ(run.version, "Version text");
    EXPECT_EQ(run.report.lastCountryRead, 31);
  }
  // With 26 flags, entries 27 to 31 become "Unused" instead of being read, and the version is
  // neither read nor changed.
  NamesRun run = readNames(dir, "txt", 26);
  EXPECT_EQ(run.names[26], "Country 26");
  for (int k = 27; k <= 31; ++k) EXPECT_EQ(run.names[static_cast<size_t>(k)], "Unused");
  EXPECT_EQ(run.version, "before");
  EXPECT_FALSE(run.report.versionRead);
}

TEST(CountryNames, MissingFileFillsEveryEntryWithTheNotFoundText) {
  TempFolder dir;
  dir.write("gui97.txt", test::gameTextBytes(445));  // present, but for another extension
  // The not-found text carries the extension as given, after "GUI97.".
  NamesRun run = readNames(dir, "deu", 0);
  EXPECT_FALSE(run.report.fileFound);
  for (const std::string& name : run.names) EXPECT_EQ(name, "GUI97.deu - Not found, countrynames not available");
  EXPECT_EQ(run.version, "before");
}

TEST(CountryNames, LinesAreTakenWholeWithAnyLineEnd) {
  for (std::string end : {"\r\n", "\n", "\r"}) {
    TempFolder dir;
    // The fixture's first line is "Country 1", 9 characters plus its line end; it is replaced by a
    // name with leading, inner and trailing blanks and a tab.
    std::string text = "  Spaced  Land \t" + end + test::gameTextBytes(445, end).substr(9 + end.size());
    dir.write("GUI97.TXT", text);
    NamesRun run = readNames(dir, "txt", 0);
    // Blanks and the tab survive: only the line end is removed, and the upper-case file name is
    // still found for extension "txt".
    EXPECT_EQ(run.names[1], "  Spaced  Land \t");
    EXPECT_EQ(run.names[2], "Country 2");
    EXPECT_EQ(run.names[31], "Late 31");
    EXPECT_EQ(run.version, "Version text");
  }
}

TEST(CountryNames, ShortFilesKeepTheEntriesBeyondTheirEnd) {
  struct Case {
    int lines;
    int lastRead;
    bool versionRead;
  };
  // Line k holds country k up to 26, so 10 lines reach country 10; 439 lines reach the version but
  // stop before country 27, and 443 lines reach country 29.
  for (Case c : {Case{10, 10, false}, Case{300, 26, false}, Case{439, 26, true}, Case{443, 29, true}}) {
    TempFolder dir;
    dir.write("gui97.txt", test::gameTextBytes(c.lines));
    NamesRun run = readNames(dir, "txt", 0);
    EXPECT_EQ(run.report.lastCountryRead, c.lastRead) << c.lines;
    EXPECT_EQ(run.report.versionRead, c.versionRead) << c.lines;
    EXPECT_EQ(run.names[0], "None");
    for (int k = 1; k <= 31; ++k) {
      // Entries past the last one read keep "earlier", while entry 0 is "None" whatever the file's
      // length.
      std::string expected = k > c.lastRead ? "earlier" : (k <= 26 ? "Country " : "Late ") + std::to_string(k);
      EXPECT_EQ(run.names[static_cast<size_t>(k)], expected) << c.lines << " lines, country " << k;
    }
  }
}

TEST(SoundNameLists, CommentsSkippedTabsAndBlanksCleaned) {
  std::vector<std::string> items = parseSoundNameList("/* sounds\r\n0 None\r\n\r\n2\tword\r\n/*x\r\n /* an item\r\n");
  EXPECT_EQ(items, (std::vector<std::string>{"0 None", "", "2 word", "/* an item"}));
}

TEST(SoundNameLists, BuiltInListsHold256ItemsWithTheirNames) {
  SoundNameLists lists = builtInSoundNameLists();
  for (const auto* list : {&lists.move, &lists.attack, &lists.death}) {
    ASSERT_EQ(list->size(), 256u);
    EXPECT_EQ(list->front(), "0 None");
    // Each list runs from "0 None" to a bare "255"; a number with no name is listed alone.
    EXPECT_EQ(list->back(), "255");
  }
  EXPECT_EQ(lists.move[16], "16 Battleship+Cruiser+Destroyer+Carrier+Ntrans");
  EXPECT_EQ(lists.move[17], "17");
  EXPECT_EQ(lists.attack[9], "9 AD+Tank+Gtrans");
  EXPECT_EQ(lists.attack[29], "29 Cruiser+Destroyer+Carrier");
  EXPECT_EQ(lists.attack[30], "30");
  EXPECT_EQ(lists.death[5], "5 Battleship+Curiser+Destroyer+Carrier+Ntrans");
  EXPECT_EQ(lists.death[6], "6 Fort");
  EXPECT_EQ(lists.death[7], "7");
}

TEST(SoundNameLists, OnlyListsWhoseFileExistsAreReplaced) {
  TempFolder dir;
  // The attack list's file is matched whatever the case of its name, and its comment line is
  // skipped.
  dir.write("MEL20XX_NAMES.INI", "/* attack\r\n0 Quiet\r\n1 Bang\r\n");
  SoundNameLists lists = readSoundNameLists(dir.path(), builtInSoundNameLists());
  EXPECT_EQ(lists.attack, (std::vector<std::string>{"0 Quiet", "1 Bang"}));
  EXPECT_EQ(lists.move, builtInSoundNameLists().move);
  EXPECT_EQ(lists.death, builtInSoundNameLists().death);

  // An empty file still replaces its list, leaving it empty.
  dir.write("mel30xx_names.ini", "");
  EXPECT_TRUE(readSoundNameLists(dir.path(), lists).death.empty());
}

}  // namespace
}  // namespace zr4
