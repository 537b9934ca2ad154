#include "sheet/block_text.h"

#include <algorithm>

#include "io/code_page.h"

namespace zr4 {

namespace {

CellBlock clipped(const SheetGrid& grid, const CellBlock& block) {
  return CellBlock{std::max(block.firstRow, 0), std::max(block.firstColumn, 0),
                   std::min(block.lastRow, grid.rowCount() - 1), std::min(block.lastColumn, kSheetColumns - 1)};
}

}  // namespace

std::string blockText(const SheetGrid& grid, const CellBlock& block) {
  const CellBlock b = clipped(grid, block);
  std::string text;
  if (b.empty()) return text;
  size_t size = 0;
  for (int row = b.firstRow; row <= b.lastRow; ++row) {
    for (int column = b.firstColumn; column <= b.lastColumn; ++column) size += grid.cell(row, column).size() + 1;
  }
  text.reserve(size);
  for (int row = b.firstRow; row <= b.lastRow; ++row) {
    if (row != b.firstRow) text += '\r';
    for (int column = b.firstColumn; column <= b.lastColumn; ++column) {
      if (column != b.firstColumn) text += '\t';
      text += grid.cell(row, column);
    }
  }
  return text;
}

CellBlock allUnitsBlock(const SheetGrid& grid) { return CellBlock{0, 0, grid.rowCount() - 1, kSheetFieldColumns - 1}; }

void readBlockText(SheetGrid& grid, const CellBlock& block, std::string_view text) {
  const CellBlock b = clipped(grid, block);
  if (b.empty()) return;
  const char rowSeparator = text.find('\r') != std::string_view::npos ? '\r' : '\n';
  int row = b.firstRow;
  size_t rowStart = 0;
  while (row <= b.lastRow && rowStart < text.size()) {
    size_t rowEnd = text.find(rowSeparator, rowStart);
    if (rowEnd == std::string_view::npos) rowEnd = text.size();
    std::string_view line = text.substr(rowStart, rowEnd - rowStart);
    int column = b.firstColumn;
    size_t cellStart = 0;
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
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (!io::utf8ToCp1252(text.substr(i, length))) return at;
    i += length;
  }
  return std::nullopt;
}

void pasteAllText(SheetGrid& grid, std::string_view text) {
  readBlockText(grid, CellBlock{0, 0, grid.rowCount() - 1, kSheetColumns - 1}, text);
  for (int row = 0; row < grid.rowCount(); ++row) {
    std::string& cell = grid.cellForEdit(row, 0);
    cell.erase(std::remove(cell.begin(), cell.end(), '\n'), cell.end());
  }
}

}  // namespace zr4
