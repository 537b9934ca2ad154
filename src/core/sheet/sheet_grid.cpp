/*
 * Holds the spreadsheet view of the units as text cells that are made from unit records and names
 * only when they are read. A grid starts with just the records and names, and cell() turns a field
 * column into text through recordFields(). The first setCell or cellForEdit allocates one string
 * and one flag per cell. From then on a flagged cell shows its own text, and the others still show
 * their unit's text. setRowCount keeps records, names and the owned cells in step, and equality
 * compares what every cell shows.
 */
#include "sheet/sheet_grid.h"

#include <cassert>
#include <charconv>

#include "model/record_fields.h"
#include "util/text.h"

namespace zr4 {

namespace {

// One header per field column, in column order, so sheetHeader(c) is kHeaders[c]; the array's size
// ties it to kSheetFieldColumns.
constexpr std::array<std::string_view, kSheetFieldColumns> kHeaders = {"#",
                                                                       "Name",
                                                                       "Class",
                                                                       "SA",
                                                                       "HA",
                                                                       "AA",
                                                                       "NA",
                                                                       "GD",
                                                                       "AD",
                                                                       "CD",
                                                                       "Target Type",
                                                                       "Initiative",
                                                                       "Range",
                                                                       "Spot. Range",
                                                                       "Ranged Def.Mod",
                                                                       "Move Mode",
                                                                       "Move Method",
                                                                       "Movement",
                                                                       "Fuel",
                                                                       "Ammo",
                                                                       "unknown1",
                                                                       "Prestige Cost",
                                                                       "nn_prestige",
                                                                       "unknown2",
                                                                       "Month Expired",
                                                                       "Month Avail",
                                                                       "Year Avail",
                                                                       "Year Expired",
                                                                       "Non Org.Transp",
                                                                       "Country(1)",
                                                                       "Country(2)",
                                                                       "Country(3)",
                                                                       "Country(4)",
                                                                       "unit_special(1)",
                                                                       "unit_special(2)",
                                                                       "unknown4",
                                                                       "unknown5",
                                                                       "Bomb Size",
                                                                       "Icon Name",
                                                                       "Attack Sound",
                                                                       "Move Sound",
                                                                       "Death Sound",
                                                                       "unknown6(0)",
                                                                       "unknown6(1)",
                                                                       "unknown6(2)",
                                                                       "unknown6(3)",
                                                                       "unknown6(4)",
                                                                       "unknown6(5)",
                                                                       "unknown6(6)",
                                                                       "unknown6(7)",
                                                                       "unknown6(8)",
                                                                       "unknown6(9)",
                                                                       "unknown6(10)",
                                                                       "unknown6(11)",
                                                                       "unknown6(12)",
                                                                       "unknown6(13)",
                                                                       "unknown6(14)",
                                                                       "unknown6(15)",
                                                                       "unknown6(16)",
                                                                       "unknown6(17)",
                                                                       "unknown6(18)",
                                                                       "unknown6(19)",
                                                                       "unknown6(20)",
                                                                       "unknown6(21)"};

// Plain decimal, without the leading blank that numberText adds. Twelve bytes hold any 32-bit int,
// the longest being the 11 characters of -2147483648, so to_chars cannot run out of room.
std::string decimal(int value) {
  char buffer[12];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::string_view sheetHeader(int column) {
  if (column < 0 || column >= kSheetFieldColumns) return {};
  return kHeaders[static_cast<size_t>(column)];
}

// rows_ is read from records_ after it has been moved in. This works because members are
// initialised in declaration order, and records_ is declared before rows_.
SheetGrid::SheetGrid(std::vector<UnitRecord> records, std::vector<std::string> names)
    : records_(std::move(records)), names_(std::move(names)), rows_(static_cast<int>(records_.size())) {
  assert(records_.size() == names_.size() && rows_ <= kSheetMaxRows);
}

// Finds a cell's text in three steps: its own text if set, else its unit's text for a field column
// of a row that still has a unit, else empty. Rows added beyond the records, and columns 64..66,
// therefore read empty until set.
std::string SheetGrid::cell(int row, int column) const {
  assert(row >= 0 && row < rows_ && column >= 0 && column < kSheetColumns);
  const size_t i = index(row, column);
  // An empty set_ means no cell was ever set, so a grid that is only read never touches the owned
  // vectors.
  if (!set_.empty() && set_[i]) return cells_[i];
  if (static_cast<size_t>(row) < records_.size() && column < kSheetFieldColumns) {
    return recordCellText(records_[static_cast<size_t>(row)], names_[static_cast<size_t>(row)], column);
  }
  return {};
}

// Allocates only once: afterwards set_ is non-empty, and the early return keeps the texts already
// stored. setCell and cellForEdit require row < rows_, so they never reach this with rows_ == 0.
void SheetGrid::makeCellsOwn() {
  if (!set_.empty() || rows_ == 0) return;
  // Row after row, 67 cells per row, all empty and unflagged until set.
  cells_.resize(static_cast<size_t>(rows_) * kSheetColumns);
  set_.assign(cells_.size(), 0);
}

void SheetGrid::setCell(int row, int column, std::string text) {
  assert(row >= 0 && row < rows_ && column >= 0 && column < kSheetColumns);
  makeCellsOwn();
  const size_t i = index(row, column);
  cells_[i] = std::move(text);
  set_[i] = 1;
}

// Returns the cell's own text for editing in place, first copying the shown unit text into it so
// the edit starts from what was displayed. The reference points into cells_, so a later resize of
// cells_ by setRowCount can invalidate it.
std::string& SheetGrid::cellForEdit(int row, int column) {
  assert(row >= 0 && row < rows_ && column >= 0 && column < kSheetColumns);
  makeCellsOwn();
  const size_t i = index(row, column);
  if (!set_[i]) {
    // cell() must run while set_[i] is still 0; flagging first would make it return the
    // still-empty own text instead of the unit's text.
    cells_[i] = cell(row, column);
    set_[i] = 1;
  }
  return cells_[i];
}

// Growing only raises rows_ and, once cells are owned, appends unflagged cells. records_ is never
// extended, so the new rows have no unit and show empty cells.
void SheetGrid::setRowCount(int rows) {
  assert(rows >= 0 && rows <= kSheetMaxRows);
  rows_ = rows;
  // Rows dropped lose their units, so that rows added later start empty.
  if (records_.size() > static_cast<size_t>(rows)) {
    records_.resize(static_cast<size_t>(rows));
    names_.resize(static_cast<size_t>(rows));
  }
  if (!set_.empty()) {
    // Because cells are stored row after row, resizing cuts or appends whole rows and leaves the
    // remaining rows' texts at their indexes. Going from 3 rows to 2 drops indexes 134..200.
    cells_.resize(static_cast<size_t>(rows) * kSheetColumns);
    set_.resize(cells_.size(), 0);
  }
}

// Compares shown text, not storage: a cell set to exactly its unit's text equals the same cell
// left unset. This builds every one of the rows × 67 texts on both sides.
bool SheetGrid::operator==(const SheetGrid& other) const {
  if (rows_ != other.rows_) return false;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < kSheetColumns; ++column) {
      if (cell(row, column) != other.cell(row, column)) return false;
    }
  }
  return true;
}

// column indexes the recordFields() table directly, so it must be a field column 0..63; the
// field's kind picks how its value becomes text.
std::string recordCellText(const UnitRecord& record, const std::string& name, int column) {
  const FieldInfo& field = recordFields()[static_cast<size_t>(column)];
  switch (field.kind) {
    case FieldKind::Name:
      return name;
    case FieldKind::IconName:
      // The raw icon name can hold NULs, since cellIconName stores each blank as a NUL; they are
      // shown as blanks again.
      return nulsToBlanks(record.iconNameRaw());
    case FieldKind::Number:
      break;
  }
  // Number fields leave the switch and are printed from the field's getter, so -3 reads "-3" and
  // 120 reads "120".
  return decimal(field.get(record));
}

// Copies each unit's record and name in unit order, so grid row r is unit r; the grid keeps these
// copies and no link to the document.
SheetGrid gridFromDocument(const Document& document) {
  const int count = document.unitCount();
  std::vector<UnitRecord> records(static_cast<size_t>(count));
  std::vector<std::string> names(static_cast<size_t>(count));
  for (int unit = 0; unit < count; ++unit) {
    records[static_cast<size_t>(unit)] = document.record(unit);
    names[static_cast<size_t>(unit)] = document.name(unit);
  }
  return SheetGrid(std::move(records), std::move(names));
}

}  // namespace zr4
