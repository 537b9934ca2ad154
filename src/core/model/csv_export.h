#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"
#include "util/result.h"

namespace zr4 {

inline constexpr const char* kCsvFileName = "equip97.csv";

// The comma-separated export: a header of the 64 column names, then one line per unit in unit-number
// order whatever the list's order, each ended by CR LF. Text fields are quoted (a double quote inside is
// doubled); an icon name's NULs are written as blanks.
std::string csvText(const Document& document);
// The same text handed to `write` piece by piece, in order; a `write` that returns false stops it.
void writeCsvText(const Document& document, const std::function<bool(std::string_view)>& write);

// The export's format for some units and some columns: a header of the columns' names, then one line per
// unit in the order given, each ended by CR LF. Columns are numbers of the export's 64 columns.
std::string csvText(const Document& document, const std::vector<int>& units, const std::vector<int>& columns);
// Columns named in a comma-separated list ("Name,hard_attack,icon_name"), without regard to case; the
// error names the unknown column and lists those that exist.
Result<std::vector<int>> csvColumns(std::string_view commaList);

// Writes csvText() to `path` safely (the old file stays until the new one is complete). The list order is
// the caller's: the window puts its list back into unit order (restoreUnitOrder) as the export does.
Status exportCsv(const Document& document, const std::string& path);

// "The equipment file is saved as:" immediately followed by the path.
std::string csvSavedMessage(const std::string& path);

}  // namespace zr4
