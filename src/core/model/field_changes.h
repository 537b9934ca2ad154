#pragma once

#include <string>
#include <vector>

#include "model/record_fields.h"
#include "model/unit_record.h"

namespace zr4 {

// A cell of the export as the CSV export writes it: numbers bare, the name and the icon name in double
// quotes with quotes doubled, the icon name's NULs as blanks.
std::string csvCellText(const FieldInfo& field, const UnitRecord& record, const std::string& name);
// The same value without quotes, for messages and listings meant for people.
std::string plainCellText(const FieldInfo& field, const UnitRecord& record, const std::string& name);

// One column of a unit that differs between two states: the column number in the export's order and
// both values as plainCellText() gives them.
struct FieldChange {
  int column = 0;
  std::string before;
  std::string after;
};

// Whether a column holds the same value in two units as a save writes them: the Index never differs (a save
// writes each unit's number), icon names compare without padding (NUL or blank) and letter case.
bool sameSavedValue(const FieldInfo& field, const UnitRecord& a, const std::string& nameA, const UnitRecord& b,
                         const std::string& nameB);
// Every column the same so.
bool sameSavedUnit(const UnitRecord& a, const std::string& nameA, const UnitRecord& b, const std::string& nameB);

// The columns that differ as sameSavedValue() compares them, in the export's column order.
std::vector<FieldChange> fieldChanges(const UnitRecord& before, const std::string& beforeName, const UnitRecord& after,
                                      const std::string& afterName);

// "unit N FIELD: OLD -> NEW", the line that the batch commands print for one changed field.
std::string fieldChangeLine(int unit, const FieldChange& change);

}  // namespace zr4
