/*
 * Converts between rectangles of grid cells and tab-separated clipboard text. Copies build text
 * through joinBlockText, fed by a callback or by rows of strings; pastes split text with
 * readBlockText, which takes carriage returns as row separators whenever the text holds any, else
 * line feeds. firstUnencodableCell counts rows by that same rule, so its position matches where
 * readBlockText puts the character. Blocks are clipped to the grid before use, so out-of-range
 * bounds never reach the grid's cells.
 */
#include "sheet/block_text.h"

#include <algorithm>

#include "io/code_page.h"

namespace zr4 {

namespace {

// Clipping can leave an empty block: firstRow 5 on a 3-row grid gives rows 5..2, which callers
// test with empty().
CellBlock clipped(const SheetGrid& grid, const CellBlock& block) {
  return CellBlock{std::max(block.firstRow, 0), std::max(block.firstColumn, 0),
                   std::min(block.lastRow, grid.rowCount() - 1), std::min(block.lastColumn, kSheetColumns - 1)};
}

}  // namespace

std::string joinBlockText(int rowCount, int columnCount, const AppendCell& appendCell, RowEnd rowEnd) {
  const char end = rowEnd == RowEnd::CarriageReturn ? '\r' : '\n';
  std::string text;
  for (int row = 0; row < rowCount; ++row) {
    if (row != 0) text += end;
    for (int column = 0; column < columnCount; ++column) {
      if (column != 0) text += '\t';
      appendCell(text, row, column);
    }
  }
  return text;
}

std::string joinBlockText(const std::vector<std::vector<std::string>>& rows, RowEnd rowEnd) {
  // The column count comes from the first row: a longer later row loses its extra cells, and a
  // shorter one appends nothing for its missing cells.
  const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  return joinBlockText(
      static_cast<int>(rows.size()), columns,
      [&rows](std::string& text, int row, int column) {
        const std::vector<std::string>& cells = rows[static_cast<size_t>(row)];
        if (static_cast<size_t>(column) < cells.size()) text += cells[static_cast<size_t>(column)];
      },
      rowEnd);
}

std::string blockText(const SheetGrid& grid, const CellBlock& block) {
  const CellBlock b = clipped(grid, block);
  if (b.empty()) return std::string();
  return joinBlockText(
      b.lastRow - b.firstRow + 1, b.lastColumn - b.firstColumn + 1,
      [&](std::string& text, int row, int column) { text += grid.cell(b.firstRow + row, b.firstColumn + column); },
      RowEnd::CarriageReturn);
}

CellBlock allUnitsBlock(const SheetGrid& grid) { return CellBlock{0, 0, grid.rowCount() - 1, kSheetFieldColumns - 1}; }

void readBlockText(SheetGrid& grid, const CellBlock& block, std::string_view text) {
  const CellBlock b = clipped(grid, block);
  if (b.empty()) return;
  // Example: "a\tb\r\nc" splits at the carriage return into "a\tb" and "\nc", leaving the line
  // feed at the start of the next row.
  const char rowSeparator = text.find('\r') != std::string_view::npos ? '\r' : '\n';
  int row = b.firstRow;
  size_t rowStart = 0;
  // The loop stops when the text is used up, so a trailing separator yields no empty row; rows
  // beyond the block are dropped.
  while (row <= b.lastRow && rowStart < text.size()) {
    size_t rowEnd = text.find(rowSeparator, rowStart);
    if (rowEnd == std::string_view::npos) rowEnd = text.size();
    std::string_view line = text.substr(rowStart, rowEnd - rowStart);
    int column = b.firstColumn;
    size_t cellStart = 0;
    // An empty line still writes one empty cell at firstColumn; columns after the line's last tab
    // are not written and keep their content.
    while (column <= b.lastColumn) {
      size_t cellEnd = line.find('\t', cellStart);
      if (cellEnd == std::string_view::npos) cellEnd = line.size();
      grid.setCell(row, column, std::string(line.substr(cellStart, cellEnd - cellStart)));
      ++column;
      if (cellEnd == line.size()) break;
      cellStart = cellEnd + 1;
    }
    ++row;
    rowStart = rowEnd + 1;
  }
}

std::optional<TextCell> firstUnencodableCell(std::string_view text) {
  const char rowSeparator = text.find('\r') != std::string_view::npos ? '\r' : '\n';
  TextCell at;
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // An ASCII byte always fits; only these bytes move the row and column.
    if (byte < 0x80) {
      if (text[i] == rowSeparator) {
        ++at.row;
        at.column = 0;
      } else if (text[i] == '\t') {
        ++at.column;
      }
      ++i;
      continue;
    }
    // The sequence length comes from the lead byte alone; a stray continuation byte is tried as a
    // one-byte sequence, and substr cuts short a sequence at the end of the text.
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (!io::utf8ToCp1252(text.substr(i, length))) return at;
    i += length;
  }
  return std::nullopt;
}

void pasteAllText(SheetGrid& grid, std::string_view text) {
  // The columns run to kSheetColumns - 1, past the field columns that allUnitsBlock covers.
  readBlockText(grid, CellBlock{0, 0, grid.rowCount() - 1, kSheetColumns - 1}, text);
  for (int row = 0; row < grid.rowCount(); ++row) {
    std::string& cell = grid.cellForEdit(row, 0);
    // Line feeds are removed from column 0 only, the cell that receives the line feed left over
    // from a carriage return and line feed row end.
    cell.erase(std::remove(cell.begin(), cell.end(), '\n'), cell.end());
  }
}

}  // namespace zr4
