/*
 * Merges two edited copies of a base document unit by unit and field by field, then reports and
 * applies the outcome. Merger visits every unit number below the larger side count, fills one Unit
 * slot per number and appends takes and conflicts in unit and column order; a conflict's position
 * in that list is its index into MergeChoices::perConflict. run() then cuts trailing dropped
 * units, turns drops below the last kept unit into KeptForCount takes and copies the slots into
 * the merged data. mergeReportText and mergeConflictLine only read the result, and
 * openMergedDocument writes it into a document once every conflict is settled.
 */
#include "model/file_merge.h"

#include <algorithm>

#include "model/field_changes.h"

namespace zr4 {

namespace {

// No range check: callers pass only 0..kFieldCount-1, never kWholeUnit.
const FieldInfo& fieldAt(int column) { return recordFields()[static_cast<size_t>(column)]; }

// The same as a save writes it: a stale Index or icon padding is no change.
bool sameUnit(const Document& a, const Document& b, int unit) {
  return sameSavedUnit(a.record(unit), a.name(unit), b.record(unit), b.name(unit));
}

const char* sideText(MergeSide side) { return side == MergeSide::Ours ? "ours" : "theirs"; }

class Merger {
 public:
  Merger(const Document& base, const Document& ours, const Document& theirs, const MergeChoices& choices)
      : base_(base), ours_(ours), theirs_(theirs), choices_(choices) {}

  MergeResult run() {
    result_.baseCount = base_.unitCount();
    result_.oursCount = ours_.unitCount();
    result_.theirsCount = theirs_.unitCount();
    // A base unit that neither side has lies past top, so it is left out without any take.
    const int top = std::max(result_.oursCount, result_.theirsCount);
    units_.resize(static_cast<size_t>(top));
    for (int unit = 0; unit < top; ++unit) mergeUnit(unit);

    int count = 0;
    // The count ends at the last kept unit, so trailing drops fall away: with base 10, ours 8 and
    // theirs keeping units 8 and 9 unchanged, neither is kept and the count is 8.
    for (int unit = top - 1; unit >= 0; --unit) {
      if (units_[static_cast<size_t>(unit)].kept) {
        count = unit + 1;
        break;
      }
    }
    // A drop below a kept unit would leave a gap in the numbers that scenarios refer to.
    bool keptForCount = false;
    for (int unit = 0; unit < count; ++unit) {
      Unit& merged = units_[static_cast<size_t>(unit)];
      if (merged.kept) continue;
      // A drop of an unchanged unit already has its Dropped take, which is rewritten in place and
      // credited to the side that still has the unit.
      if (merged.dropTake >= 0) {
        MergeTake& dropped = result_.takes[static_cast<size_t>(merged.dropTake)];
        dropped.action = MergeTake::Action::KeptForCount;
        dropped.from = merged.keeper;
      } else {
        // A drop chosen for a conflict: the take goes in at its unit's place below.
        keptForCount = true;
        result_.takes.push_back({unit, kWholeUnit, merged.keeper, MergeTake::Action::KeptForCount});
      }
    }
    // The pushed takes land after later units' takes; stable_sort by unit restores unit order and
    // keeps column order within each unit.
    if (keptForCount) {
      std::stable_sort(result_.takes.begin(), result_.takes.end(),
                       [](const MergeTake& a, const MergeTake& b) { return a.unit < b.unit; });
    }

    result_.merged.records.reserve(static_cast<size_t>(count));
    result_.merged.names.reserve(static_cast<size_t>(count));
    for (int unit = 0; unit < count; ++unit) {
      // Kept-for-count slots still hold the keeper's record and name, set in mergeUnit.
      result_.merged.records.push_back(units_[static_cast<size_t>(unit)].record);
      result_.merged.names.push_back(std::move(units_[static_cast<size_t>(unit)].name));
    }
    return std::move(result_);
  }

 private:
  // One merged slot per unit number; kept is cleared only for an unchanged unit that one side
  // dropped, or for a whole-unit conflict settled for the dropping side.
  struct Unit {
    UnitRecord record;
    std::string name;
    bool kept = true;
    MergeOrigin keeper = MergeOrigin::Ours;  // for a dropped unit: the side that still has it
    int dropTake = -1;                       // position of the unit's Dropped take
  };

  std::optional<MergeSide> nextChoice() const {
    const size_t index = result_.conflicts.size();
    // The current size of conflicts is the index of the conflict about to be pushed, which is why
    // callers ask before pushing; an unset entry falls through to prefer, which may itself be
    // unset.
    if (index < choices_.perConflict.size() && choices_.perConflict[index]) return choices_.perConflict[index];
    return choices_.prefer;
  }

