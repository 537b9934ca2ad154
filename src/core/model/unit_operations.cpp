/*
 * Carries out the commands that change units as a whole: a new file, adding and deleting units,
 * adding and removing name suffixes, storing an edited unit and counting icons. Each command opens
 * one DocumentEdit, sends every change through it and commits it once at the end. Adding and
 * deleting shift units one place with moveUnit, which copies the record, name and bare flag, and
 * both need the list in unit order. The checks that can refuse run before the edit is opened, so a
 * refusal leaves the document as it was.
 */
#include "model/unit_operations.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "editor/editor_texts.h"
#include "model/document_edit.h"
#include "model/unit_name.h"
#include "util/text.h"

namespace zr4 {

namespace {

// A unit keeps its record Index equal to its number as it moves, as the next save would write it, so that
// the check and the CSV import see the numbers of the file as saved. An Index that was already off stays.
void moveUnit(DocumentEdit& edit, int from, int to) {
  edit.setRecord(to, edit.document().record(from));
  // Unit 7 with Index 7 moved to 8 gets Index 8; one with Index 3 keeps 3.
  if (edit.document().record(to).Index == from) edit.record(to).Index = static_cast<int16_t>(to);
  edit.setName(to, edit.document().name(from));
  edit.setBareRow(to, edit.document().bareRow(from));
}

// These are the characters suffixFor can write, brackets included.
bool isSuffixCharacter(char c) { return std::string_view("[]APBEM").find(c) != std::string_view::npos; }

}  // namespace

void blankUnit(DocumentEdit& edit, int unit) { edit.setRecord(unit, UnitRecord{}); }

void newEquipmentFile(Document& document) {
  DocumentEdit edit(document, "New", EditKind::Reset);
  // The new file holds the dummy unit alone, so the unit count is 1.
  edit.replaceContent({UnitRecord{}}, {std::string(kNewUnitName)}, 1);
  edit.setBareRow(0, true);
  edit.setUsedIcons({});
  document.setRecordIndex(0);
  document.setCurrentUnit(0);
  edit.commit();
}

bool canAddUnit(const Document& document) {
  // The same conditions addUnit refuses on, apart from the selected row.
  return document.unitCount() > 0 && document.inUnitOrder() && document.unitCount() < kAddUnitLimit;
}

Result<AddUnitResult> addUnit(Document& document, int row) {
  const int count = document.unitCount();
  if (count >= kAddUnitLimit) return Error{kUnitLimitMessage};
  if (count == 0) return Error{"There is no equipment file to add a unit to."};
  if (!document.inUnitOrder()) return Error{"Sort the list by \"#\" before adding a unit."};
  if (row < 0 || row >= count) return Error{"Select the unit below which the new unit is to be added."};

  // The new unit goes just below the selected row, and the units from there on move down one.
  const int newUnit = row + 1;
  DocumentEdit edit(document, kAddUnitCommand);
  // Runs from the last unit down so that each unit is copied before the one above overwrites it.
  // With count 5 and row 2, unit 4 goes to 5 and unit 3 goes to 4, then unit 3 is blanked.
  for (int unit = count - 1; unit >= newUnit; --unit) moveUnit(edit, unit, unit + 1);
  blankUnit(edit, newUnit);
  edit.record(newUnit).Index = static_cast<int16_t>(newUnit);
  edit.setName(newUnit, std::string());
  edit.setBareRow(newUnit, true);
  edit.setUnitCount(count + 1);
  edit.commit();
  // The second field is true when this unit filled the list to kAddUnitLimit.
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
  // Because the list is in unit order here, the row is also the unit number.
  if (!document.inUnitOrder()) return Error{"Sort the list by \"#\" before deleting a unit."};
  const int count = document.unitCount();
  DocumentEdit edit(document, kDeleteUnitCommand);
  // Each later unit moves up one. With count 5 and row 2, unit 3 goes to 2 and unit 4 goes to 3,
  // then unit 4 is blanked and the count becomes 4.
  for (int unit = row; unit < count - 1; ++unit) moveUnit(edit, unit + 1, unit);
  blankUnit(edit, count - 1);
  edit.setName(count - 1, std::string());
  edit.setBareRow(count - 1, false);
  edit.setUnitCount(count - 1);
  edit.commit();
  return {};
}

std::string suffixFor(const UnitRecord& record) {
  std::string suffix = "[";
  // Transport value 2 with special bit 8 and movement method 11 gives "[ABM]"; a unit with none of
  // these gives "[]".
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
  // A name that already has a "[...]" pair is returned as it is, so adding suffixes twice does not
  // double them.
  if (open != std::string::npos && close != std::string::npos && close > open) return name;
  const std::string suffix = suffixFor(record);
  // An empty suffix is not added, so such a name keeps even its blanks.
  if (suffix == "[]") return name;
  return trimBlanks(name) + " " + suffix;
}

std::string nameWithoutSuffix(const std::string& name) {
  std::string trimmed = trimBlanks(name);
  const size_t open = trimmed.find('[');
  const size_t close = trimmed.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open) return trimmed;
  // Only a bracket group made of suffix characters is cut, and with it everything after it: "Tiger
  // [AB] x" gives "Tiger", while "Tiger [II]" stays.
  const bool onlySuffix = std::all_of(trimmed.begin() + static_cast<std::ptrdiff_t>(open),
                                      trimmed.begin() + static_cast<std::ptrdiff_t>(close) + 1, isSuffixCharacter);
  return onlySuffix ? trimBlanks(std::string_view(trimmed).substr(0, open)) : trimmed;
}

