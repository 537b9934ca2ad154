#include "model/field_changes.h"

#include "util/text.h"

namespace zr4 {

std::string plainCellText(const FieldInfo& field, const UnitRecord& record, const std::string& name) {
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
  if (field.kind == FieldKind::Number) return plainCellText(field, record, name);
  std::string out;
  appendCsvQuoted(out, plainCellText(field, record, name));
  return out;
}

std::vector<FieldChange> fieldChanges(const UnitRecord& before, const std::string& beforeName, const UnitRecord& after,
                                      const std::string& afterName) {
  std::vector<FieldChange> changes;
  const auto& fields = recordFields();
  for (int column = 0; column < kFieldCount; ++column) {
    const FieldInfo& field = fields[static_cast<size_t>(column)];
    bool differs = false;
    switch (field.kind) {
      case FieldKind::Number:
        differs = field.get(before) != field.get(after);
        break;
      case FieldKind::Name:
        differs = beforeName != afterName;
        break;
      case FieldKind::IconName:
        differs = before.icon_name != after.icon_name;
        break;
    }
    if (differs) {
      changes.push_back({column, plainCellText(field, before, beforeName), plainCellText(field, after, afterName)});
    }
  }
  return changes;
}

std::string fieldChangeLine(int unit, const FieldChange& change) {
  return "unit " + std::to_string(unit) + " " + std::string(recordFields()[static_cast<size_t>(change.column)].name) +
         ": " + change.before + " -> " + change.after;
}

}  // namespace zr4
