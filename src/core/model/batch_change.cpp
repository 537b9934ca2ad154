/*
 * Turns text changes such as "soft_attack+=3", "country-=5" or "fuel*=110%" into checked BatchEdit
 * values and applies them to chosen units. parseAssignment reads one change through the fixed
 * field list from batchFields() and ends by running checkBatchEdit on it. batchChangeSet then
 * computes every new unit record without touching the document and stops at the first out-of-range
 * result. changeUnits passes that set to applyChangeSet, and changeSetLines describes a set as one
 * line per changed field. Percentages are carried as thousandths of a percent throughout, so 100%
 * is 100000.
 */
#include "model/batch_change.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "model/field_changes.h"
#include "model/record_fields.h"
#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4 {

namespace {

using Kind = BatchField::Kind;

// Exact, case-sensitive match against the field table's names; -1 when no field has that name.
int columnOf(std::string_view name) {
  const auto& fields = recordFields();
  for (int column = 0; column < kFieldCount; ++column) {
    if (fields[static_cast<size_t>(column)].name == name) return column;
  }
  return -1;
}

// Every control other than List, Bits and Icon is treated as a plain number, so it gets the
// arithmetic operations.
Kind batchKind(FieldControl control) {
  switch (control) {
    case FieldControl::List:
      return Kind::List;
    case FieldControl::Bits:
      return Kind::Bits;
    case FieldControl::Icon:
      return Kind::Icon;
    default:
      return Kind::Number;
  }
}

// The fields in the unit editor's order; their facts come from the field table. "country" stands for the
// 32 country bits.
std::vector<BatchField> makeFields() {
  // These names must match the field table exactly. "country" is the one entry that has no column
  // of its own.
  static constexpr std::string_view kOrder[] = {
      "soft_attack", "hard_attack", "air_attack", "naval_attack", "ground_defence", "air_defence",
      "close_defence", "ranged_def_mod", "initiative", "gun_range", "spotting_range", "movement", "fuel", "ammo",
      "bomb_size", "target_type", "prestige_cost", "month_avail", "year_avail", "month_expired", "year_expired",
      "unknown1", "unknown2", "unknown4", "unknown5", "nn_prestige", "class", "movement_method", "move_mode",
      "non_org_transp", "attack_sound", "move_sound", "death_sound", "unit_special(1)", "unit_special(2)",
      "country", "icon_name"};
  std::vector<BatchField> fields;
  // Each added field must be one the table marks as settable by a batch; the assert catches an
  // order entry that is not.
  auto add = [&](int column) {
    const FieldInfo& info = recordFields()[static_cast<size_t>(column)];
    assert(info.batchSettable());
    fields.push_back({info.name, info.label, batchKind(info.control), column, info.low, info.high});
  };
  for (std::string_view name : kOrder) {
    if (name == "country") {
      // The country entry has column -1 and the range 0..31. batchChangeSet handles Countries
      // before it reads a column, so the -1 is never used as an index.
      fields.push_back({"country", fieldInfo(FieldId::Country1).label, Kind::Countries, -1, 0, 31});
    } else {
      add(columnOf(name));
    }
  }
  // The 22 unknown6 fields sit in consecutive table columns starting at Unknown6First.
  for (int k = 0; k < 22; ++k) add(static_cast<int>(FieldId::Unknown6First) + k);
  // The number of batch-settable table fields must equal this list less the country entry. A
  // settable field added to the table but not placed in the order trips this assert in debug
  // builds.
  assert(std::count_if(recordFields().begin(), recordFields().end(), [](const FieldInfo& f) {
           return f.batchSettable();
         }) == static_cast<std::ptrdiff_t>(fields.size()) - 1);
  return fields;
}

// Shortens the 22 unknown6 entries to "unknown6(0) .. unknown6(21)" so the list in the
// unknown-field message stays short.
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
  // A thousandths value of 110000 means 110%. Example: 17 × 110000 = 1870000 gives quotient 18 and
  // remainder 70000, which is more than half, so the result is 19. For 15 the remainder is exactly
  // 50000 and 16 is even, so the result stays 16.
  constexpr long long kDenominator = 100000;
  const long long product = value * thousandths;
  long long quotient = product / kDenominator;
  long long remainder = product % kDenominator;
  // C++ division truncates toward zero. This step turns the remainder non-negative so that
  // rounding works the same below zero: -150000 becomes -2 remainder 50000, a tie that stays at
  // the even -2.
  if (remainder < 0) {
    --quotient;
    remainder += kDenominator;
  }
  if (2 * remainder > kDenominator || (2 * remainder == kDenominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

// Example: 12500 gives "12", then 1500 → "500" → "5", so the text is "12.5%". A whole percentage
// such as 110000 gives "110%".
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

// The list is built on first use and kept for the program's life, so pointers to its entries stay
// valid.
const std::vector<BatchField>& batchFields() {
  static const std::vector<BatchField> kFields = makeFields();
  return kFields;
}

// Case-insensitive; "icon" is accepted as a short form of icon_name.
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

// Bit numbers here are zero-based: a Bits field takes 0..7, which is the user's 1..8 after
// parseAssignment subtracts one. An icon must already be in the exact form iconNameValue returns.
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
    Result<std::string> icon = iconNameValue(edit.icon);
    if (!icon) return Error{"In " + name + ": " + icon.error() + "."};
    if (*icon != edit.icon) return Error{"In " + name + ": \"" + edit.icon + "\" is not written as the name is stored."};
  }
  return {};
}

// Returns thousandths of a percent. "12.5%" splits into whole "12" and fraction "5", which is
// padded to "500", giving 12500. No sign is accepted, and ".5" is refused because the whole part
// is empty. At most 7 whole digits keeps the result far inside long long.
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
  // Every failure names the full change text and ends in exactly one full stop.
  auto fail = [&](std::string reason) {
    // Reasons from elsewhere are sentences of their own; the message gets one full stop.
    while (!reason.empty() && reason.back() == '.') reason.pop_back();
    return Error{"In the change \"" + std::string(text) + "\": " + reason + "."};
  };
  const size_t equal = text.find('=');
  if (equal == std::string_view::npos) return fail("no = in it; write FIELD=VALUE, FIELD+=N, FIELD-=N or FIELD*=P%");
  size_t fieldEnd = equal;
  char prefix = 0;
  // The operator is the single character just before '='. For "fuel*=110%" the prefix is '*' and
  // the name ends before it.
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

