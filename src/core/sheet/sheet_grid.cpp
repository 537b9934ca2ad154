#include "sheet/sheet_grid.h"

#include <cassert>
#include <charconv>

#include "model/record_fields.h"
#include "util/text.h"

namespace zr4 {

namespace {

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

void SheetGrid::setRowCount(int rows) {
  assert(rows >= 0 && rows <= kSheetMaxRows);
  rows_ = rows;
  cells_.resize(static_cast<size_t>(rows) * kSheetColumns);
}

std::string unitCellText(const Document& document, int unit, int column) {
  const FieldInfo& field = recordFields()[static_cast<size_t>(column)];
  const UnitRecord& record = document.record(unit);
  switch (field.kind) {
    case FieldKind::Name:
      return document.name(unit);
    case FieldKind::IconName:
      return nulsToBlanks(record.iconNameRaw());
    case FieldKind::Number:
      break;
  }
  return decimal(field.get(record));
}

SheetGrid gridFromDocument(const Document& document) {
  SheetGrid grid(document.unitCount());
  for (int unit = 0; unit < grid.rowCount(); ++unit) {
    for (int column = 0; column < kSheetFieldColumns; ++column) {
      grid.setCell(unit, column, unitCellText(document, unit, column));
    }
  }
  return grid;
}

}  // namespace zr4
