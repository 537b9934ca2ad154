/*
 * Compares two documents unit by unit and field by field, writes the result as CSV or as readable
 * lines, reads a unit-range filter, and turns picked difference rows back into a ChangeSet.
 * diffDocuments builds the FileDiff whose rows the text functions and takeOtherValues read, so
 * those should get the same two documents in the same roles. Equality and cell texts follow the
 * saved-value rules of field_changes.h, so a stale Index or icon name padding never yields a row.
 */
#include "model/file_diff.h"

#include <algorithm>
#include <map>

#include "model/field_changes.h"
#include "util/text.h"

namespace zr4 {

namespace {

// No range check: column must lie in 0..kFieldCount-1, so callers keep kWholeUnit (-1) away from
// it.
const FieldInfo& fieldAt(int column) { return recordFields()[static_cast<size_t>(column)]; }

bool sameUnit(const Document& a, const Document& b, int unit) {
  return sameSavedUnit(a.record(unit), a.name(unit), b.record(unit), b.name(unit));
}

// The name shown for a unit in messages: A's when A has the unit, else B's.
const std::string& unitName(const Document& a, const Document& b, int unit) {
  // The unit must lie below at least one of the two counts, since B is read unchecked when A lacks
  // it.
  return unit < a.unitCount() ? a.name(unit) : b.name(unit);
}

}  // namespace

bool sameFieldValue(const FieldInfo& field, const UnitRecord& a, const std::string& nameA, const UnitRecord& b,
                    const std::string& nameB) {
  return sameSavedValue(field, a, nameA, b, nameB);
}

void copyFieldValue(const FieldInfo& field, const UnitRecord& from, const std::string& fromName, UnitRecord& to,
                    std::string& toName) {
  // Only the named column is touched: Number columns go through the field's getter and setter,
  // while Name writes the separate name string, not the record.
  switch (field.kind) {
    case FieldKind::Number:
      field.set(to, field.get(from));
      break;
    case FieldKind::Name:
      toName = fromName;
      break;
    case FieldKind::IconName:
      to.icon_name = from.icon_name;
      break;
  }
}

FileDiff diffDocuments(const Document& a, const Document& b) {
  FileDiff diff;
  diff.countA = a.unitCount();
  diff.countB = b.unitCount();
  const int common = std::min(diff.countA, diff.countB);
  for (int unit = 0; unit < common; ++unit) {
    // The whole-unit check skips the per-column scan for an unchanged unit, for which fieldChanges
    // would give an empty list anyway.
    if (sameUnit(a, b, unit)) continue;
    for (FieldChange& change : fieldChanges(a.record(unit), a.name(unit), b.record(unit), b.name(unit))) {
      diff.rows.push_back({unit, change.column, std::move(change.before), std::move(change.after)});
    }
  }
  // Units past the smaller count: counts 40 and 41 give one row {40, kWholeUnit, "", B's name of
  // unit 40}.
  for (int unit = common; unit < std::max(diff.countA, diff.countB); ++unit) {
    const bool inA = unit < diff.countA;
    diff.rows.push_back({unit, kWholeUnit, inA ? a.name(unit) : std::string(), inA ? std::string() : b.name(unit)});
  }
  return diff;
}

std::string diffFieldName(const DiffRow& row) {
  return row.column == kWholeUnit ? std::string("(unit)") : std::string(fieldAt(row.column).name);
}

std::string diffCsvText(const Document& a, const Document& b, const FileDiff& diff) {
  std::string out = "Index,Field,A,B\r\n";
  const FieldInfo& nameField = fieldAt(kColumnName);
  for (const DiffRow& row : diff.rows) {
    out += std::to_string(row.unit);
    out += ',';
    out += diffFieldName(row);
    out += ',';
    // A whole-unit row writes the Name column's CSV cell on each side that has the unit and leaves
    // the other cell empty, so every line keeps four cells.
    if (row.column == kWholeUnit) {
      if (row.unit < diff.countA) out += csvCellText(nameField, a.record(row.unit), a.name(row.unit));
      out += ',';
      if (row.unit < diff.countB) out += csvCellText(nameField, b.record(row.unit), b.name(row.unit));
    } else {
      const FieldInfo& field = fieldAt(row.column);
      // Field rows read both documents at row.unit, so the diff must come from these same a and b.
      out += csvCellText(field, a.record(row.unit), a.name(row.unit));
      out += ',';
      out += csvCellText(field, b.record(row.unit), b.name(row.unit));
    }
    out += "\r\n";
  }
  return out;
}

std::string diffReadableText(const FileDiff& diff, const Document& a, const Document& b) {
  std::string out;
  if (diff.countA != diff.countB) {
    out += "unit count: " + std::to_string(diff.countA) + " -> " + std::to_string(diff.countB) + "\n";
  }
  for (const DiffRow& row : diff.rows) {
    out += "unit " + std::to_string(row.unit) + " \"" + unitName(a, b, row.unit) + "\": ";
    if (row.column == kWholeUnit) {
      out += row.unit < diff.countA ? "only in A" : "only in B";
    } else {
      out += diffFieldName(row) + " " + row.a + " -> " + row.b;
    }
    out += "\n";
  }
  return out;
}

Result<DiffFilter> unitFilter(const std::string& text) {
  const std::string trimmed = trimWhitespace(text);
  DiffFilter filter;
  // Blank text gives the default filter: units 0 to Document::kMaxUnits, every column.
  if (trimmed.empty()) return filter;
  const Error refused{"\"" + text + "\" names no unit: type a unit number or a range such as 10-20."};
  auto number = [](const std::string& part) -> std::optional<int> {
    const std::string digits = trimWhitespace(part);
    // At most four digits, so stoi cannot overflow; a sign, an inner blank or any other character
    // is refused.
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    return std::stoi(digits);
  };
  // Splits at the first dash; without one, substr(0, npos) is the whole text and last equals
  // first. "10-20" gives 10 and 20, while "-5", "5-", "20-10" and "1-2-3" are refused, the last
  // because "2-3" holds a dash.
  const size_t dash = trimmed.find('-');
  const std::optional<int> first = number(trimmed.substr(0, dash));
  const std::optional<int> last = dash == std::string::npos ? first : number(trimmed.substr(dash + 1));
  if (!first || !last || *first > *last) return refused;
  filter.firstUnit = *first;
  filter.lastUnit = *last;
  return filter;
}

Result<ChangeSet> takeOtherValues(const Document& current, const Document& other, const std::vector<DiffRow>& picked) {
  const int currentCount = current.unitCount();
  const int otherCount = other.unitCount();
  int newCount = currentCount;
  std::map<int, UnitChange> changes;
  // Seeds a unit's change from current's record and name the first time the unit is picked, so
  // several picked columns of one unit add up in one UnitChange; the map keeps them in unit order.
  auto changeFor = [&](int unit) -> UnitChange& {
    auto it = changes.find(unit);
    if (it == changes.end())
      it = changes.emplace(unit, UnitChange{unit, current.record(unit), current.name(unit)}).first;
    return it->second;
  };

  for (const DiffRow& row : picked) {
    const std::string stale = "Unit " + std::to_string(row.unit) + " no longer differs as the compare list shows it.";
    if (row.unit < 0 || row.unit > Document::kMaxUnits) return Error{stale};
    if (row.column == kWholeUnit) {
      // Only the current file has the unit: the count drops to it, which also drops every unit
      // after it, and with several such rows the lowest wins. Current 42, other 40, row 41 gives
      // 41.
      if (row.unit >= otherCount && row.unit < currentCount) {
        newCount = std::min(newCount, row.unit);  // the other file ends before this unit
      } else if (row.unit >= currentCount && row.unit < otherCount) {
        // Only the other file has the unit: the count rises to unit + 1, bringing in every unit
        // between. Current 40, other 43, row 42 gives 43, adding 40, 41 and 42.
        newCount = std::max(newCount, row.unit + 1);
      } else {
        return Error{stale};
      }
      continue;
    }
    // A field row needs a real column and the unit in both documents.
    if (row.column < 0 || row.column >= kFieldCount || row.unit >= currentCount || row.unit >= otherCount) {
      return Error{stale};
    }
    UnitChange& change = changeFor(row.unit);
    copyFieldValue(fieldAt(row.column), other.record(row.unit), other.name(row.unit), change.record, change.name);
  }

  ChangeSet set;
  set.unitCount = newCount;
  for (auto& [unit, change] : changes) {
    // Only changes below the final count are kept.
    if (unit < newCount) set.units.push_back(std::move(change));
  }
  // Units added by a raised count take the other file's record and name whole; newCount never
  // passes otherCount, since it only rises to row.unit + 1 with row.unit below otherCount.
  for (int unit = currentCount; unit < newCount; ++unit)
    set.units.push_back({unit, other.record(unit), other.name(unit)});
  return set;
}

}  // namespace zr4
