/*
 * Turns the spreadsheet grid back into unit records and names, and guards pastes against names too
 * long to store. readUnits walks every row and field column in recordFields order, converting each
 * cell by its field kind and stopping at the first refusal. checkGrid runs it only for that
 * refusal; applyGrid runs it into local vectors before writing anything, so a refused grid leaves
 * the document untouched. The paste functions fill a copy of the grid and move it into place only
 * when every checked name fits.
 */
#include "sheet/apply_grid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/record_fields.h"
#include "model/unit_name.h"
#include "model/unit_operations.h"
#include "sheet/block_text.h"
#include "sheet/cell_number.h"
#include "util/text.h"

namespace zr4 {

namespace {

// A refused value is named as the user typed it (255.5, not the 256 it rounds to), shortened when long.
std::string shownValue(const std::string& cell) {
  // Example: a 50-character cell is shown as its first 40 characters followed by "...".
  constexpr size_t kShown = 40;
  std::string text = trimWhitespace(cell);
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  return text;
}

GridRefusal outOfRange(int row, int column, const std::string& cell, const FieldInfo& field) {
  // Rows are shown counted from 1, so grid row 0 is "Row 1".
  return GridRefusal{row, column,
                     "Row " + std::to_string(row + 1) + ", column \"" + std::string(sheetHeader(column)) +
                         "\": the value " + shownValue(cell) + " lies outside the range " +
                         std::to_string(field.minValue()) + " to " + std::to_string(field.maxValue()) +
                         ". Nothing was stored; please correct the cell."};
}

// Reads every row into records and names, or stops at the first cell that cannot be stored.
std::optional<GridRefusal> readUnits(const SheetGrid& grid, std::vector<UnitRecord>& records,
                                     std::vector<std::string>& names) {
  const auto& fields = recordFields();
  const int rows = grid.rowCount();
  // Each row's record starts from a default UnitRecord, not from the document's current record.
  records.assign(static_cast<size_t>(rows), UnitRecord{});
  names.assign(static_cast<size_t>(rows), std::string());
  for (int row = 0; row < rows; ++row) {
    UnitRecord& record = records[static_cast<size_t>(row)];
    for (int column = 0; column < kSheetFieldColumns; ++column) {
      const FieldInfo& field = fields[static_cast<size_t>(column)];
      const std::string& cell = grid.cell(row, column);
      switch (field.kind) {
        case FieldKind::Name:
          // The name is stored before its length is checked; on a refusal the caller drops both
          // vectors.
          names[static_cast<size_t>(row)] = cellUnitName(cell);
          if (auto refusal = nameCellRefusal(row, cell)) return refusal;
          break;
        case FieldKind::IconName:
          record.icon_name = cellIconName(cell);
          break;
        case FieldKind::Number: {
          const double value = cellNumber(cell);
          // Example: "255.5" rounds half to even to 256, outside 0..255 for a byte, so the message
          // quotes 255.5. An infinite value from an overflowing cell fails the upper test.
          if (!(value >= field.minValue() && value <= field.maxValue())) return outOfRange(row, column, cell, field);
          // The value is whole and inside the field's range here, so the cast to int is exact.
          field.set(record, static_cast<int>(value));
          break;
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<GridRefusal> nameRefusal(int row, const std::string& cell, const char* consequence) {
  // The length is judged on the name as it would be stored, after cellUnitName turns line breaks
  // into spaces and trims blanks.
  auto refusal = nameLengthRefusal(row, cellUnitName(cell));
  if (!refusal) return std::nullopt;
  return GridRefusal{row, kColumnName,
                     "Row " + std::to_string(row + 1) + ", column \"" + std::string(sheetHeader(kColumnName)) +
                         "\": " + *refusal + " " + consequence};
}

// The first too long name among the grid's rows first..last, for a paste.
std::optional<GridRefusal> checkPastedNames(const SheetGrid& grid, int first, int last) {
  // The range is clamped to the grid, so a block reaching past the last row checks only rows that
  // exist.
  for (int row = std::max(first, 0); row <= last && row < grid.rowCount(); ++row) {
    if (auto refusal = nameRefusal(row, grid.cell(row, kColumnName), "Nothing was pasted.")) return refusal;
  }
  return std::nullopt;
}

}  // namespace

std::optional<GridRefusal> nameCellRefusal(int row, const std::string& cell) {
  return nameRefusal(row, cell, "Nothing was stored; please correct the cell.");
}

std::optional<GridRefusal> pasteAllChecked(SheetGrid& grid, std::string_view text) {
  // The paste goes into a copy, so a refusal leaves the caller's grid exactly as it was.
  SheetGrid pasted = grid;
  pasteAllText(pasted, text);
  // Every row is checked, not only pasted ones, because Paste All writes into every row.
  if (auto refusal = checkPastedNames(pasted, 0, pasted.rowCount() - 1)) return refusal;
  grid = std::move(pasted);
  return std::nullopt;
}

std::optional<GridRefusal> pasteBlockChecked(SheetGrid& grid, const CellBlock& block, std::string_view text) {
  // A block that leaves out the name column cannot change a name, so it is pasted straight into
  // the grid without a copy or a check.
  if (block.firstColumn > kColumnName || block.lastColumn < kColumnName) {
    readBlockText(grid, block, text);
    return std::nullopt;
  }
  SheetGrid pasted = grid;
  readBlockText(pasted, block, text);
  if (auto refusal = checkPastedNames(pasted, block.firstRow, block.lastRow)) return refusal;
  grid = std::move(pasted);
  return std::nullopt;
}

std::optional<GridRefusal> checkGrid(const SheetGrid& grid) {
  std::vector<UnitRecord> records;
  std::vector<std::string> names;
  return readUnits(grid, records, names);
}

Status applyGrid(Document& document, const SheetGrid& grid) {
  const int rows = grid.rowCount();
  // An empty grid returns before anything is read, leaving the unit count and changed flag alone.
  if (rows == 0) return Status::success();
  std::vector<UnitRecord> records;
  std::vector<std::string> names;
  if (auto refusal = readUnits(grid, records, names)) return Error{refusal->message};

  // Writing begins only after readUnits accepted every cell, so no refusal can leave the document
  // half updated.
  for (int unit = 0; unit < rows; ++unit) {
    document.recordForEdit(unit) = records[static_cast<size_t>(unit)];
    document.setName(unit, std::move(names[static_cast<size_t>(unit)]));
  }
  document.clearBareRows();
  document.setUnitCount(rows);
  // rows is at least 1 here, so the current unit index is never negative.
  document.setCurrentUnit(rows - 1);
  document.setChanged(true);
  // Icons are counted after all records are replaced, and observers hear of the reset last, once
  // the document is complete.
  countUsedIcons(document);
  document.notifyListReset();
  return Status::success();
}

}  // namespace zr4
