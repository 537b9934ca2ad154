#pragma once

#include <string>
#include <vector>

#include "model/document.h"
#include "model/unit_record.h"
#include "util/result.h"

namespace zr4 {

// A new whole state for some units, and the unit count after the change. Batch changes, imports and
// values taken from another file are computed as a change set first (a pure function of the document
// and the user's input) and then applied as one step, so a refused computation leaves nothing behind.
struct UnitChange {
  int unit = 0;
  UnitRecord record;
  std::string name;  // Windows-1252 bytes, as the document holds names
};

struct ChangeSet {
  int unitCount = 0;              // the count after the change (units at or past the old count are added)
  std::vector<UnitChange> units;  // in unit order; each unit at most once
  bool empty(const Document& document) const;
};

// A change set that leaves every unit as it is.
ChangeSet unchangedSet(const Document& document);

// Applies a change set as one named step. Units past the new count become blank slots; added units
// must form no gap (every unit from the old count to the new count - 1 is in the set). Refused, with
// nothing changed, when a unit number or the count is out of range, a gap is left or a name is longer
// than kMaxNameLength. An empty change
// set changes nothing and records nothing.
Status applyChangeSet(Document& document, const ChangeSet& changes, const std::string& commandName);

}  // namespace zr4
