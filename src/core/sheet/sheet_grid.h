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
  // A grid whose row r shows unit records[r] named names[r] (the same number of each, at most
  // kSheetMaxRows). Its cell texts are made from the records when they are asked for, so that a grid of
  // 5000 units costs a copy of the records, not 335,000 texts.
  SheetGrid(std::vector<UnitRecord> records, std::vector<std::string> names);

  int rowCount() const { return rows_; }
  std::string cell(int row, int column) const;
  void setCell(int row, int column, std::string text);
  std::string& cellForEdit(int row, int column);
  // Rows added are empty; rows beyond the new count are dropped. 0..kSheetMaxRows.
  void setRowCount(int rows);

  // Same rows and the same text in every cell.
  bool operator==(const SheetGrid& other) const;

 private:
  static size_t index(int row, int column) {
    return static_cast<size_t>(row) * kSheetColumns + static_cast<size_t>(column);
  }
  // Gives every cell a place of its own (once): cells not yet set keep showing their unit's text.
  void makeCellsOwn();
  // The units rows 0..records_.size()-1 came from; a cell not set since shows its unit's text.
  std::vector<UnitRecord> records_;
  std::vector<std::string> names_;
  // Empty until the first cell is set; then one text per cell, and set_ says which of them are the
  // cell's own text.
  std::vector<std::string> cells_;
  std::vector<char> set_;
  int rows_ = 0;
};

// The cell text of one field column of a unit: numbers in plain decimal, the name as it stands, the icon
// name's six characters with each NUL shown as a blank.
std::string recordCellText(const UnitRecord& record, const std::string& name, int column);

// A grid of the document's units 0..count-1, columns 64..66 empty. The document is not changed.
SheetGrid gridFromDocument(const Document& document);

}  // namespace zr4
