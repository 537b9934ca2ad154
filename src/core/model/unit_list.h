#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/country_text.h"
#include "model/document.h"

namespace zr4 {

// The six columns of the unit list; column 3 is the hidden class-order column.
enum UnitListColumn {
  kListNumber = 0,
  kListName = 1,
  kListCountry = 2,
  kListClassOrder = 3,
  kListClassName = 4,
  kListAvailability = 5,
};
inline constexpr int kListColumnCount = 6;

inline constexpr std::array<std::string_view, kListColumnCount> kListHeaders = {"#", "Unit Name",  "Country",
                                                                                "",  "Unit Class", "Avail. Y / M"};
// Column widths in twips (15 twips = 1 pixel at 96 dpi); the class-order column is hidden.
inline constexpr std::array<int, kListColumnCount> kListWidthsTwips = {480, 2600, 2240, 0, 1980, 935};

// The longest country text a list cell shows: far more than any column shows, and it keeps drawing the
// list cheap whatever the game text holds. Sorting compares the whole text.
inline constexpr size_t kMaxListCellBytes = 4096;

// The text of one cell of `unit`'s row: the unit number, the name trimmed, the country text trimmed (at
// most kMaxListCellBytes), the class order, the class name (empty for a class without one), availability
// "yy / mm". A bare row (Document::bareRow) has only the number and the name.
std::string unitListCell(const Document& document, int unit, int column, const CountryNames& countries);
std::array<std::string, kListColumnCount> unitListRow(const Document& document, int unit,
                                                      const CountryNames& countries);

// Sorts the list by the selected column (right-click sort): "Unit Name" by name, country, class order,
// class name; "Country" by country and class order; "Unit Class" by class order and class name; "Avail."
// by class name and availability; each generic ascending (numbers as numbers when both cells read as
// numbers, numbers before other text, text without regard to case). "#" and any other column restore
// unit order, which alone re-enables the unit-changing commands. Notifies a list reset.
void sortUnitList(Document& document, int column, const CountryNames& countries);

// Puts the list back into unit-number order (saves and the export do this first).
void restoreUnitOrder(Document& document);

}  // namespace zr4