  const std::string& unitName(int unit) const {
    if (unit < ours_.unitCount()) return ours_.name(unit);
    if (unit < theirs_.unitCount()) return theirs_.name(unit);
    return base_.name(unit);
  }

  void take(int unit, int column, MergeOrigin from, MergeTake::Action action = MergeTake::Action::Field) {
    result_.takes.push_back({unit, column, from, action});
  }

  // Settles one differing field and copies theirs when theirs is taken (the unit starts as ours).
  void fieldConflict(int unit, int column, bool hasBase, Unit& merged) {
    const FieldInfo& field = fieldAt(column);
    MergeConflict conflict;
    conflict.unit = unit;
    conflict.column = column;
    conflict.hasBase = hasBase;
    conflict.name = unitName(unit);
    // Without a base (a unit both sides added) base stays empty and mergeConflictLine prints "no
    // base".
    if (hasBase) conflict.base = plainCellText(field, base_.record(unit), base_.name(unit));
    conflict.ours = plainCellText(field, ours_.record(unit), ours_.name(unit));
    conflict.theirs = plainCellText(field, theirs_.record(unit), theirs_.name(unit));
    conflict.settled = nextChoice();
    // Ours or unsettled leaves the ours value already in merged; only theirs needs a copy.
    if (conflict.settled == MergeSide::Theirs) {
      copyFieldValue(field, theirs_.record(unit), theirs_.name(unit), merged.record, merged.name);
    }
    result_.conflicts.push_back(std::move(conflict));
  }

  // Records a Field take for each column where side differs from base; the values came along when
  // the whole unit was copied.
  void takeChangedFields(int unit, const Document& side, MergeOrigin from) {
    for (int column = 0; column < kFieldCount; ++column) {
      const FieldInfo& field = fieldAt(column);
      if (!sameFieldValue(field, side.record(unit), side.name(unit), base_.record(unit), base_.name(unit))) {
        take(unit, column, from);
      }
    }
  }

