#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"

namespace zr4 {

// The spreadsheet grid as plain data: one row per unit (row r holds unit r), 67 columns of cell text.
// Columns 0..63 are the field columns of the record field table; 64..66 take pasted text but carry no
// field. Cells hold bytes of the game's code page, like the document's names.
inline constexpr int kSheetColumns = 67;
inline constexpr int kSheetFieldColumns = 64;
// A grid never holds more rows than the document has unit slots in use.
inline constexpr int kSheetMaxRows = Document::kMaxUnits;

// The header text of a field column 0..63 (empty for 64..66).
std::string_view sheetHeader(int column);

class SheetGrid {
 public:
  SheetGrid() = default;
  explicit SheetGrid(int rows) { setRowCount(rows); }

  int rowCount() const { return rows_; }
  const std::string& cell(int row, int column) const { return cells_[index(row, column)]; }
  void setCell(int row, int column, std::string text) { cells_[index(row, column)] = std::move(text); }
  std::string& cellForEdit(int row, int column) { return cells_[index(row, column)]; }
  // Rows added are empty; rows beyond the new count are dropped. 0..kSheetMaxRows.
  void setRowCount(int rows);

  bool operator==(const SheetGrid&) const = default;

 private:
  static size_t index(int row, int column) {
    return static_cast<size_t>(row) * kSheetColumns + static_cast<size_t>(column);
  }
  std::vector<std::string> cells_;
  int rows_ = 0;
};

// The cell text of one field column of a unit: numbers in plain decimal, the name as it stands, the icon
// name's six characters with each NUL shown as a blank.
std::string unitCellText(const Document& document, int unit, int column);

// A grid of the document's units 0..count-1, columns 64..66 empty. The document is not changed.
SheetGrid gridFromDocument(const Document& document);

}  // namespace zr4
