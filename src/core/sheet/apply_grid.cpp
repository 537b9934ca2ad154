#include "sheet/apply_grid.h"

#include <string>
#include <vector>

#include "model/record_fields.h"
#include "model/unit_operations.h"
#include "sheet/cell_number.h"
#include "util/text.h"

namespace zr4 {

namespace {

// A refused value is named as the user typed it (255.5, not the 256 it rounds to), shortened when long.
std::string shownValue(const std::string& cell) {
  constexpr size_t kShown = 40;
  std::string text = trimWhitespace(cell);
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  return text;
}

GridRefusal outOfRange(int row, int column, const std::string& cell, const FieldInfo& field) {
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
  records.assign(static_cast<size_t>(rows), UnitRecord{});
  names.assign(static_cast<size_t>(rows), std::string());
  for (int row = 0; row < rows; ++row) {
    UnitRecord& record = records[static_cast<size_t>(row)];
    for (int column = 0; column < kSheetFieldColumns; ++column) {
      const FieldInfo& field = fields[static_cast<size_t>(column)];
      const std::string& cell = grid.cell(row, column);
      switch (field.kind) {
        case FieldKind::Name:
          names[static_cast<size_t>(row)] = cellUnitName(cell);
          break;
        case FieldKind::IconName:
          record.icon_name = cellIconName(cell);
          break;
        case FieldKind::Number: {
          const double value = cellNumber(cell);
          if (!(value >= field.minValue() && value <= field.maxValue())) return outOfRange(row, column, cell, field);
          field.set(record, static_cast<int>(value));
          break;
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<GridRefusal> checkGrid(const SheetGrid& grid) {
  std::vector<UnitRecord> records;
  std::vector<std::string> names;
  return readUnits(grid, records, names);
}

Status applyGrid(Document& document, const SheetGrid& grid) {
  const int rows = grid.rowCount();
  if (rows == 0) return Status::success();
  std::vector<UnitRecord> records;
  std::vector<std::string> names;
  if (auto refusal = readUnits(grid, records, names)) return Error{refusal->message};

  for (int unit = 0; unit < rows; ++unit) {
    document.recordForEdit(unit) = records[static_cast<size_t>(unit)];
    document.setName(unit, std::move(names[static_cast<size_t>(unit)]));
  }
  document.clearBareRows();
  document.setUnitCount(rows);
  document.setCurrentUnit(rows - 1);
  document.setChanged(true);
  countUsedIcons(document);
  document.notifyListReset();
  return Status::success();
}

}  // namespace zr4
