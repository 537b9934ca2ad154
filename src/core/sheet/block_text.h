#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/sheet_grid.h"

namespace zr4 {

// A rectangle of grid cells, rows and columns counted from 0, bounds included.
struct CellBlock {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = -1;
  int lastColumn = -1;
  bool empty() const { return lastRow < firstRow || lastColumn < firstColumn; }
  bool operator==(const CellBlock&) const = default;
};

// What stands between two rows of block text. The spreadsheet's copies use a carriage return, as the game's
// tools and the paste read it; the main list's copy has always used a line feed.
enum class RowEnd { CarriageReturn, LineFeed };

// Appends the text of the block's cell (row, column), counted from 0, to `text`.
using AppendCell = std::function<void(std::string& text, int row, int column)>;
// Joins a block of rowCount x columnCount cells: the cells of a row separated by a tab, rows by the row end,
// nothing after the last row. Every copy to the clipboard joins its cells here.
std::string joinBlockText(int rowCount, int columnCount, const AppendCell& appendCell, RowEnd rowEnd);
// The same over rows of texts; a row shorter than the first ends in empty cells.
std::string joinBlockText(const std::vector<std::vector<std::string>>& rows, RowEnd rowEnd);

// The block's text, rows ending in a carriage return (joinBlockText). The block is clipped to the grid.
std::string blockText(const SheetGrid& grid, const CellBlock& block);
// Every unit row, columns 0..63 (Copy All).
CellBlock allUnitsBlock(const SheetGrid& grid);

// Writes block text into the block from its top left cell: rows split at carriage returns, cells at tabs.
// Text beyond the block's rows or columns is dropped; cells the text does not reach keep their content. A
// line feed after a carriage return stays at the start of the next row's first cell. Text without any
// carriage return (what the clipboard gives on systems whose line end is a line feed) has its rows split
// at line feeds instead. An empty piece after the last row separator is no row.
void readBlockText(SheetGrid& grid, const CellBlock& block, std::string_view text);

// Where the first character that Windows-1252 cannot hold (or a broken UTF-8 sequence) stands in a UTF-8
// block text: its row and cell, counted from 0 as readBlockText splits the text. Nothing when all fit.
struct TextCell {
  int row = 0;
  int column = 0;
  bool operator==(const TextCell&) const = default;
};
std::optional<TextCell> firstUnencodableCell(std::string_view utf8Text);

// Paste All: reads the text into every unit row, columns 0..66, then removes each line feed from column 0.
// The row count is not changed.
void pasteAllText(SheetGrid& grid, std::string_view text);

}  // namespace zr4
