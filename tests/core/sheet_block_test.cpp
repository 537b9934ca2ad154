/*
 * Tests how a Document's units become a SheetGrid and how blocks of its cells move to and from
 * tab-separated text. gridFromDocument makes one row per unit and produces cell texts only when
 * they are read. blockText and joinBlockText join a block's cells with tabs and a chosen row end.
 * readBlockText and pasteAllText split such text back into cells, and firstUnencodableCell finds
 * the first cell that cannot be stored. Grids come either from documents built by the test helpers
 * or from lettered, whose "row:column" texts show where each value landed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "equipment_builder.h"
#include "model/document.h"
#include "sheet/block_text.h"
#include "sheet/sheet_grid.h"

namespace zr4 {
namespace {

// A record whose fields all differ, so that a column mix-up shows.
UnitRecord distinctRecord(int seed) {
  UnitRecord r;
  r.Index = static_cast<int16_t>(seed);
  r.class_ = 3;
  r.soft_attack = 11;
  r.prestige_cost = 10;
  r.nn_prestige = -1234;
  r.month_avail = 6;
  r.year_avail = 40;
  // The test expects the first byte in column 29 as "128" and the last in column 32 as "1", so a
  // signed reading of 0x80 would show as a mismatch.
  r.country = {0x80, 0, 0, 0x01};
  r.unit_special = {4, 255};
  r.bomb_size = 9;
  // The two trailing NULs must come out as blanks, giving "tigr  " in column 38.
  r.icon_name = {'t', 'i', 'g', 'r', '\0', '\0'};
  // The two ends of the int16 range check that sounds print with their sign and without wrapping.
  r.attack_sound = -32768;
  r.move_sound = 32767;
  r.death_sound = 1001;
  // Column 42 holds element 0 and column 63 holds element 21, so the last one shows 100 + 21 =
  // 121.
  for (size_t i = 0; i < r.unknown6.size(); ++i) r.unknown6[i] = static_cast<uint8_t>(100 + i);
  return r;
}

TEST(SheetGrid, FillsOneRowPerUnitWithEveryFieldAsPlainText) {
  Document doc;
  test::fillDocument(doc, {{"Not Used", UnitRecord{}}, {"Tiger", distinctRecord(1)}, {"Panther", distinctRecord(2)}});
  SheetGrid grid = gridFromDocument(doc);

  // One row for each unit, including the unused unit in row 0.
  ASSERT_EQ(grid.rowCount(), 3);
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "1"},       {1, "Tiger"},  {2, "3"},     {3, "11"},   {21, "10"},  {22, "-1234"}, {25, "6"},
      {26, "40"},     {29, "128"},   {32, "1"},    {33, "4"},   {34, "255"}, {37, "9"},     {38, "tigr  "},
      {39, "-32768"}, {40, "32767"}, {41, "1001"}, {42, "100"}, {63, "121"}, {64, ""},      {66, ""}};
  // Columns 64 and 66 lie past the 64 field columns, and for a unit row they stay empty.
  for (const auto& [column, text] : expected) EXPECT_EQ(grid.cell(1, column), text) << "column " << column;
  EXPECT_EQ(grid.cell(2, 1), "Panther");
  // A default record's icon name is all NULs, so it shows as six blanks.
  EXPECT_EQ(grid.cell(0, 38), "      ");
}

TEST(SheetGrid, HeadersAreTheSixtyFourColumnNames) {
  std::set<std::string_view> distinct;
  for (int column = 0; column < kSheetFieldColumns; ++column) distinct.insert(sheetHeader(column));
  // All 64 field columns have distinct names, and column 64, the first past them, has no header.
  EXPECT_EQ(distinct.size(), 64u);
  EXPECT_EQ(sheetHeader(0), "#");
  EXPECT_EQ(sheetHeader(21), "Prestige Cost");
  EXPECT_EQ(sheetHeader(29), "Country(1)");
  EXPECT_EQ(sheetHeader(38), "Icon Name");
  EXPECT_EQ(sheetHeader(63), "unknown6(21)");
  EXPECT_EQ(sheetHeader(64), "");
}

TEST(SheetGrid, RowCountChangeKeepsCellsAndAddsEmptyRows) {
  SheetGrid grid(2);
  grid.setCell(1, 5, "x");
  grid.setRowCount(4);
  EXPECT_EQ(grid.cell(1, 5), "x");
  EXPECT_EQ(grid.cell(3, 5), "");
  // Shrinking drops row 1's cells, so growing again brings back an empty row and not the old "x".
  grid.setRowCount(1);
  grid.setRowCount(2);
  EXPECT_EQ(grid.cell(1, 5), "");
}

// A grid of units makes its cell texts only when asked; what it shows must not depend on which cells were
// asked for, set or edited first.
TEST(SheetGrid, AGridOfUnitsBehavesAsIfEveryCellHeldItsText) {
  Document doc;
  test::fillDocument(doc, {{"Not Used", UnitRecord{}}, {"Tiger", distinctRecord(1)}, {"Panther", distinctRecord(2)}});
  SheetGrid grid = gridFromDocument(doc);
  SheetGrid eager(3);
  // The copy goes through every column, hidden ones included, so the equality below compares whole
  // rows.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < kSheetColumns; ++column) eager.setCell(row, column, grid.cell(row, column));
  EXPECT_TRUE(grid == eager);

  grid.setCell(1, 3, "99");
  EXPECT_EQ(grid.cell(1, 3), "99");
  EXPECT_EQ(grid.cell(1, 4), eager.cell(1, 4)) << "setting one cell keeps the others' unit texts";
  EXPECT_FALSE(grid == eager);
  // cellForEdit hands back the cell's current unit text for in-place change: "Panther" plus " II".
  grid.cellForEdit(2, 1) += " II";
  EXPECT_EQ(grid.cell(2, 1), "Panther II");
  grid.cellForEdit(1, 3).clear();
  EXPECT_EQ(grid.cell(1, 3), "");

  // Rows dropped and added again are empty, not their old units.
  SheetGrid shrunk = gridFromDocument(doc);
  shrunk.setRowCount(1);
  shrunk.setRowCount(3);
  EXPECT_EQ(shrunk.cell(0, 1), "Not Used");
  EXPECT_EQ(shrunk.cell(2, 1), "");
  EXPECT_EQ(shrunk.cell(2, 0), "");
  // A cell set in a row that survives the next shrink keeps its text.
  shrunk.setCell(0, 2, "7");
  shrunk.setRowCount(2);
  EXPECT_EQ(shrunk.cell(0, 2), "7");
  EXPECT_EQ(shrunk.cell(1, 1), "");
}

// Every cell holds "row:column", so a test can tell whether a cell was overwritten or left as it
// was.
SheetGrid lettered(int rows) {
  SheetGrid grid(rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kSheetColumns; ++c) grid.setCell(r, c, std::to_string(r) + ":" + std::to_string(c));
  }
  return grid;
}

TEST(SheetBlockText, JoiningRowsOfCells) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* what;
    Rows rows;
    RowEnd end;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no rows", {}, RowEnd::LineFeed, ""},
      {"one cell", {{"Tiger"}}, RowEnd::CarriageReturn, "Tiger"},
      {"one empty cell", {{""}}, RowEnd::LineFeed, ""},
      {"carriage returns between rows", {{"a", "b"}, {"c", "d"}}, RowEnd::CarriageReturn, "a\tb\rc\td"},
      {"line feeds between rows", {{"a", "b"}, {"c", "d"}}, RowEnd::LineFeed, "a\tb\nc\td"},
      {"empty cells keep their tabs", {{"", "x", ""}, {"", "", ""}}, RowEnd::LineFeed, "\tx\t\n\t\t"},
      {"rows without cells", {{}, {}, {}}, RowEnd::LineFeed, "\n\n"},
      {"a short row ends in empty cells", {{"a", "b", "c"}, {"d"}}, RowEnd::CarriageReturn, "a\tb\tc\rd\t\t"},
      {"row ends inside cells are kept", {{"x\ny"}, {"z\r"}}, RowEnd::LineFeed, "x\ny\nz\r"},
  };
  for (const Case& c : cases) EXPECT_EQ(joinBlockText(c.rows, c.end), c.expected) << c.what;

  // The cell function is asked for exactly the block's cells.
  std::set<std::pair<int, int>> asked;
  // This overload takes a row count, a column count and a function that appends one cell's text.
  // For 2 × 3 cells, each row gets two tabs and one CR separates the rows. Only (1,2) writes
  // anything, which gives "\t\t\r\t\tend".
  const std::string text = joinBlockText(
      2, 3,
      [&asked](std::string& out, int row, int column) {
        asked.insert({row, column});
        if (row == 1 && column == 2) out += "end";
      },
      RowEnd::CarriageReturn);
  EXPECT_EQ(text, "\t\t\r\t\tend");
  // Six calls for six cells, and the largest pair asked for is (1,2), so no cell outside the block
  // is visited.
  EXPECT_EQ(asked.size(), 6u);
  EXPECT_EQ(*asked.rbegin(), std::make_pair(1, 2));
}

TEST(SheetBlockText, CopyAllIsTabSeparatedRowsJoinedByCarriageReturns) {
  Document doc;
  test::fillNumbered(doc, 3);
  SheetGrid grid = gridFromDocument(doc);
  std::string text = blockText(grid, allUnitsBlock(grid));

  // Three rows give two CRs. 3 × 63 tabs means 64 cells per row, so copying all takes the field
  // columns only and leaves out the hidden ones.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 2);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 3 * 63);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.substr(0, 9), "0\tUnit 0\t");
  EXPECT_NE(text.back(), '\t');
  EXPECT_NE(text.back(), '\r');
}

TEST(SheetBlockText, SelectionBlockAndClipping) {
  SheetGrid grid = lettered(3);
  // The block gives first row, first column, last row, last column, all inclusive. The second call
  // is clipped to row 2 and to columns 65 and 66, the last column.
  EXPECT_EQ(blockText(grid, {1, 2, 2, 3}), "1:2\t1:3\r2:2\t2:3");
  EXPECT_EQ(blockText(grid, {2, 65, 9, 99}), "2:65\t2:66");
  EXPECT_EQ(blockText(grid, {}), "");
  EXPECT_EQ(blockText(SheetGrid(), {0, 0, 0, 63}), "");
}

TEST(SheetBlockText, ReadingFillsTheBlockAndDropsTheRest) {
  struct Case {
    const char* what;
    CellBlock block;
    std::string text;
    std::vector<std::tuple<int, int, std::string>> cells;
  };
  const std::vector<Case> cases = {
      {"text beyond the block is dropped",
       {0, 0, 0, 1},
       "a\tb\tc\rd\te",
       {{0, 0, "a"}, {0, 1, "b"}, {0, 2, "0:2"}, {1, 0, "1:0"}}},
      {"short text keeps the other cells",
       {0, 0, 2, 2},
       "a\rb\tc",
       {{0, 0, "a"}, {0, 1, "0:1"}, {1, 0, "b"}, {1, 1, "c"}, {2, 0, "2:0"}}},
      {"starts at the block's top left",
       {1, 2, 2, 3},
       "a\tb\rc",
       {{1, 2, "a"}, {1, 3, "b"}, {2, 2, "c"}, {2, 3, "2:3"}}},
      {"empty cells are written", {0, 0, 0, 2}, "\t\tz", {{0, 0, ""}, {0, 1, ""}, {0, 2, "z"}}},
      {"a trailing row end is no row", {0, 0, 1, 0}, "a\r", {{0, 0, "a"}, {1, 0, "1:0"}}},
      {"CR LF keeps the line feed in the next row",
       {0, 0, 2, 1},
       "a\tb\r\nc\td\r\n",
       {{0, 0, "a"}, {1, 0, "\nc"}, {1, 1, "d"}, {2, 0, "\n"}, {2, 1, "2:1"}}},
      {"line feeds alone end rows",
       {0, 0, 2, 1},
       "a\tb\nc\td\n",
       {{0, 1, "b"}, {1, 0, "c"}, {1, 1, "d"}, {2, 0, "2:0"}}},
  };
  for (const Case& c : cases) {
    SheetGrid grid = lettered(3);
    readBlockText(grid, c.block, c.text);
    for (const auto& [row, column, text] : c.cells) {
      EXPECT_EQ(grid.cell(row, column), text) << c.what << " at " << row << "," << column;
    }
  }
}

TEST(SheetBlockText, FirstCharacterOutsideTheCodePageIsLocated) {
  struct Case {
    std::string text;
    std::optional<TextCell> at;
  };
  const Case cases[] = {
      {"1\tK\xc3\xb6nig\t\xe2\x82\xac\r\n2\tB", std::nullopt},  // ö and the euro sign fit
      {"9\t\xd0\x96uk", TextCell{0, 1}},                        // Cyrillic in the second cell
      {"1\tA\r\n2\tB\tC\t\xe4\xb8\xad\r\n", TextCell{1, 3}},    // CR LF rows
      {"1\tA\n2\tB\n\t\tx\xf0\x9f\x98\x80", TextCell{2, 2}},    // LF rows, a character beyond 16 bits
      {"ok\t\xff", TextCell{0, 1}},                             // broken UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(firstUnencodableCell(c.text), c.at) << c.text;
}

TEST(SheetBlockText, PasteAllRemovesLineFeedsFromColumnZeroOnly) {
  SheetGrid grid = lettered(3);
  // CR splits the rows here, so rows 1 and 2 begin with "\n". The LF is removed from column 0
  // only, and "\nc" keeps it. Row 2 holds two cells, so (2,2) is left alone, and the row count
  // does not change.
  pasteAllText(grid, "1\ta\r\n2\tb\r\n3\t\nc");
  EXPECT_EQ(grid.cell(0, 0), "1");
  EXPECT_EQ(grid.cell(1, 0), "2");
  EXPECT_EQ(grid.cell(2, 0), "3");
  EXPECT_EQ(grid.cell(2, 1), "\nc");
  EXPECT_EQ(grid.cell(2, 2), "2:2");
  EXPECT_EQ(grid.rowCount(), 3);
}

TEST(SheetBlockText, PasteAllReachesTheHiddenColumnsAndNoFurther) {
  SheetGrid grid = lettered(1);
  std::string row;
  // Seventy values reach column 66, the last hidden column, and the extra values are dropped.
  for (int c = 0; c < 70; ++c) row += (c ? "\t" : "") + std::string("v") + std::to_string(c);
  pasteAllText(grid, row);
  EXPECT_EQ(grid.cell(0, 66), "v66");
}

TEST(SheetBlockText, CopyThenPasteRoundTrips) {
  Document doc;
  test::fillNumbered(doc, 40);
  SheetGrid source = gridFromDocument(doc);
  SheetGrid target(40);
  // Copying all carries only the 64 field columns. The grids can still be equal because unit rows
  // leave their hidden columns empty.
  pasteAllText(target, blockText(source, allUnitsBlock(source)));
  EXPECT_EQ(target, source);
}

}  // namespace
}  // namespace zr4