  // Countries always need += or -=. A Bits field with a plain = goes on to the number path as
  // SetTo a whole byte value.
  if (kind == Kind::Countries || (kind == Kind::Bits && prefix != 0)) {
    if (prefix != '+' && prefix != '-') {
      return fail(kind == Kind::Countries ? "use country+=COUNTRY to set a country and country-=COUNTRY to clear it"
                                          : "use += BIT to set and -= BIT to clear a bit (1 to 8)");
    }
    edit.operation = prefix == '+' ? BatchOperation::SetBit : BatchOperation::ClearBit;
    if (std::optional<long long> number = parseWholeNumber(value)) {
      // A bit typed as 1..8 becomes 0..7. Bit 0 becomes -1, which checkBatchEdit then refuses.
      // Country numbers are used as typed.
      edit.amount = kind == Kind::Bits ? *number - 1 : *number;
    } else if (kind == Kind::Countries) {
      if (!countries || !countryNamesLoaded(*countries)) {
        return fail(std::string(kCountryNamesMissing) + "; give the country's number (0 to 31)");
      }
      edit.amount = countryByName(*countries, value);
      if (edit.amount < 0) return fail("no country of the game text is named \"" + value + "\"");
    } else {
      return fail("a bit is a number from 1 to 8");
    }
  } else if (kind == Kind::Icon) {
    if (prefix != 0) return fail("the icon name can only be set (=)");
    edit.operation = BatchOperation::SetTo;
    Result<std::string> icon = iconNameValue(value);
    if (!icon) return fail(icon.error());
    edit.icon = *icon;
  } else if (prefix == '*') {
    edit.operation = BatchOperation::MultiplyPercent;
    // The trailing % is required here even though parsePercent would accept the number without
    // one.
    if (value.back() != '%') return fail("write the percentage with its %, like " + name + "*=110%");
    Result<long long> percent = parsePercent(value);
    if (!percent) return fail(percent.error());
    edit.percentThousandths = *percent;
  } else {
    edit.operation = prefix == '+'   ? BatchOperation::Add
                     : prefix == '-' ? BatchOperation::Subtract
                                     : BatchOperation::SetTo;
    long long number = 0;
    const NumberRead read = readWholeNumber(value, number);
    // A class may be given by its short name only with a plain =; a name after += or -= is refused
    // as not a number.
    if (read == NumberRead::NotANumber && edit.field->name == "class" && prefix == 0) {
      number = classByShortName(value);
      if (number < 0) return fail("there is no class \"" + value + "\"");
    } else if (read != NumberRead::Ok) {
      return fail("\"" + value + "\" is no whole number");
    }
    edit.amount = number;
  }
  // This final check catches values that parse but are out of range, such as bit 9 or country 40.
  if (Status checked = checkBatchEdit(edit); !checked) return fail(checked.error());
  return edit;
}

