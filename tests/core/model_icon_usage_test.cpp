/*
 * Tests counting how many units use each icon name, numbering units by icon in nn_prestige,
 * writing the icon report file, and listing icons not found in an archive directory. Documents are
 * filled through fillDocument or fillWithIcons. Icon names are compared with NUL or blank padding
 * ignored and letters folded to small letters, including code-page letters above 127, and the
 * count, grid, archive look-up and missing-icon list must all fold the same way. The missing list
 * reports each unit whose icon has no entry in the archive, and a long list is cut at
 * kMissingTextLimit with a note.
 */
#include <gtest/gtest.h>

#include "equipment_builder.h"
#include "graphics/archive_directory.h"
#include "model/csv_export.h"
#include "model/equipment_file.h"
#include "model/icon_usage.h"
#include "model/unit_operations.h"

namespace zr4 {
namespace {

using test::unitRecord;

// Builds an archive whose entries have the given names padded with blanks to 13 characters, with
// the same two numbers for every entry.
ArchiveDirectory archiveOf(const std::vector<std::string>& names) {
  ArchiveDirectory archive;
  for (const std::string& n : names) {
    std::string padded = n;
    padded.resize(13, ' ');
    archive.entries.push_back({padded, 0, 1});
  }
  return archive;
}

TEST(IconUsage, GridIsSortedByNameAndNumbersEveryMatchingUnit) {
  Document document;
  UnitRecord capital = unitRecord(1, "B");
  capital.nn_prestige = 50;
  UnitRecord unknown = unitRecord(0, "zzz");
  unknown.nn_prestige = 7;
  test::fillDocument(document, {{"Not Used", unitRecord(0, "a")},
                                {"1", unitRecord(1, "b")},
                                {"2", unitRecord(1, "a")},
                                {"3", unitRecord(1, "b")},
                                {"4", capital}});
  // Unit 0 starts with 9 so the test can see the grid overwrite it.
  document.recordForEdit(0).nn_prestige = 9;

  IconUsage usage = buildIconUsage(document);

  // The rows are sorted by name and numbered from 1. Counts leave out unit 0: "a" is counted once
  // (unit 2), and "b" three times (units 1, 3 and 4, where 4 is "B").
  EXPECT_EQ(usage.rows, (std::vector<IconUsageRow>{{1, "a", 1}, {2, "b", 3}}));
  EXPECT_EQ(document.record(1).nn_prestige, 2);
  EXPECT_EQ(document.record(2).nn_prestige, 1);
  EXPECT_EQ(document.record(4).nn_prestige, 2) << "matched without regard to case";
  // Unit 0 is not counted, yet it still gets its icon's number, 1 for "a".
  EXPECT_EQ(document.record(0).nn_prestige, 1) << "the dummy unit is numbered too";
  EXPECT_TRUE(document.changed());
  EXPECT_EQ(document.usedIcons().size(), 2u) << "counted afresh";

  // A unit whose icon is not in the table (only the dummy can be) keeps its number.
  test::fillDocument(document, {{"Not Used", unknown}, {"1", unitRecord(1, "b")}});
  buildIconUsage(document);
  // The dummy's "zzz" is not among the counted icons, so its 7 stays.
  EXPECT_EQ(document.record(0).nn_prestige, 7);
}

TEST(IconUsage, CodePageCapitalsCountAsTheirSmallLetters) {
  Document document;
  // \xC4 and \xE4 are A and a with diaeresis; \x8A and \x9A S and s with caron; \xD7 and \xF7 the
  // multiplication and division signs, which are no letters.
  test::fillDocument(document, {{"Not Used", {}},
                                {"1", unitRecord(1,
                                                 "\xC4"
                                                 "b")},
                                {"2", unitRecord(1,
                                                 "\xE4"
                                                 "b")},
                                {"3", unitRecord(1,
                                                 "\x8A"
                                                 "K")},
                                {"4", unitRecord(1,
                                                 "\x9A"
                                                 "k")},
                                {"5", unitRecord(1, "\xD7")},
                                {"6", unitRecord(1, "\xF7")}});
  // Four icons: the two diaeresis spellings count as one, the two caron spellings as another, and
  // each sign stays its own.
  EXPECT_EQ(countUsedIcons(document), 4);
  // Each used icon is kept in its small-letter form, with both units counted.
  EXPECT_EQ(document.usedIcons()[0], (UsedIcon{"\xE4"
                                               "b",
                                               2}));
  EXPECT_EQ(document.usedIcons()[1], (UsedIcon{"\x9A"
                                               "k",
                                               2}));

  // The missing-icon scan and the editor's look-up fold the same way.
  const ArchiveDirectory archive =
      archiveOf({"\xC4"
                 "B.SHP",
                 "\x8A"
                 "k.shp",
                 "\xD7.shp"});
  // The archive look-up folds case the same way and returns the entry's position.
  EXPECT_EQ(findArchiveEntry(archive,
                             "\xE4"
                             "b.shp"),
            0);
  EXPECT_EQ(findArchiveEntry(archive,
                             "\x9A"
                             "K.shp"),
            1);
  // The division sign does not match the multiplication sign in the archive.
  EXPECT_EQ(findArchiveEntry(archive, "\xF7.shp"), std::nullopt);
  const std::string missing = missingIconsText(document, archive);
  EXPECT_EQ(missing.find("\xE4"
                         "b<"),
            std::string::npos)
      << missing;
  // The names in the list are framed by > and <.
  EXPECT_NE(missing.find(">\xF7<"), std::string::npos) << missing;
}

TEST(IconUsage, BlankAndNulPaddedNamesShareTheFirstRow) {
  Document document;
  UnitRecord blankPadded = unitRecord(1);
  blankPadded.setIconName("ab", ' ');
  std::vector<test::UnitSpec> units{{"Not Used", {}}, {"x", blankPadded}};
  for (int i = 0; i < 10; ++i) units.push_back({"y", unitRecord(1, "ab")});
  test::fillDocument(document, units);

  IconUsage usage = buildIconUsage(document);

  // Equal names: the count cells " 1" and " 10" decide as text.
  EXPECT_EQ(usage.rows, (std::vector<IconUsageRow>{{1, "ab", 1}, {2, "ab", 10}}));
  // Both paddings get number 1, the first row's number.
  EXPECT_EQ(document.record(1).nn_prestige, 1);
  EXPECT_EQ(document.record(2).nn_prestige, 1);
}

TEST(IconUsage, ReportFileLines) {
  IconUsage usage{{{1, "abc", 3}, {2, "longer", 12}}};
  // A header line, then the row number right-aligned in two characters, the name in a column and
  // the count, each line ending in CRLF.
  EXPECT_EQ(reportFileText(usage),
            "int-# Icon-name  Icon-use-count\r\n"
            " 1    abc        3\r\n"
            " 2    longer     12\r\n");
  // An empty usage still writes the header.
  EXPECT_EQ(reportFileText(IconUsage{}), "int-# Icon-name  Icon-use-count\r\n");
}

TEST(IconUsage, MissingIconsListTheirUnits) {
  Document document;
  test::fillDocument(document, {{"Not Used", {}},
                                {"1", unitRecord(1, "abc")},
                                {"2", unitRecord(1, "xyz")},
                                {"3", unitRecord(1, "XYZ")},
                                {"4", unitRecord(1, "inf")}});
  countUsedIcons(document);
  const std::string head = "List of equip97-icons-names missing in bastion.dat\r\n\r\nIcon_Name   Unit #\r\n";

  // " inf.shp" still matches inf, so blanks around the archive name and letter case are not
  // compared.
  MissingIconsReport report = missingIconsReport(document, archiveOf({"ABC.SHP", " inf.shp", "other.shp"}));

  // xyz and XYZ are one missing icon, though both units 2 and 3 are listed.
  EXPECT_EQ(report.missingIcons, 1);
  EXPECT_EQ(report.text, head +
                             ">xyz<          2\r\n"
                             ">xyz<          3\r\n"
                             "\r\nYou might have troubles if you use your equip97.eqp with your bastion.dat");
  EXPECT_EQ(missingIconsText(document, archiveOf({"abc.shp", "xyz.shp", "inf.shp"})),
            head + "\r\nIt seems that your equip97.eqp are compatible with your bastion.dat");
  // With an empty archive, abc, xyz and inf are all missing.
  EXPECT_EQ(missingIconsReport(document, ArchiveDirectory{}).missingIcons, 3);
}

TEST(IconUsage, LongMissingListIsCutWithANote) {
  Document document;
  std::vector<std::string> icons;
  for (int i = 0; i < 4000; ++i) icons.push_back("m" + std::to_string(10000 + i));
  // 4000 different icons, so the list outgrows the text limit.
  test::fillWithIcons(document, icons);
  countUsedIcons(document);

  MissingIconsReport report = missingIconsReport(document, ArchiveDirectory{});

  EXPECT_EQ(report.missingIcons, 4000);
  const std::string note = "Not enough space for complete list.\r\n";
  const size_t notePos = report.text.find(note);
  ASSERT_NE(notePos, std::string::npos);
  // The cut falls only after kMissingTextLimit characters, at most 30 past it, at a line end.
  EXPECT_GE(notePos, static_cast<size_t>(kMissingTextLimit));
  EXPECT_LT(notePos, static_cast<size_t>(kMissingTextLimit) + 30);
  // The closing warning is still appended after the note.
  EXPECT_EQ(report.text.substr(notePos + note.size()),
            "\r\nYou might have troubles if you use your equip97.eqp with your bastion.dat");
}

TEST(IconUsage, NulPaddedIconNameSurvivesCountReportAndExport) {
  Document document;
  test::fillWithIcons(document, {"ab"});
  const std::string raw("ab\0\0\0\0", 6);
  countUsedIcons(document);
  buildIconUsage(document);
  missingIconsText(document, ArchiveDirectory{});
  csvText(document);
  EXPECT_EQ(document.record(1).iconNameRaw(), raw);
  // The icon field of unit 1 sits 39 bytes into its record, after the two-byte count and unit 0's
  // record. Its NUL padding must still be written as it was.
  EXPECT_EQ(eqpFileBytes(document).substr(2 + kRecordSize + 39, 6), raw);
}

}  // namespace
}  // namespace zr4