  void mergeUnit(int unit) {
    Unit& merged = units_[static_cast<size_t>(unit)];
    const bool inBase = unit < base_.unitCount();
    const bool inOurs = unit < ours_.unitCount();
    const bool inTheirs = unit < theirs_.unitCount();
    if (inOurs && inTheirs) {
      // Starts from ours; fieldConflict copies theirs only where theirs is chosen.
      merged.record = ours_.record(unit);
      merged.name = ours_.name(unit);
      if (!inBase) {
        if (sameUnit(ours_, theirs_, unit)) {
          take(unit, kWholeUnit, MergeOrigin::Both, MergeTake::Action::Added);
          return;
        }
        // Two different units at one number: each differing field is a conflict, and the report says whose
        // unit the merge kept.
        const size_t firstConflict = result_.conflicts.size();
        for (int column = 0; column < kFieldCount; ++column) {
          if (!sameFieldValue(fieldAt(column), ours_.record(unit), ours_.name(unit), theirs_.record(unit),
                              theirs_.name(unit))) {
            fieldConflict(unit, column, false, merged);
          }
        }
        // With every conflict settled to one side, the take names that side; mixed or any
        // unsettled conflict gives Both. Two conflicts settled Ours and Theirs give Both.
        bool allOurs = true;
        bool allTheirs = true;
        for (size_t c = firstConflict; c < result_.conflicts.size(); ++c) {
          const std::optional<MergeSide>& settled = result_.conflicts[c].settled;
          allOurs = allOurs && settled == MergeSide::Ours;
          allTheirs = allTheirs && settled == MergeSide::Theirs;
        }
        const MergeOrigin kept = allOurs ? MergeOrigin::Ours : allTheirs ? MergeOrigin::Theirs : MergeOrigin::Both;
        take(unit, kWholeUnit, kept, MergeTake::Action::AddedByBoth);
        return;
      }
      const bool oursChanged = !sameUnit(ours_, base_, unit);
      const bool theirsChanged = !sameUnit(theirs_, base_, unit);
      // Unchanged on both sides as saved: merged holds ours and no take is written.
      if (!oursChanged && !theirsChanged) return;
      if (!theirsChanged) {
        takeChangedFields(unit, ours_, MergeOrigin::Ours);
        return;
      }
      if (!oursChanged) {
        // Only theirs changed: their whole unit is taken, carrying every changed column.
        merged.record = theirs_.record(unit);
        merged.name = theirs_.name(unit);
        takeChangedFields(unit, theirs_, MergeOrigin::Theirs);
        return;
      }
      const UnitRecord& b = base_.record(unit);
      const UnitRecord& o = ours_.record(unit);
      const UnitRecord& t = theirs_.record(unit);
      const std::string& bn = base_.name(unit);
      const std::string& on = ours_.name(unit);
      const std::string& tn = theirs_.name(unit);
      // Per column: changed only by ours keeps the value already there; only by theirs copies it;
      // the same change on both is credited to Both; different changes conflict. Fuel base 5, ours
      // 6, theirs 7 is a conflict; ours 6, theirs 6 is a Both take.
      for (int column = 0; column < kFieldCount; ++column) {
        const FieldInfo& field = fieldAt(column);
        const bool oursSame = sameFieldValue(field, o, on, b, bn);
        const bool theirsSame = sameFieldValue(field, t, tn, b, bn);
        if (oursSame && theirsSame) continue;
        if (theirsSame) {
          take(unit, column, MergeOrigin::Ours);
        } else if (oursSame) {
          copyFieldValue(field, t, tn, merged.record, merged.name);
          take(unit, column, MergeOrigin::Theirs);
        } else if (sameFieldValue(field, o, on, t, tn)) {
          take(unit, column, MergeOrigin::Both);
        } else {
          fieldConflict(unit, column, true, merged);
        }
      }
      return;
    }

    // Only one side has the unit.
    const Document& keeper = inOurs ? ours_ : theirs_;
    const MergeSide keeperSide = inOurs ? MergeSide::Ours : MergeSide::Theirs;
    const MergeOrigin keeperOrigin = inOurs ? MergeOrigin::Ours : MergeOrigin::Theirs;
    merged.record = keeper.record(unit);
    merged.name = keeper.name(unit);
    merged.keeper = keeperOrigin;
    // Past the base's count the keeper added the unit.
    if (!inBase) {
      take(unit, kWholeUnit, keeperOrigin, MergeTake::Action::Added);
      return;
    }
    // The keeper left the unit as in base, so the other side's drop wins; the Dropped take is
    // credited to the dropping side, and dropTake lets run() rewrite it when a kept unit above
    // needs this number.
    if (sameUnit(keeper, base_, unit)) {
      merged.kept = false;
      merged.dropTake = static_cast<int>(result_.takes.size());
      take(unit, kWholeUnit, inOurs ? MergeOrigin::Theirs : MergeOrigin::Ours, MergeTake::Action::Dropped);
      return;
    }
    // Changed on one side and dropped on the other: a whole-unit conflict whose side texts are
    // "(changed)" and "(dropped)".
    MergeConflict conflict;
    conflict.unit = unit;
    conflict.column = kWholeUnit;
    conflict.name = unitName(unit);
    conflict.base = base_.name(unit);
    conflict.ours = inOurs ? "(changed)" : "(dropped)";
    conflict.theirs = inOurs ? "(dropped)" : "(changed)";
    conflict.settled = nextChoice();
    // Unsettled, the unit stays as a placeholder; the result is not complete anyway.
    merged.kept = !conflict.settled || *conflict.settled == keeperSide;
    result_.conflicts.push_back(std::move(conflict));
  }

