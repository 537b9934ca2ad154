/*
 * Checks whether a change set would alter the document and applies one as a single step.
 * applyChangeSet first validates the whole set: the new count, strictly rising unit numbers, added
 * units running without a gap from the old count, and name lengths. Only after every check passes
 * does it write records and names, blank the slots past a smaller count, set the count and mark
 * the document changed, so a refusal leaves the document untouched.
 */
#include "model/change_set.h"

#include "model/unit_name.h"

namespace zr4 {

bool ChangeSet::empty(const Document& document) const {
  // A different count is a change even when every listed unit matches.
  if (unitCount != document.unitCount()) return false;
  for (const UnitChange& change : units) {
    // A unit at or past the current count is an added unit, so the set is not empty.
    if (change.unit >= document.unitCount()) return false;
    if (!(document.record(change.unit) == change.record) || document.name(change.unit) != change.name) return false;
  }
  return true;
}

ChangeSet unchangedSet(const Document& document) { return ChangeSet{document.unitCount(), {}}; }

Status applyChangeSet(Document& document, const ChangeSet& changes, const std::string& commandName) {
  (void)commandName;
  const int oldCount = document.unitCount();
  if (changes.unitCount < 0 || changes.unitCount > Document::kMaxUnits) {
    return Error{"The change would leave " + std::to_string(changes.unitCount) + " units; at most " +
                 std::to_string(Document::kMaxUnits) + " are possible."};
  }
  int previous = -1;
  int nextAdded = oldCount;
  for (const UnitChange& change : changes.units) {
    // Starting `previous` at -1 and requiring a strict rise also refuses a unit listed twice, e.g.
    // units 3, 3.
    if (change.unit <= previous || change.unit < 0 || change.unit >= changes.unitCount) {
      return Error{"The change names unit " + std::to_string(change.unit) + " out of order or out of range."};
    }
    if (change.unit >= oldCount) {
      if (change.unit != nextAdded) {
        return Error{"The change adds unit " + std::to_string(change.unit) + " but not unit " +
                     std::to_string(nextAdded) + "."};
      }
      ++nextAdded;
    }
    previous = change.unit;
    if (auto refusal = nameLengthRefusal(change.unit, change.name)) return Error{*refusal + " Nothing was changed."};
  }
  // With an old count of 10, a new count of 12 and only unit 10 listed, nextAdded ends at 11 and
  // the set is refused.
  if (changes.unitCount > oldCount && nextAdded != changes.unitCount) {
    return Error{"The change adds units up to " + std::to_string(changes.unitCount - 1) + " but not unit " +
                 std::to_string(nextAdded) + "."};
  }
  // An unchanged state returns success without writing anything or setting the changed flag.
  if (changes.empty(document)) return {};

  for (const UnitChange& change : changes.units) {
    document.recordForEdit(change.unit) = change.record;
    document.setName(change.unit, change.name);
    // A unit given its whole state shows every cell of its list row.
    document.setBareRow(change.unit, false);
  }
  // When shrinking, units from the new count up to the old count get a blank record and an empty
  // name before the count drops.
  for (int unit = changes.unitCount; unit < oldCount; ++unit) {
    document.recordForEdit(unit) = UnitRecord{};
    document.setName(unit, std::string());
    document.setBareRow(unit, false);
  }
  if (changes.unitCount != oldCount) document.setUnitCount(changes.unitCount);
  document.notifyListReset();
  document.setChanged(true);
  return {};
}

}  // namespace zr4