// Works on copies of the records, so an error leaves the document untouched. Units are sorted and
// duplicates dropped, so a unit listed twice is changed once.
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
          // Country bits are set or cleared directly, with no low/high check; checkBatchEdit has
          // already limited the number to 0..31.
          record.setCountry(static_cast<int>(edit.amount), edit.operation == BatchOperation::SetBit);
          continue;
        case Kind::Icon: {
          // The same name but for case or padding leaves the stored bytes alone.
          UnitRecord named = record;
          named.setIconName(edit.icon, '\0');
          if (!sameIconName(named, record)) record = named;
          continue;
        }
        default:
          break;
      }
      // Only Number, List and Bits fields reach this point; they are the kinds with a real column.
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
          // For a Bits field, amount 2 sets the value's bit 4 (1 << 2), the user's bit 3.
          result = old | (1LL << edit.amount);
          break;
        case BatchOperation::ClearBit:
          result = old & ~(1LL << edit.amount);
          break;
      }
      // Each edit's result is checked against the field's range before it is stored. Later edits
      // in the same list therefore see the values left by earlier ones, and one bad result aborts
      // the whole set.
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
    // A unit whose record ends up equal to the stored one, for example one set to its current
    // value, adds no entry.
    if (!(record == document.record(unit))) changes.units.push_back({unit, record, document.name(unit)});
  }
  return changes;
}

std::vector<std::string> changeSetLines(const Document& document, const ChangeSet& changes) {
  std::vector<std::string> lines;
  for (const UnitChange& change : changes.units) {
    // A change for a unit number at or past unitCount is a new unit. It is compared with a default
    // record and an empty name, so all its set fields are listed.
    const bool existing = change.unit < document.unitCount();
    const UnitRecord& before = existing ? document.record(change.unit) : UnitRecord{};
    const std::string& beforeName = existing ? document.name(change.unit) : std::string();
    for (const FieldChange& field : fieldChanges(before, beforeName, change.record, change.name)) {
      lines.push_back(fieldChangeLine(change.unit, field));
    }
  }
  return lines;
}

// applyChangeSet runs only after every unit has been computed without error. The set is returned
// so the caller can report it, for example through changeSetLines.
Result<ChangeSet> changeUnits(Document& document, const std::vector<int>& units, const std::vector<BatchEdit>& edits,
                              const std::string& commandName) {
  Result<ChangeSet> changes = batchChangeSet(document, units, edits);
  if (!changes) return changes;
  if (Status applied = applyChangeSet(document, *changes, commandName); !applied) return Error{applied.error()};
  return changes;
}

}  // namespace zr4
