#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/change_set.h"
#include "model/document.h"
#include "util/result.h"

namespace zr4 {

// The text encoding of an imported file. A UTF-8 byte-order mark at the start selects UTF-8 whatever is
// asked for.
enum class CsvEncoding { Cp1252, Utf8 };

// When no encoding is asked for: UTF-8 when the bytes start with a byte-order mark or hold characters
// beyond ASCII and are valid UTF-8 throughout (Windows-1252 text almost never is), else Windows-1252.
CsvEncoding likelyCsvEncoding(std::string_view bytes);

// What an import would change, worked out without touching the document.
struct CsvImport {
  ChangeSet changes;     // the new state of every unit the file changes or adds
  int rows = 0;          // unit rows read
  int changedUnits = 0;  // existing units with at least one changed field
  int addedUnits = 0;
  int changedFields = 0;  // in the existing units
};

// Reads the CSV export's format, or what a spreadsheet program writes from it, as changes to the
// document: comma- or tab-separated (decided by the header row), fields quoted or bare, CR LF, CR or LF.
// The header names the columns with the export's names, in any order and any subset, "Index" required;
// each row changes the unit its Index names as the export wrote it (a record's stale Index included: the
// export of the pair in unit order matches by place, other rows by the Index each record holds), and rows
// naming the unit count, count+1, ... add units. A changed value must lie in what the unit editor allows
// (the field table's range; icon names as iconNameValue() reads them). Any bad value refuses the whole file
// with a message naming `fileLabel`, the line, the column and the value. A field equal to the unit's
// current value (after the export's own conversions: name trimmed, icon names without padding or case)
// leaves the unit's stored bytes as they are.
Result<CsvImport> readCsvImport(const Document& document, std::string_view bytes, const std::string& fileLabel,
                                CsvEncoding encoding = CsvEncoding::Cp1252);

// Reads the file at `path` (refusing a file too big to be an export from its size, before reading it) and
// calls readCsvImport; without an encoding, likelyCsvEncoding() picks one, for the editor and the command
// line alike.
Result<CsvImport> readCsvImportFile(const Document& document, const std::string& path,
                                    std::optional<CsvEncoding> encoding);

// Applies an import as one step named "Import CSV".
Status applyCsvImport(Document& document, const CsvImport& import);

// One "unit N FIELD: OLD -> NEW" line per changed field, in unit order, against the document as it is
// before the import; an added unit is compared with an empty unit of its number and is introduced by a
// "unit N added" line.
std::vector<std::string> csvImportLines(const Document& document, const CsvImport& import);

// "N fields changed in M units; K units added." (or that nothing changes).
std::string csvImportSummary(const CsvImport& import);

}  // namespace zr4
