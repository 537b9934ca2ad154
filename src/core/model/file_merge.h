#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/equipment_file.h"
#include "model/file_diff.h"

namespace zr4 {

// Three-way merge of two mods (ours, theirs) of one base file, by unit number and field:
// - a field changed on one side only takes that side; changed the same on both takes it; changed
//   differently is a conflict;
// - units past the base's count that only one side has are added; units both sides added are merged field
//   by field without a base (any difference is a conflict);
// - a stale Index and icon name padding are no change (a save writes the unit number and the names compare
//   without padding);
// - a unit one side dropped (its count is lower) while the other changed it is a conflict; otherwise the
//   drop wins;
// - the merged count leaves no gap: a dropped unit below a unit that the merge keeps stays, with the
//   values of the side that kept it.

enum class MergeSide { Ours, Theirs };

struct MergeConflict {
  int unit = 0;
  int column = kWholeUnit;  // the export's column, or kWholeUnit: one side dropped the unit, the other changed it
  bool hasBase = true;      // false for a unit that both sides added
  std::string name;         // the unit's name, for listings (ours when ours has the unit)
  // Plain cell texts; for a whole unit "(dropped)" on the side that dropped it and "(changed)" on the other.
  std::string base;
  std::string ours;
  std::string theirs;
  std::optional<MergeSide> settled;  // the side taken, when the choices settled it
};

enum class MergeOrigin { Ours, Theirs, Both };

// What the merge took from where, for the report.
struct MergeTake {
  // AddedByBoth: both sides added different units at this number; `from` is the side whose unit was kept,
  // Both when the settled conflicts took fields from each.
  enum class Action { Field, Added, AddedByBoth, Dropped, KeptForCount };
  int unit = 0;
  int column = kWholeUnit;  // for Field: the export's column
  MergeOrigin from = MergeOrigin::Ours;
  Action action = Action::Field;
};

// How conflicts are settled: per conflict (by its position in the result's list, which is the same for
// the same three files), else `prefer`, else not at all.
struct MergeChoices {
  std::vector<std::optional<MergeSide>> perConflict;
  std::optional<MergeSide> prefer;
};

struct MergeResult {
  int baseCount = 0;
  int oursCount = 0;
  int theirsCount = 0;
  std::vector<MergeConflict> conflicts;  // in unit order, then column order
  std::vector<MergeTake> takes;          // in unit order, then column order
  // The merged units; meaningful only when complete().
  EquipmentData merged;

  int unsettledCount() const;
  bool complete() const { return unsettledCount() == 0; }
};

MergeResult mergeDocuments(const Document& base, const Document& ours, const Document& theirs,
                           const MergeChoices& choices = {});

// `unit 12 "Name": fuel base 5, ours 6, theirs 7` (`no base` for a unit both sides added), and
// ` -> ours` or ` -> theirs` once settled.
std::string mergeConflictLine(const MergeConflict& conflict);

// For people, LF line ends: the merged count, what came from ours, from theirs and from both, how each
// conflict was settled, and the dropped units kept so that the count leaves no gap.
std::string mergeReportText(const MergeResult& result, const Document& base, const Document& ours,
                            const Document& theirs);

inline constexpr const char* kMakeMergedCommand = "Make merged file";
// Makes the document the merged file, as a new file that is not saved yet (one undo step): unit order,
// record index and current unit 0, used-icon table empty, changed flag set when anything differs. The work folder is kept. Refused, with nothing
// changed, when the merge still has unsettled conflicts.
Status openMergedDocument(Document& document, const MergeResult& result);

}  // namespace zr4