  const Document& base_;
  const Document& ours_;
  const Document& theirs_;
  const MergeChoices& choices_;
  MergeResult result_;
  std::vector<Unit> units_;
};

std::string quotedUnit(int unit, const std::string& name) {
  return "unit " + std::to_string(unit) + " \"" + name + "\"";
}

}  // namespace

int MergeResult::unsettledCount() const {
  // complete() means this is zero, which also holds for a merge with no conflicts.
  return static_cast<int>(
      std::count_if(conflicts.begin(), conflicts.end(), [](const MergeConflict& c) { return !c.settled.has_value(); }));
}

MergeResult mergeDocuments(const Document& base, const Document& ours, const Document& theirs,
                           const MergeChoices& choices) {
  return Merger(base, ours, theirs, choices).run();
}

std::string mergeConflictLine(const MergeConflict& conflict) {
  std::string line = quotedUnit(conflict.unit, conflict.name) + ": ";
  if (conflict.column == kWholeUnit) {
    line += "unit ";
  } else {
    // A whole-unit conflict reads, for example, `unit 40 "Tank": unit base Tank, ours (changed),
    // theirs (dropped)`.
    line += std::string(fieldAt(conflict.column).name) + " ";
  }
  line += conflict.hasBase ? "base " + conflict.base : std::string("no base");
  line += ", ours " + conflict.ours + ", theirs " + conflict.theirs;
  if (conflict.settled) line += std::string(" -> ") + sideText(*conflict.settled);
  return line;
}

std::string mergeReportText(const MergeResult& result, const Document& base, const Document& ours,
                            const Document& theirs) {
  // Same lookup order as Merger::unitName: ours, then theirs, then base.
  auto nameOf = [&](int unit) -> const std::string& {
    if (unit < ours.unitCount()) return ours.name(unit);
    if (unit < theirs.unitCount()) return theirs.name(unit);
    return base.name(unit);
  };
  // A unit is named as the merge keeps it; a dropped one as a side has it.
  auto keptName = [&](int unit) -> const std::string& {
    return unit < static_cast<int>(result.merged.names.size()) ? result.merged.names[static_cast<size_t>(unit)]
                                                               : nameOf(unit);
  };
  auto takeLine = [&](const MergeTake& t) {
    std::string line = "  " + quotedUnit(t.unit, keptName(t.unit)) + ": ";
    switch (t.action) {
      case MergeTake::Action::Field: {
        const FieldInfo& field = fieldAt(t.column);
        // Field takes arise only for units in base; a Both take shows ours, whose value matches
        // theirs as a save writes it.
        const Document& side = t.from == MergeOrigin::Theirs ? theirs : ours;
        line += std::string(field.name) + " " + plainCellText(field, base.record(t.unit), base.name(t.unit)) + " -> " +
                plainCellText(field, side.record(t.unit), side.name(t.unit));
        break;
      }
      case MergeTake::Action::Added:
        line += "added";
        break;
      case MergeTake::Action::AddedByBoth:
        line += "added by both sides as different units (ours \"" + ours.name(t.unit) + "\", theirs \"" +
                theirs.name(t.unit) + "\"); ";
        line += t.from == MergeOrigin::Ours     ? "kept ours"
                : t.from == MergeOrigin::Theirs ? "kept theirs"
                                                : "merged field by field as the conflicts below were settled";
        break;
      case MergeTake::Action::Dropped:
        line += "dropped";
        break;
      case MergeTake::Action::KeptForCount:
        // from is the keeper, so the dropping side is the other one.
        line += std::string("dropped by ") + (t.from == MergeOrigin::Ours ? "theirs" : "ours") + ", kept from " +
                (t.from == MergeOrigin::Ours ? "ours" : "theirs") + " so that the unit numbers leave no gap";
        break;
    }
    return line + "\n";
  };

  const int merged = static_cast<int>(result.merged.records.size());
  std::string out = "Merged " + std::to_string(merged) + (merged == 1 ? " unit" : " units") + " (base " + std::to_string(result.baseCount) +
                    ", ours " + std::to_string(result.oursCount) + ", theirs " + std::to_string(result.theirsCount) +
                    ").\n";
  // Takes are grouped by origin: an AddedByBoth take credited to one side goes into that side's
  // section, only one credited to Both gets the fourth, and Dropped takes appear under the side
  // that dropped the unit.
  const struct {
    MergeOrigin origin;
    const char* title;
    bool addedByBoth;
  } sections[] = {{MergeOrigin::Ours, "From ours:\n", false},
                  {MergeOrigin::Theirs, "From theirs:\n", false},
                  {MergeOrigin::Both, "The same on both sides:\n", false},
                  {MergeOrigin::Both, "Added by both sides, different:\n", true}};
  for (const auto& section : sections) {
    std::string lines;
    for (const MergeTake& t : result.takes) {
      // KeptForCount takes are listed last, under "Kept:".
      if (t.from != section.origin || t.action == MergeTake::Action::KeptForCount) continue;
      // Different units that both sides added are never "the same on both sides".
      const bool addedByBoth = t.action == MergeTake::Action::AddedByBoth && t.from == MergeOrigin::Both;
      if (addedByBoth == section.addedByBoth) lines += takeLine(t);
    }
    if (!lines.empty()) out += section.title + lines;
  }
  if (!result.conflicts.empty()) {
    out += "Conflicts:\n";
    for (const MergeConflict& c : result.conflicts) {
      out += "  " + mergeConflictLine(c) + (c.settled ? "" : " (not settled)") + "\n";
    }
  }
  std::string kept;
  for (const MergeTake& t : result.takes) {
    if (t.action == MergeTake::Action::KeptForCount) kept += takeLine(t);
  }
  if (!kept.empty()) out += "Kept:\n" + kept;
  return out;
}

Status openMergedDocument(Document& document, const MergeResult& result) {
  // Refused before any edit is opened, so the document stays as it was.
  if (!result.complete()) {
    const int unsettled = result.unsettledCount();
    return Error{std::to_string(unsettled) + (unsettled == 1 ? " conflict" : " conflicts") +
                 " of the merge " + (unsettled == 1 ? "is" : "are") + " not settled yet."};
  }
  // Replacing the units and emptying the used-icon table go through one DocumentEdit named
  // kMakeMergedCommand.
  DocumentEdit edit(document, kMakeMergedCommand);
  replaceUnits(edit, result.merged);
  edit.setUsedIcons({});
  edit.commit();
  return {};
}

}  // namespace zr4
