#include "model/batch_change.h"

#include <algorithm>
#include <charconv>

#include "model/field_changes.h"
#include "model/record_fields.h"
#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4 {

namespace {

using Kind = BatchField::Kind;

int columnOf(std::string_view name) {
  const auto& fields = recordFields();
  for (int column = 0; column < kFieldCount; ++column) {
    if (fields[static_cast<size_t>(column)].name == name) return column;
  }
  return -1;
}

std::vector<BatchField> makeFields() {
  struct Row {
    std::string_view name;
    std::string_view label;
    Kind kind;
    int low;
    int high;
  };
  static constexpr Row kRows[] = {
      {"soft_attack", "Soft attack", Kind::Number, 0, 255},
      {"hard_attack", "Hard attack", Kind::Number, 0, 255},
      {"air_attack", "Air attack", Kind::Number, 0, 255},
      {"naval_attack", "Naval attack", Kind::Number, 0, 255},
      {"ground_defence", "Ground defense", Kind::Number, 0, 255},
      {"air_defence", "Air defense", Kind::Number, 0, 255},
      {"close_defence", "Close combat", Kind::Number, 0, 255},
      {"ranged_def_mod", "Ranged def. mod.", Kind::Number, 0, 255},
      {"initiative", "Initiative", Kind::Number, 0, 255},
      {"gun_range", "Gun range", Kind::Number, 0, 255},
      {"spotting_range", "Spotting range", Kind::Number, 0, 255},
      {"movement", "Movement", Kind::Number, 0, 255},
      {"fuel", "Fuel", Kind::Number, 0, 255},
      {"ammo", "Ammo", Kind::Number, 0, 255},
      {"bomb_size", "Bomb size", Kind::Number, 0, 255},
      {"target_type", "Target type", Kind::List, 0, 3},
      // The record holds the cost in steps of 12 prestige points; a batch change works on the stored steps.
      {"prestige_cost", "Prestige Cost (in steps of 12)", Kind::Number, 0, 255},
      {"month_avail", "Unit Available: Month", Kind::Number, 1, 12},
      {"year_avail", "Unit Available: Year", Kind::Number, 0, 99},
      {"month_expired", "Unit Expired: Month", Kind::Number, 0, 12},
      {"year_expired", "Unit Expired: Year", Kind::Number, 0, 99},
      {"unknown1", "Byte 21", Kind::Number, 0, 255},
      {"unknown2", "Byte 25", Kind::Number, 0, 255},
      {"unknown4", "Byte 37", Kind::Number, 0, 255},
      {"unknown5", "Byte 38", Kind::Number, 0, 255},
      {"nn_prestige", "Byte 23-24", Kind::Number, 0, 32767},
      {"class", "Equipment Class", Kind::List, 0, static_cast<int>(kClassNames.size()) - 1},
      {"movement_method", "Movement Method", Kind::List, 0, static_cast<int>(kMovementMethods.size()) - 1},
      {"move_mode", "Move Mode", Kind::List, 0, static_cast<int>(kMoveModes.size()) - 1},
      {"non_org_transp", "Non Organic Transport", Kind::List, 0, static_cast<int>(kTransportKinds.size()) - 1},
      {"attack_sound", "Attack Sound", Kind::List, 0, 255},
      {"move_sound", "Move Sound", Kind::List, 0, 255},
      {"death_sound", "Death Sound", Kind::List, 0, 255},
      {"unit_special(1)", "Unit Special 1", Kind::Bits, 0, 255},
      {"unit_special(2)", "Unit Special 2", Kind::Bits, 0, 255},
      {"country", "Unit Country", Kind::Countries, 0, 31},
      {"icon_name", "Unit icon", Kind::Icon, 0, 0},
  };
  static constexpr std::string_view kUnknownLabels[22] = {
      "Byte 52", "Byte 53", "Byte 54", "Byte 55", "Byte 56", "Byte 57", "Byte 58", "Byte 59",
      "Byte 60", "Byte 61", "Byte 62", "Byte 63", "Byte 64", "Byte 65", "Byte 66", "Byte 67",
      "Byte 68", "Byte 69", "Byte 70", "Byte 71", "Byte 72", "Byte 73"};
  std::vector<BatchField> fields;
  for (const Row& row : kRows) {
    fields.push_back(
        {row.name, row.label, row.kind, row.name == "country" ? -1 : columnOf(row.name), row.low, row.high});
  }
  const int firstUnknown = columnOf("unknown6(0)");
  for (int k = 0; k < 22; ++k) {
    const int column = firstUnknown + k;
    fields.push_back(
        {recordFields()[static_cast<size_t>(column)].name, kUnknownLabels[k], Kind::Number, column, 0, 255});
  }
  return fields;
}

std::string fieldNameList() {
  std::string out;
  for (const BatchField& field : batchFields()) {
    if (field.name.starts_with("unknown6(") && field.name != "unknown6(0)") continue;
    if (!out.empty()) out += ", ";
    out += field.name;
    if (field.name == "unknown6(0)") out += " .. unknown6(21)";
  }
  return out;
}

// value x thousandths / 100000, the nearest whole number, halves to the even neighbour.
long long multiplyPercent(long long value, long long thousandths) {
  constexpr long long kDenominator = 100000;
  const long long product = value * thousandths;
  long long quotient = product / kDenominator;
  long long remainder = product % kDenominator;
  if (remainder < 0) {
    --quotient;
    remainder += kDenominator;
  }
  if (2 * remainder > kDenominator || (2 * remainder == kDenominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

std::string percentText(long long thousandths) {
  std::string text = std::to_string(thousandths / 1000);
  if (long long part = thousandths % 1000) {
    std::string digits = std::to_string(1000 + part).substr(1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text + "%";
}

std::string unitLabel(const Document& document, int unit) {
  return "Unit " + std::to_string(unit) + " \"" + trimBlanks(document.name(unit)) + "\"";
}

}  // namespace

const std::vector<BatchField>& batchFields() {
  static const std::vector<BatchField> kFields = makeFields();
  return kFields;
}

const BatchField* batchFieldFor(std::string_view name) {
  if (equalsNoCase(name, "icon")) name = "icon_name";
  for (const BatchField& field : batchFields()) {
    if (equalsNoCase(field.name, name)) return &field;
  }
  return nullptr;
}

std::vector<BatchOperation> batchOperations(const BatchField& field) {
  switch (field.kind) {
    case Kind::Number:
      return {BatchOperation::SetTo, BatchOperation::Add, BatchOperation::Subtract, BatchOperation::MultiplyPercent};
    case Kind::List:
    case Kind::Icon:
      return {BatchOperation::SetTo};
    case Kind::Bits:
      return {BatchOperation::SetBit, BatchOperation::ClearBit, BatchOperation::SetTo};
    case Kind::Countries:
      return {BatchOperation::SetBit, BatchOperation::ClearBit};
  }
  return {};
}

std::string_view batchOperationName(BatchOperation operation) {
  switch (operation) {
    case BatchOperation::SetTo:
      return "set to";
    case BatchOperation::Add:
      return "add";
    case BatchOperation::Subtract:
      return "subtract";
    case BatchOperation::MultiplyPercent:
      return "multiply by %";
    case BatchOperation::SetBit:
      return "set bit";
    case BatchOperation::ClearBit:
      return "clear bit";
  }
  return {};
}

Status checkBatchEdit(const BatchEdit& edit) {
  if (!edit.field) return Error{"No field is chosen."};
  const BatchField& field = *edit.field;
  const std::string name(field.name);
  const auto allowed = batchOperations(field);
  if (std::find(allowed.begin(), allowed.end(), edit.operation) == allowed.end()) {
    return Error{name + " cannot be changed by \"" + std::string(batchOperationName(edit.operation)) + "\"."};
  }
  if (edit.operation == BatchOperation::SetBit || edit.operation == BatchOperation::ClearBit) {
    if (field.kind == Kind::Countries && (edit.amount < 0 || edit.amount > 31)) {
      return Error{"Country numbers run from 0 to 31."};
    }
    if (field.kind == Kind::Bits && (edit.amount < 0 || edit.amount > 7)) {
      return Error{name + " has bits 1 to 8."};
    }
  }
  if (edit.operation == BatchOperation::MultiplyPercent && edit.percentThousandths < 0) {
    return Error{"The percentage cannot be negative."};
  }
  if (field.kind == Kind::Icon) {
    if (edit.icon.empty() || edit.icon.size() > 6) {
      return Error{"An icon name has 1 to 6 characters, not \"" + edit.icon + "\"."};
    }
    for (char c : edit.icon) {
      if (c <= ' ' || c > '~' || c == '"' || c == ',') {
        return Error{"An icon name holds letters, digits and signs without blanks, not \"" + edit.icon + "\"."};
      }
    }
  }
  return {};
}

Result<long long> parsePercent(std::string_view text) {
  std::string body = trimBlanks(text);
  if (!body.empty() && body.back() == '%') body.pop_back();
  const size_t point = body.find('.');
  const std::string whole = body.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : body.substr(point + 1);
  auto digitsOnly = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || whole.size() > 7 || fraction.size() > 3 || !digitsOnly(whole) || !digitsOnly(fraction)) {
    return Error{"\"" + std::string(text) + "\" is no percentage; write it like 110% or 12.5%"};
  }
  fraction.resize(3, '0');
  return std::stoll(whole) * 1000 + std::stoll(fraction);
}

Result<BatchEdit> parseAssignment(std::string_view text, const CountryNames* countries) {
  auto fail = [&](const std::string& reason) {
    return Error{"In the change \"" + std::string(text) + "\": " + reason + "."};
  };
  const size_t equal = text.find('=');
  if (equal == std::string_view::npos) return fail("no = in it; write FIELD=VALUE, FIELD+=N, FIELD-=N or FIELD*=P%");
  size_t fieldEnd = equal;
  char prefix = 0;
  if (equal > 0 && (text[equal - 1] == '+' || text[equal - 1] == '-' || text[equal - 1] == '*')) {
    prefix = text[equal - 1];
    fieldEnd = equal - 1;
  }
  const std::string name = trimBlanks(text.substr(0, fieldEnd));
  const std::string value = trimBlanks(text.substr(equal + 1));
  BatchEdit edit;
  edit.field = batchFieldFor(name);
  if (!edit.field) return fail("there is no field \"" + name + "\" to change. Fields: " + fieldNameList());
  if (value.empty()) return fail("a value must follow the =");
  const Kind kind = edit.field->kind;

  if (kind == Kind::Countries || (kind == Kind::Bits && prefix != 0)) {
    if (prefix != '+' && prefix != '-') {
      return fail(kind == Kind::Countries ? "use country+=COUNTRY to set a country and country-=COUNTRY to clear it"
                                          : "use += BIT to set and -= BIT to clear a bit (1 to 8)");
    }
    edit.operation = prefix == '+' ? BatchOperation::SetBit : BatchOperation::ClearBit;
    if (std::optional<long long> number = parseWholeNumber(value)) {
      edit.amount = kind == Kind::Bits ? *number - 1 : *number;
    } else if (kind == Kind::Countries) {
      if (!countries || !countryNamesLoaded(*countries)) {
        return fail("the country names of the game text are not available; give the country's number (0 to 31)");
      }
      edit.amount = countryByName(*countries, value);
      if (edit.amount < 0) return fail("no country of the game text is named \"" + value + "\"");
    } else {
      return fail("a bit is a number from 1 to 8");
    }
  } else if (kind == Kind::Icon) {
    if (prefix != 0) return fail("the icon name can only be set (=)");
    edit.operation = BatchOperation::SetTo;
    std::string icon = toLowerAscii(value);
    if (icon.size() > 4 && icon.ends_with(".shp")) icon.resize(icon.size() - 4);
    edit.icon = icon;
  } else if (prefix == '*') {
    edit.operation = BatchOperation::MultiplyPercent;
    if (value.back() != '%') return fail("write the percentage with its %, like " + name + "*=110%");
    Result<long long> percent = parsePercent(value);
    if (!percent) return fail(percent.error());
    edit.percentThousandths = *percent;
  } else {
    edit.operation = prefix == '+'   ? BatchOperation::Add
                     : prefix == '-' ? BatchOperation::Subtract
                                     : BatchOperation::SetTo;
    std::optional<long long> number = parseWholeNumber(value);
    if (!number && edit.field->name == "class" && prefix == 0) number = classByShortName(value);
    if (!number || *number < -1000000 || *number > 1000000) return fail("\"" + value + "\" is no whole number");
    if (*number < 0 && edit.field->name == "class") return fail("there is no class \"" + value + "\"");
    edit.amount = *number;
  }
  if (Status checked = checkBatchEdit(edit); !checked) return fail(checked.error());
  return edit;
}

Result<ChangeSet> batchChangeSet(const Document& document, const std::vector<int>& units,
                                 const std::vector<BatchEdit>& edits) {
  for (const BatchEdit& edit : edits) {
    if (Status checked = checkBatchEdit(edit); !checked) return Error{checked.error()};
  }
  std::vector<int> sorted = units;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

  ChangeSet changes{document.unitCount(), {}};
  for (int unit : sorted) {
    if (unit < 0 || unit >= document.unitCount()) {
      return Error{"Unit " + std::to_string(unit) + " does not exist; the file has " +
                   std::to_string(document.unitCount()) + " units."};
    }
    UnitRecord record = document.record(unit);
    for (const BatchEdit& edit : edits) {
      const BatchField& field = *edit.field;
      switch (field.kind) {
        case Kind::Countries:
          record.setCountry(static_cast<int>(edit.amount), edit.operation == BatchOperation::SetBit);
          continue;
        case Kind::Icon:
          record.setIconName(edit.icon, '\0');
          continue;
        default:
          break;
      }
      const FieldInfo& info = recordFields()[static_cast<size_t>(field.column)];
      const long long old = info.get(record);
      long long result = old;
      switch (edit.operation) {
        case BatchOperation::SetTo:
          result = edit.amount;
          break;
        case BatchOperation::Add:
          result = old + edit.amount;
          break;
        case BatchOperation::Subtract:
          result = old - edit.amount;
          break;
        case BatchOperation::MultiplyPercent:
          result = multiplyPercent(old, edit.percentThousandths);
          break;
        case BatchOperation::SetBit:
          result = old | (1LL << edit.amount);
          break;
        case BatchOperation::ClearBit:
          result = old & ~(1LL << edit.amount);
          break;
      }
      if (result < field.low || result > field.high) {
        std::string how;
        if (edit.operation == BatchOperation::MultiplyPercent)
          how = " (" + percentText(edit.percentThousandths) + " of " + std::to_string(old) + ")";
        return Error{unitLabel(document, unit) + ": " + std::string(field.name) + " would become " +
                     std::to_string(result) + how + ", outside " + std::to_string(field.low) + ".." +
                     std::to_string(field.high) + ". Nothing was changed."};
      }
      info.set(record, static_cast<int>(result));
    }
    if (!(record == document.record(unit))) changes.units.push_back({unit, record, document.name(unit)});
  }
  return changes;
}

std::vector<std::string> changeSetLines(const Document& document, const ChangeSet& changes) {
  std::vector<std::string> lines;
  for (const UnitChange& change : changes.units) {
    const bool existing = change.unit < document.unitCount();
    const UnitRecord& before = existing ? document.record(change.unit) : UnitRecord{};
    const std::string& beforeName = existing ? document.name(change.unit) : std::string();
    for (const FieldChange& field : fieldChanges(before, beforeName, change.record, change.name)) {
      lines.push_back(fieldChangeLine(change.unit, field));
    }
  }
  return lines;
}

Result<ChangeSet> changeUnits(Document& document, const std::vector<int>& units, const std::vector<BatchEdit>& edits,
                              const std::string& commandName) {
  Result<ChangeSet> changes = batchChangeSet(document, units, edits);
  if (!changes) return changes;
  if (Status applied = applyChangeSet(document, *changes, commandName); !applied) return Error{applied.error()};
  return changes;
}

}  // namespace zr4
