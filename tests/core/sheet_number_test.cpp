/*
 * Tests how the sheet reads cell texts. cellNumber reads a leading number, skipping blanks even
 * inside it, and rounds half to even. cellIconName stores a six-character icon name. cellUnitName
 * makes a one-line trimmed name. readUnitCountEntry sorts a unit count entry into accepted, too
 * many, not whole or not a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sheet/cell_number.h"

namespace zr4 {
namespace {

TEST(SheetCellNumber, ReadsTheLeadingNumberAndRoundsHalfToEven) {
  const std::vector<std::pair<std::string, double>> cases = {
      {" 12 ", 12},   {"12abc", 12}, {"abc", 0}, {"", 0},        {"2.5", 2},        {"3.5", 4},
      {"-2.5", -2},   {"0.5", 0},    {"1.5", 2}, {"254.5", 254}, {"255.5", 256},    {"1 2", 12},
      {"\n7", 7},     {"\t- 3", -3}, {"+4", 4},  {"1e3", 1000},  {"1.5E2", 150},    {"1e", 1},
      {"1e+", 1},     {"2e-1", 0},   {"-", 0},   {".", 0},       {".5e1", 5},       {"0x10", 0},
      {"12.7.3", 13}, {"1e-999", 0}, {"007", 7}, {"300", 300},   {"-32769", -32769}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(cellNumber(text), expected) << '"' << text << '"';
}

TEST(SheetCellNumber, HugeNumbersStayOutOfEveryRange) {
  // Overflow is not clamped: it gives an infinity, which no range check accepts. Underflow gives
  // 0.
  EXPECT_EQ(cellNumber("1e999"), INFINITY);
  EXPECT_EQ(cellNumber("-9e99999999999999"), -INFINITY);
  EXPECT_EQ(cellNumber(std::string(500, '9')), INFINITY);
  EXPECT_EQ(cellNumber("0." + std::string(500, '0') + "1"), 0);
}

TEST(SheetCellText, IconNameBlanksBecomeNulsThenPadWithBlanks) {
  // Blanks in the input become NULs, and padding up to six is done with blanks. Longer input is
  // cut at six characters.
  const std::vector<std::pair<std::string, std::string>> cases = {{"abcd  ", std::string("abcd\0\0", 6)},
                                                                  {"ab", "ab    "},
                                                                  {"abcdefgh", "abcdef"},
                                                                  {"a b", std::string("a\0b   ", 6)},
                                                                  {"", "      "}};
  for (const auto& [cell, stored] : cases) {
    auto name = cellIconName(cell);
    EXPECT_EQ(std::string(name.data(), name.size()), stored) << '"' << cell << '"';
  }
}

TEST(SheetCellText, UnitNameIsTrimmedAndKeptOnOneLine) {
  EXPECT_EQ(cellUnitName("  Tiger I  "), "Tiger I");
  EXPECT_EQ(cellUnitName("\nTiger"), "Tiger");
  EXPECT_EQ(cellUnitName("Tiger\nII"), "Tiger II");
}

TEST(SheetUnitCount, EntryIsAcceptedIgnoredOrRefused) {
  using Kind = UnitCountEntry::Kind;
  struct Case {
    const char* text;
    Kind kind;
    int count;
  };
  const std::vector<Case> cases = {
      {"4999", Kind::Accepted, 4999}, {" 12 ", Kind::Accepted, 12},     {"0", Kind::Accepted, 0},
      {"1e3", Kind::Accepted, 1000},  {"4999.0", Kind::Accepted, 4999}, {"-0", Kind::Accepted, 0},
      {"5000", Kind::TooMany, 0},     {"1e400", Kind::TooMany, 0},      {"-1", Kind::NotWhole, 0},
      {"2.5", Kind::NotWhole, 0},     {"-0.5", Kind::NotWhole, 0},      {"abc", Kind::NotANumber, 0},
      {"", Kind::NotANumber, 0},      {"12abc", Kind::NotANumber, 0},   {"1 2", Kind::NotANumber, 0},
      {".", Kind::NotANumber, 0},     {"1e", Kind::NotANumber, 0}};
  for (const Case& c : cases) {
    UnitCountEntry entry = readUnitCountEntry(c.text);
    EXPECT_EQ(entry.kind, c.kind) << '"' << c.text << '"';
    // The count is checked only for accepted entries.
    if (c.kind == Kind::Accepted) {
      EXPECT_EQ(entry.count, c.count) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace zr4
