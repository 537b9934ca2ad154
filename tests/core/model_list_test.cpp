/*
 * Checks the unit list's cells and sorting, the window status rules and the CSV export. Each test
 * fills a Document through test::fillDocument from name and record pairs, then reads it back
 * through unitListRow, sortUnitList or csvText. The status tests feed unit counts and icon counts
 * into statusColour, titleEnding and the WindowStatus updaters, then compare colours, titles and
 * one-time warnings. Sorting changes only the document's display order, which namesInListOrder and
 * order() expose.
 */
#include <gtest/gtest.h>

#include "equipment_builder.h"
#include "model/csv_export.h"
#include "model/unit_list.h"
#include "model/window_status.h"

namespace zr4 {
namespace {

using test::unitRecord;

// Every country is named "C" plus its number except 0 and 3. Country 3 carries spaces on both
// sides, and the row test shows them gone from the country cell (" Spaced " gives "Spaced -").
CountryNames testCountries() {
  CountryNames names;
  for (size_t c = 0; c < names.size(); ++c) names[c] = "C" + std::to_string(c);
  names[0] = "None";
  names[3] = " Spaced ";
  return names;
}

// Reads the names row by row in display order, so a sort result compares as one vector of strings.
std::vector<std::string> namesInListOrder(const Document& document) {
  std::vector<std::string> names;
  for (int unit : document.order()) names.push_back(document.name(unit));
  return names;
}

TEST(UnitList, RowCells) {
  Document document;
  UnitRecord a = unitRecord(9);
  // The expected cell "None-C31-" traces the bit order: 0x80 in the first byte is country 0 and
  // 0x01 in the fourth is country 31, and each name is followed by "-".
  a.country = {0x80, 0, 0, 0x01};
  a.year_avail = 5;
  a.month_avail = 3;
  UnitRecord spaced = unitRecord(30);
  spaced.setCountry(3, true);
  // The name "  Flak Tower " comes back trimmed in the name cell.
  test::fillDocument(document, {{"Not Used", {}}, {"  Flak Tower ", a}, {"x", spaced}, {"y", unitRecord(60)}});
  const CountryNames countries = testCountries();

  using Row = std::array<std::string, kListColumnCount>;
  // The columns run number, name, countries, a number, class name, then year and month as
  // two-digit "YY / MM". Classes 30 and 60 get an empty class-name cell, and zero dates read "00 /
  // 00".
  EXPECT_EQ(unitListRow(document, 1, countries),
            (Row{"1", "Flak Tower", "None-C31-", "1", "AD  (Air Defense)", "05 / 03"}));
  EXPECT_EQ(unitListRow(document, 2, countries), (Row{"2", "x", "Spaced -", "30", "", "00 / 00"}));
  EXPECT_EQ(unitListRow(document, 3, countries), (Row{"3", "y", "", "0", "", "00 / 00"}));
  // The dummy's blank record has class 0, whose name cell reads "None".
  EXPECT_EQ(unitListCell(document, 0, kListClassName, countries), "None");
}

TEST(UnitList, SortByClassPutsClassOrderFirstAndDisablesUnitOrder) {
  Document document;
  test::fillDocument(document, {{"Not Used", unitRecord(0)},
                                {"inf", unitRecord(1)},
                                {"ad", unitRecord(9)},
                                {"tank", unitRecord(2)},
                                {"flak", unitRecord(5)}});
  // Sorting by class name moves "ad" (unit 2) to row 1, so the order is no longer unit order and
  // rowOfUnit follows the new rows.
  sortUnitList(document, kListClassName, testCountries());
  EXPECT_EQ(namesInListOrder(document), (std::vector<std::string>{"Not Used", "ad", "flak", "inf", "tank"}));
  EXPECT_FALSE(document.inUnitOrder());
  EXPECT_EQ(document.rowOfUnit(2), 1);

  // Sorting by number restores the identity order and sets the unit-order flag again.
  sortUnitList(document, kListNumber, testCountries());
  EXPECT_TRUE(document.inUnitOrder());
  EXPECT_EQ(document.order(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(UnitList, GenericSortComparesNumbersAsNumbersAndTextWithoutCase) {
  Document document;
  UnitRecord tie1 = unitRecord(2);
  tie1.setCountry(2, true);
  UnitRecord tie2 = unitRecord(2);
  tie2.setCountry(1, true);
  test::fillDocument(
      document,
      {{"beta", {}}, {"10", {}}, {"9", {}}, {"Alpha", {}}, {"alpha", tie1}, {"ALPHA", tie2}, {"-3", {}}, {"", {}}});
  // Numeric names sort by value ("9" before "10"), then the empty name, then text without regard
  // to case.
  sortUnitList(document, kListName, testCountries());
  // Numbers come first; equal names fall back on the country ("" < "C1-" < "C2-").
  EXPECT_EQ(namesInListOrder(document),
            (std::vector<std::string>{"-3", "9", "10", "", "Alpha", "ALPHA", "alpha", "beta"}));
}

TEST(UnitList, AvailabilitySortUsesClassNameThenDate) {
  Document document;
  auto dated = [](int unitClass, int year, int month) {
    UnitRecord r = unitRecord(unitClass);
    r.year_avail = static_cast<uint8_t>(year);
    r.month_avail = static_cast<uint8_t>(month);
    return r;
  };
  test::fillDocument(document,
                     {{"0", dated(2, 40, 1)}, {"1", dated(1, 42, 1)}, {"2", dated(2, 39, 12)}, {"3", dated(1, 39, 5)}});
  // Class 1 units come first, then class 2, each by year and month: unit 3 (39/5) before unit 1
  // (42/1), and unit 2 (39/12) before unit 0 (40/1), giving 3, 1, 2, 0.
  sortUnitList(document, kListAvailability, testCountries());
  EXPECT_EQ(document.order(), (std::vector<int>{3, 1, 2, 0}));
}

TEST(WindowStatus, ColourRules) {
  struct Case {
    int n;
    int c;
    StatusColour colour;
  };
  // The colour is the worse of two levels, and each threshold must be strictly exceeded. Icons
  // over 400 give orange and over 2000 red; units over 1000 give orange, over 2000 pink and over
  // 2700 red. So 2500 units with 500 icons is pink, and 2500 with 2001 icons is red.
  const Case cases[] = {
      {1000, 399, StatusColour::Default}, {1000, 400, StatusColour::Default}, {1000, 401, StatusColour::Orange},
      {1001, 0, StatusColour::Orange},    {2000, 0, StatusColour::Orange},    {2001, 0, StatusColour::Pink},
      {2700, 0, StatusColour::Pink},      {2701, 0, StatusColour::Red},       {10, 2000, StatusColour::Orange},
      {10, 2001, StatusColour::Red},      {2500, 2001, StatusColour::Red},    {2500, 500, StatusColour::Pink},
  };
  for (const Case& c : cases) EXPECT_EQ(statusColour(c.n, c.c), c.colour) << c.n << " " << c.c;
  // Default has no RGB value, so statusRgb returns an empty optional for it.
  EXPECT_EQ(statusRgb(StatusColour::Orange)->green, 128);
  EXPECT_EQ(statusRgb(StatusColour::Pink)->blue, 255);
  EXPECT_FALSE(statusRgb(StatusColour::Default));
}

TEST(WindowStatus, TitleEndings) {
  const std::string userpatch1 = " - more than 1000 units. Userpatch 'ZR4UK102C' or later required for this E-file.";
  const std::string userpatch2 = " - more than 2000 units. Userpatch 'ZR4UK102I' or later required for this E-file.";
  const std::string none = " - more than 2000 units. Currently no Userpatch support this E-file.";
  // Up to 1000 units the compatible ending comes back whatever the colour. Above that, an ending
  // is returned only while the current colour is below the level the unit count reaches. Otherwise
  // nullopt leaves the title as it is, as with 1001 units when the window is already orange.
  EXPECT_EQ(titleEnding(1000, StatusColour::Red), " - TRN compatible E-file,");
  EXPECT_EQ(titleEnding(1001, StatusColour::Default), userpatch1);
  EXPECT_EQ(titleEnding(1001, StatusColour::Orange), std::nullopt);
  EXPECT_EQ(titleEnding(2700, StatusColour::Orange), userpatch2);
  EXPECT_EQ(titleEnding(2700, StatusColour::Pink), std::nullopt);
  EXPECT_EQ(titleEnding(2701, StatusColour::Pink), none);
  EXPECT_EQ(titleEnding(2701, StatusColour::Red), std::nullopt);
  EXPECT_EQ(windowTitle("v1.2", " - TRN compatible E-file,"), "ZR4-Equipment editor - v1.2 - TRN compatible E-file,");
}

// Follows one WindowStatus through unit and icon count changes, checking that each threshold
// crossing warns once and that the colour falls back when icons drop.
TEST(WindowStatus, CountChangesUpdateTitleColourAndWarnOncePerCrossing) {
  WindowStatus status;
  unitCountChanged(status, 1000, 0, "V");
  EXPECT_EQ(status.title, "ZR4-Equipment editor - V - TRN compatible E-file,");

  // Crossing 400 icons warns and turns the window orange; 402 is still past the line, so there is
  // no second warning.
  EXPECT_EQ(iconCountChanged(status, 1000, 401), kIconWarning400);
  EXPECT_EQ(status.colour, StatusColour::Orange);
  EXPECT_EQ(iconCountChanged(status, 1000, 402), std::nullopt);

  // Already orange: the rise to 1001 units keeps the compatible title.
  unitCountChanged(status, 1001, 402, "V");
  EXPECT_EQ(status.title, "ZR4-Equipment editor - V - TRN compatible E-file,");

  EXPECT_EQ(iconCountChanged(status, 1001, 2001), kIconWarning2000);
  EXPECT_EQ(status.colour, StatusColour::Red);
  EXPECT_EQ(iconCountChanged(status, 1001, 2002), std::nullopt);

  // Dropping to 300 icons leaves orange from the 1001 units, and rising past 2000 again warns
  // anew.
  EXPECT_EQ(iconCountChanged(status, 1001, 300), std::nullopt);
  EXPECT_EQ(status.colour, StatusColour::Orange);
  EXPECT_EQ(iconCountChanged(status, 1001, 2100), kIconWarning2000);
}

TEST(WindowStatus, AFreshLoadCountsIconsFromZero) {
  struct Case {
    int n, c;
    StatusColour colour;
    std::optional<std::string> warning;
    const char* ending;
  };
  const Case cases[] = {
      {4, 401, StatusColour::Orange, kIconWarning400, " - TRN compatible E-file,"},
      {4, 400, StatusColour::Default, std::nullopt, " - TRN compatible E-file,"},
      // The unit count already turned the window orange: no 400-icon warning, but the 2000-icon one.
      {1500, 401, StatusColour::Orange, std::nullopt,
       " - more than 1000 units. Userpatch 'ZR4UK102C' or later required for this E-file."},
      {1500, 2001, StatusColour::Red, kIconWarning2000,
       " - more than 1000 units. Userpatch 'ZR4UK102C' or later required for this E-file."},
      {2800, 2001, StatusColour::Red, std::nullopt,
       " - more than 2000 units. Currently no Userpatch support this E-file."},
  };
  for (const Case& c : cases) {
    // statusAfterLoad counts icons up from zero, so an icon warning comes only when the unit count
    // has not already reached that colour. The ending in these cases follows the unit count alone.
    const LoadedStatus loaded = statusAfterLoad(c.n, c.c, "V");
    EXPECT_EQ(loaded.status.colour, c.colour) << c.n << " " << c.c;
    EXPECT_EQ(loaded.warning, c.warning) << c.n << " " << c.c;
    EXPECT_EQ(loaded.ending, std::string(c.ending)) << c.n << " " << c.c;
    EXPECT_EQ(loaded.status.title, windowTitle("V", c.ending));
  }
}

// The export has 42 named columns plus 22 unknown6 columns, with every header quoted and every
// line ended by CRLF.
TEST(CsvExport, HeaderAndUnitLinesInUnitOrder) {
  Document document;
  UnitRecord r = unitRecord(2);
  r.setIconName("abcde");
  r.Index = -1;
  r.nn_prestige = -300;
  r.prestige_cost = 250;
  r.unknown6[21] = 9;
  test::fillDocument(document, {{"Not Used", {}}, {"Gun, \"heavy\"", r}});
  // The display order is reversed, yet the lines still come out in unit order.
  document.setOrder({1, 0}, false);

  const std::string text = csvText(document);

  std::string header;
  for (const char* name :
       {"Index",         "Name",           "class",          "soft_attack",     "hard_attack",     "air_attack",
        "naval_attack",  "ground_defence", "air_defence",    "close_defence",   "target_type",     "initiative",
        "gun_range",     "spotting_range", "ranged_def_mod", "move_mode",       "movement_method", "movement",
        "fuel",          "ammo",           "unknown1",       "prestige_cost",   "nn_prestige",     "unknown2",
        "month_expired", "month_avail",    "year_avail",     "year_expired",    "non_org_transp",  "country(1)",
        "country(2)",    "country(3)",     "country(4)",     "unit_special(1)", "unit_special(2)", "unknown4",
        "unknown5",      "bomb_size",      "icon_name",      "attack_sound",    "move_sound",      "death_sound"}) {
    header += std::string(header.empty() ? "" : ",") + "\"" + name + "\"";
  }
  for (int i = 0; i < 22; ++i) header += ",\"unknown6(" + std::to_string(i) + ")\"";
  auto zeros = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += ",0";
    return s;
  };
  // Text fields are quoted with inner quotes doubled, the six-byte icon name is padded with
  // spaces, and numbers stay signed. The 36 zeros run from class to bomb_size. For unit 1, 18
  // zeros follow class up to unknown1, then come prestige_cost 250 and nn_prestige -300, and
  // unknown6(21) holds the final 9.
  const std::string line0 = "0,\"Not Used\"" + zeros(36) + ",\"      \"" + zeros(3) + zeros(22);
  const std::string line1 =
      "-1,\"Gun, \"\"heavy\"\"\",2" + zeros(18) + ",250,-300" + zeros(15) + ",\"abcde \"" + zeros(3) + zeros(21) + ",9";
  EXPECT_EQ(text, header + "\r\n" + line0 + "\r\n" + line1 + "\r\n");
}

TEST(CsvExport, SavedMessage) {
  // The path follows the colon with no space between them.
  EXPECT_EQ(csvSavedMessage("/p/equip97.csv"), "The equipment file is saved as:/p/equip97.csv");
}

}  // namespace
}  // namespace zr4
