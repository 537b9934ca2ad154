/*
 * Turns unit fields into text and compares units as a save would see them. plainCellText renders
 * one field, and csvCellText quotes non-numeric cells for CSV. sameSavedValue compares one field,
 * and sameSavedUnit applies it to every field after a fast whole-record check. fieldChanges pairs
 * before and after text for each column that differs, and fieldChangeLine formats one such change.
 */
#include "model/field_changes.h"

#include "util/text.h"

namespace zr4 {

std::string plainCellText(const FieldInfo& field, const UnitRecord& record, const std::string& name) {
  // Numbers in decimal, the name as passed in, and the icon name's raw bytes with NULs shown as
  // blanks. A kind not listed gives empty text.
  switch (field.kind) {
    case FieldKind::Number:
      return std::to_string(field.get(record));
    case FieldKind::Name:
      return name;
    case FieldKind::IconName:
      return nulsToBlanks(record.iconNameRaw());
  }
  return {};
}

std::string csvCellText(const FieldInfo& field, const UnitRecord& record, const std::string& name) {
  // Numbers go out bare; text cells are quoted by appendCsvQuoted.
  if (field.kind == FieldKind::Number) return plainCellText(field, record, name);
  std::string out;
  appendCsvQuoted(out, plainCellText(field, record, name));
  return out;
}

bool sameSavedValue(const FieldInfo& field, const UnitRecord& a, const std::string& nameA, const UnitRecord& b,
                    const std::string& nameB) {
  switch (field.kind) {
    case FieldKind::Number:
      // A save writes every unit's own number as its Index, whatever the record held.
      return fieldIdOf(field) == FieldId::Index || field.get(a) == field.get(b);
    case FieldKind::Name:
      return nameA == nameB;
    case FieldKind::IconName:
      // Compared through sameIconName rather than raw bytes.
      return sameIconName(a, b);
  }
  // A kind not listed counts as unchanged.
  return true;
}

bool sameSavedUnit(const UnitRecord& a, const std::string& nameA, const UnitRecord& b, const std::string& nameB) {
  // Fast path. Otherwise records that differ only in Index, or in icon bytes sameIconName treats
  // as equal, still count as the same.
  if (a == b && nameA == nameB) return true;
  for (const FieldInfo& field : recordFields()) {
    if (!sameSavedValue(field, a, nameA, b, nameB)) return false;
  }
  return true;
}

std::vector<FieldChange> fieldChanges(const UnitRecord& before, const std::string& beforeName, const UnitRecord& after,
                                      const std::string& afterName) {
  std::vector<FieldChange> changes;
  const auto& fields = recordFields();
  // The column is the field's position in recordFields(), which is also how fieldChangeLine finds
  // the field's name.
  for (int column = 0; column < kFieldCount; ++column) {
    const FieldInfo& field = fields[static_cast<size_t>(column)];
    if (!sameSavedValue(field, before, beforeName, after, afterName)) {
      changes.push_back({column, plainCellText(field, before, beforeName), plainCellText(field, after, afterName)});
    }
  }
  return changes;
}

std::string fieldChangeLine(int unit, const FieldChange& change) {
  // For unit 3 with before "10" and after "12", this gives "unit 3 " plus the field's name, then
  // ": 10 -> 12".
  return "unit " + std::to_string(unit) + " " + std::string(recordFields()[static_cast<size_t>(change.column)].name) +
         ": " + change.before + " -> " + change.after;
}

}  // namespace zr4
