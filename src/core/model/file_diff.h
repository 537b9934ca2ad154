#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/change_set.h"
#include "model/document.h"
#include "model/record_fields.h"
#include "util/result.h"

namespace zr4 {

// The column of a difference row that stands for a whole unit that only one of the two files has.
inline constexpr int kWholeUnit = -1;

// One field of one unit that differs between two files A and B, or (column kWholeUnit) a unit that only one
// of them has. Units are matched by unit number, since scenarios refer to units by number.
struct DiffRow {
  int unit = 0;
  int column = kWholeUnit;  // the export's column number, or kWholeUnit
  std::string a;            // plainCellText() in A; for a whole unit, its name, empty on the side that lacks it
  std::string b;
};

struct FileDiff {
  int countA = 0;
  int countB = 0;
  // In unit order and, within a unit, in the export's column order. A different unit count shows only
  // as the whole-unit rows of the units past the smaller count.
  std::vector<DiffRow> rows;
  bool identical() const { return rows.empty(); }
};

// Which rows a compare list shows: units in a range, and one column (kWholeUnit for the whole-unit rows)
// or all.
struct DiffFilter {
  int firstUnit = 0;
  int lastUnit = Document::kMaxUnits;
  std::optional<int> column;
  bool matches(const DiffRow& row) const {
    return row.unit >= firstUnit && row.unit <= lastUnit && (!column || *column == row.column);
  }
};
// Reads the unit part of a filter as typed: empty for every unit, "12" for one unit, "10-20" for a range.
// Refused with a message naming the text when it is none of these.
Result<DiffFilter> unitFilter(const std::string& text);

// The field-level difference of two documents: for each unit both have, its name and every record field
// that a save would write differently (not a stale Index, not icon name padding); every unit only one has.
// Only the units below each count are compared.
FileDiff diffDocuments(const Document& a, const Document& b);

// The export's name of a row's column ("soft_attack", "Name", ...), or "(unit)" for a whole unit.
std::string diffFieldName(const DiffRow& row);

// "Index,Field,A,B" and one line per row, values as the comma-separated export writes them (text quoted
// with quotes doubled, numbers bare); a whole-unit row has the quoted name on its side and nothing on the
// other. Lines end in CR LF, as in the export.
std::string diffCsvText(const Document& a, const Document& b, const FileDiff& diff);

// For people, one line each ending in LF: `unit 12 "Name": soft_attack 8 -> 10`, `unit 40 "Name": only in B`,
// and first `unit count: 40 -> 41` when the counts differ.
std::string diffReadableText(const FileDiff& diff, const Document& a, const Document& b);

// True when a column holds the same value in both units as a save writes them (sameSavedValue()): a stale
// Index and icon name padding are no difference.
bool sameFieldValue(const FieldInfo& field, const UnitRecord& a, const std::string& nameA, const UnitRecord& b,
                    const std::string& nameB);
// Copies one column's value from one unit to another.
void copyFieldValue(const FieldInfo& field, const UnitRecord& from, const std::string& fromName, UnitRecord& to,
                    std::string& toName);

// The change that gives `current` the other file's values of the picked rows (rows of
// diffDocuments(current, other)). A unit only the other file has is added, with the other file's units
// below it that the current one lacks (the count leaves no gap); a unit only the current file has is
// dropped, with every unit after it. Refused when a row no longer matches the two documents.
Result<ChangeSet> takeOtherValues(const Document& current, const Document& other, const std::vector<DiffRow>& picked);

}  // namespace zr4