Status addSuffixes(Document& document) {
  // Checked first, so that a refusal leaves every name as it was.
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    // A name already over the limit refuses too, even if it would get no suffix.
    if (auto refusal = nameLengthRefusal(unit, nameWithSuffix(document.name(unit), document.record(unit)))) {
      return Error{*refusal + " With its suffix it would be too long; no suffix was added."};
    }
  }
  DocumentEdit edit(document, kAddSuffixCommand);
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    std::string name = nameWithSuffix(document.name(unit), document.record(unit));
    // Only names that change are set, so units without a change stay out of the edit.
    if (name != document.name(unit)) edit.setName(unit, std::move(name));
  }
  edit.commit();
  return {};
}

void removeSuffixes(Document& document) {
  DocumentEdit edit(document, kRemoveSuffixCommand);
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    std::string name = nameWithoutSuffix(document.name(unit));
    if (name != document.name(unit)) edit.setName(unit, std::move(name));
  }
  edit.commit();
}

std::vector<UsedIcon> usedIconTable(const Document& document) {
  std::vector<UsedIcon> table;
  // An icon name is six bytes at most: lower-cased and without its NULs it packs, with its length, into
  // one number, so 5000 units are counted without making a text for any but the first of each name.
  std::unordered_map<uint64_t, size_t> entryOf;
  entryOf.reserve(1024);
  // The dummy unit 0 is not counted.
  for (int unit = 1; unit < document.unitCount(); ++unit) {
    const auto& raw = document.record(unit).icon_name;
    // Up to seven name bytes fill the low 56 bits and the length takes the top byte, so two names
    // collide only if they are the same.
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(raw)>> <= 7, "a name and its length fit 64 bits");
    char key[8];
    size_t length = 0;
    uint64_t packed = 0;
    for (char c : raw) {
      if (c == '\0') continue;
      key[length++] = lowerCp1252(c);
      // For example, "ab" packs as 0x6162, and its length 2 is then put into bits 56 and up.
      packed = packed << 8 | static_cast<uint8_t>(key[length - 1]);
    }
    packed |= static_cast<uint64_t>(length) << 56;
    // The map holds each name's place in the table, so the table lists names in the order they
    // first appear.
    auto [it, inserted] = entryOf.try_emplace(packed, table.size());
    if (inserted) {
      table.push_back(UsedIcon{std::string(key, length), 1});
    } else {
      ++table[it->second].count;
    }
  }
  return table;
}

int countUsedIcons(Document& document) {
  DocumentEdit edit(document, "Count icons", EditKind::View);
  edit.setUsedIcons(usedIconTable(document));
  edit.commit();
  // The number of distinct icon names among units 1 onward.
  return static_cast<int>(document.usedIcons().size());
}

// True when bit 0 of the first special byte is clear.
bool asksSpecialBitQuestion(const UnitRecord& record) { return (record.unit_special[0] & 1) == 0; }

std::optional<std::string> storeNameRefusal(const std::string& name) {
  if (trimBlanks(name).empty()) return std::string(kEmptyNameMessage);
  return std::nullopt;
}

Status storeUnit(Document& document, int unit, const UnitRecord& record, std::string name) {
  if (unit < 0 || unit >= document.unitCount()) return Error{"Unit number" + numberText(unit) + " does not exist."};
  // Line breaks become blanks so that the stored name stays on one line.
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  if (std::optional<std::string> refusal = storeNameRefusal(name)) return Error{*refusal};
  if (auto refusal = nameLengthRefusal(unit, name)) return Error{*refusal + " Nothing was stored."};
  DocumentEdit edit(document, kStoreUnitCommand);
  edit.setRecord(unit, record);
  // Storing always sets the record Index to the unit number, whatever the edited record held.
  edit.record(unit).Index = static_cast<int16_t>(unit);
  edit.setName(unit, std::move(name));
  edit.setBareRow(unit, false);
  edit.commit();
  return {};
}

}  // namespace zr4
