#include "model/unit_operations.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "model/unit_name.h"
#include "util/text.h"

namespace zr4 {

namespace {

void moveUnit(Document& document, int from, int to) {
  document.recordForEdit(to) = document.record(from);
  document.setName(to, document.name(from));
  document.setBareRow(to, document.bareRow(from));
}

void setNameIfDifferent(Document& document, int unit, std::string name) {
  if (document.name(unit) == name) return;
  document.setName(unit, std::move(name));
  document.notifyUnitChanged(unit);
}

bool isSuffixCharacter(char c) { return std::string_view("[]APBEM").find(c) != std::string_view::npos; }

}  // namespace

void blankUnit(Document& document, int unit) { document.recordForEdit(unit) = UnitRecord{}; }

void newEquipmentFile(Document& document) {
  for (int unit = 0; unit < Document::kSlotCount; ++unit) {
    blankUnit(document, unit);
    document.setName(unit, std::string());
  }
  document.setName(0, kNewUnitName);
  document.clearBareRows();
  document.setBareRow(0, true);
  document.setUnitCount(1);
  document.setRecordIndex(0);
  document.setCurrentUnit(0);
  document.setUsedIcons({});
  document.setChanged(false);
  document.notifyListReset();
}

bool canAddUnit(const Document& document) {
  return document.unitCount() > 0 && document.inUnitOrder() && document.unitCount() < kAddUnitLimit;
}

Result<AddUnitResult> addUnit(Document& document, int row) {
  const int count = document.unitCount();
  if (count >= kAddUnitLimit) return Error{kUnitLimitMessage};
  if (count == 0) return Error{"There is no equipment file to add a unit to."};
  if (!document.inUnitOrder()) return Error{"Sort the list by \"#\" before adding a unit."};
  if (row < 0 || row >= count) return Error{"Select the unit below which the new unit is to be added."};

  const int newUnit = row + 1;
  for (int unit = count - 1; unit >= newUnit; --unit) moveUnit(document, unit, unit + 1);
  blankUnit(document, newUnit);
  document.setName(newUnit, std::string());
  document.setBareRow(newUnit, true);
  document.setUnitCount(count + 1);
  document.notifyListReset();
  document.setChanged(true);
  return AddUnitResult{newUnit, document.unitCount() >= kAddUnitLimit};
}

std::optional<std::string> deleteRefusal(const Document& document, int row) {
  // With only the dummy left the user is told so whichever row is selected.
  if (document.unitCount() <= 1) return "All units are deleted. The first item is a dummy-item and cannot be removed.";
  if (row == 0) return "The first unit is a dummy-unit and cannot be removed.";
  if (row < 0 || row >= document.unitCount()) {
    return "something is rotten " + numberText(row + 1) + " " + numberText(document.unitCount() + 1);
  }
  return std::nullopt;
}

std::string deleteQuestion(const Document& document, int row) {
  const bool exists = row >= 0 && row < document.unitCount();
  const int unit = exists ? document.order()[static_cast<size_t>(row)] : row;
  return "Do you really want to delete Unit_#: " + numberText(unit) +
         "\rUnit_name: " + (exists ? document.name(unit) : std::string()) + "\r";
}

Status deleteUnit(Document& document, int row) {
  if (std::optional<std::string> refusal = deleteRefusal(document, row)) return Error{*refusal};
  if (!document.inUnitOrder()) return Error{"Sort the list by \"#\" before deleting a unit."};
  const int count = document.unitCount();
  for (int unit = row; unit < count - 1; ++unit) moveUnit(document, unit + 1, unit);
  blankUnit(document, count - 1);
  document.setName(count - 1, std::string());
  document.setBareRow(count - 1, false);
  document.setUnitCount(count - 1);
  document.notifyListReset();
  document.setChanged(true);
  return {};
}

std::string suffixFor(const UnitRecord& record) {
  std::string suffix = "[";
  if (record.non_org_transp == 2) {
    suffix += 'A';
  } else if (record.non_org_transp == 3) {
    suffix += 'P';
  }
  if (record.unit_special[0] & 8) suffix += 'B';
  if (record.unit_special[0] & 4) suffix += 'E';
  if (record.movement_method == 11) suffix += 'M';
  return suffix + "]";
}

std::string nameWithSuffix(const std::string& name, const UnitRecord& record) {
  const size_t open = name.find('[');
  const size_t close = name.find(']');
  if (open != std::string::npos && close != std::string::npos && close > open) return name;
  const std::string suffix = suffixFor(record);
  if (suffix == "[]") return name;
  return trimBlanks(name) + " " + suffix;
}

std::string nameWithoutSuffix(const std::string& name) {
  std::string trimmed = trimBlanks(name);
  const size_t open = trimmed.find('[');
  const size_t close = trimmed.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open) return trimmed;
  const bool onlySuffix = std::all_of(trimmed.begin() + static_cast<std::ptrdiff_t>(open),
                                      trimmed.begin() + static_cast<std::ptrdiff_t>(close) + 1, isSuffixCharacter);
  return onlySuffix ? trimBlanks(std::string_view(trimmed).substr(0, open)) : trimmed;
}

Status addSuffixes(Document& document) {
  // Checked first, so that a refusal leaves every name as it was.
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    if (auto refusal = nameLengthRefusal(unit, nameWithSuffix(document.name(unit), document.record(unit)))) {
      return Error{*refusal + " With its suffix it would be too long; no suffix was added."};
    }
  }
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    setNameIfDifferent(document, unit, nameWithSuffix(document.name(unit), document.record(unit)));
  }
  document.setChanged(true);
  return {};
}

void removeSuffixes(Document& document) {
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    setNameIfDifferent(document, unit, nameWithoutSuffix(document.name(unit)));
  }
  document.setChanged(true);
}

std::vector<UsedIcon> usedIconTable(const Document& document) {
  std::vector<UsedIcon> table;
  std::unordered_map<std::string, size_t> entryOf;
  for (int unit = 1; unit < document.unitCount(); ++unit) {
    std::string key = toLowerCp1252(withoutNuls(document.record(unit).iconNameRaw()));
    auto [it, inserted] = entryOf.try_emplace(key, table.size());
    if (inserted) {
      table.push_back(UsedIcon{std::move(key), 1});
    } else {
      ++table[it->second].count;
    }
  }
  return table;
}

int countUsedIcons(Document& document) {
  document.setUsedIcons(usedIconTable(document));
  return static_cast<int>(document.usedIcons().size());
}

Status storeUnit(Document& document, int unit, const UnitRecord& record, std::string name) {
  if (unit < 0 || unit >= document.unitCount()) return Error{"Unit number" + numberText(unit) + " does not exist."};
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  if (auto refusal = nameLengthRefusal(unit, name)) return Error{*refusal + " Nothing was stored."};
  document.recordForEdit(unit) = record;
  document.recordForEdit(unit).Index = static_cast<int16_t>(unit);
  document.setName(unit, std::move(name));
  document.setBareRow(unit, false);
  document.notifyUnitChanged(unit);
  document.setChanged(true);
  return {};
}

}  // namespace zr4
