/*
 * Tests the field-by-field comparison of two equipment documents and the three-way merge of a base
 * with two edited copies. The helpers look a column up by its name in recordFields() and read or
 * write it through that column's get and set, so tests can name fields as text. appendUnit and
 * dropTo change the unit count the way adding or removing units at the end would. The diff tests
 * build documents with fillNumbered, edit one through test::poke, and check diffDocuments rows,
 * their CSV and readable text, takeOtherValues and unitFilter. The merge tests run a table of
 * edits against a six-unit base, then check preferences, reports and openMergedDocument.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <tuple>

#include "equipment_builder.h"
#include "model/change_set.h"
#include "model/file_diff.h"
#include "model/file_merge.h"
#include "model/record_fields.h"

namespace zr4 {
namespace {

using test::fillNumbered;

// Scans the kFieldCount entries of recordFields() in order and returns the first whose name
// matches. An unknown name records a non-fatal failure and falls back to column 0, so the test
// goes on against that column instead of stopping.
int columnOf(std::string_view name) {
  for (int column = 0; column < kFieldCount; ++column) {
    if (recordFields()[static_cast<size_t>(column)].name == name) return column;
  }
  ADD_FAILURE() << "no column " << name;
  return 0;
}

void setField(Document& document, int unit, std::string_view field, int value) {
  // Resolves the column by name, then stores the value through that field's setter on the record
  // reached through test::poke.
  recordFields()[static_cast<size_t>(columnOf(field))].set(zr4::test::poke(document).record(unit), value);
}

int field(const EquipmentData& data, int unit, std::string_view name) {
  // Reads from plain EquipmentData, such as MergeResult::merged, rather than from a Document.
  // records.at throws for a unit past the merged count, which fails the test instead of reading
  // out of range.
  return recordFields()[static_cast<size_t>(columnOf(name))].get(data.records.at(static_cast<size_t>(unit)));
}

// Appends a unit past the count, as Add Unit at the end would.
void appendUnit(Document& document, const std::string& name, int fuel) {
  // The new unit's number is the current count, so with six units (0 to 5) it becomes unit 6.
  const int unit = document.unitCount();
  // Starts the slot from a default UnitRecord, so every field other than Index and fuel holds
  // default values.
  zr4::test::poke(document).record(unit) = UnitRecord{};
  // Index is set to the unit number, the value a save writes, so the merge sees no stray Index
  // change.
  zr4::test::poke(document).record(unit).Index = static_cast<int16_t>(unit);
  zr4::test::poke(document).record(unit).fuel = static_cast<uint8_t>(fuel);
  zr4::test::poke(document).setName(unit, name);
  // The count is raised only after the record and name are in place.
  zr4::test::poke(document).setUnitCount(unit + 1);
}

// Lowers the count only; this helper does not clear records past the new count.
void dropTo(Document& document, int count) { zr4::test::poke(document).setUnitCount(count); }

// --- Difference

TEST(FileDiff, AStaleIndexAndIconPaddingAreNoDifference) {
  Document a;
  Document b;
  fillNumbered(a, 5);
  fillNumbered(b, 5);
  // Unit 2's Index of 40 differs from its unit number, and unit 3 gets blank padding instead of
  // the default padding. The expectation below treats both as no difference.
  setField(b, 2, "Index", 40);
  zr4::test::poke(b).record(3).setIconName("ic3", ' ');
  zr4::test::poke(b).record(4).setIconName("IC4");
  // The readable diff is streamed only on failure, to show which rows appeared.
  EXPECT_TRUE(diffDocuments(a, b).identical()) << diffReadableText(diffDocuments(a, b), a, b);
  // A single real edit must produce exactly one row, in the fuel column.
  setField(b, 2, "fuel", 1);
  const FileDiff diff = diffDocuments(a, b);
  ASSERT_EQ(diff.rows.size(), 1u);
  EXPECT_EQ(diff.rows[0].column, columnOf("fuel"));
}

TEST(FileDiff, IdenticalFilesHaveNoDifference) {
  Document a;
  Document b;
  fillNumbered(a, 30);
  fillNumbered(b, 30);
  const FileDiff diff = diffDocuments(a, b);
  EXPECT_TRUE(diff.identical());
  // With no rows, the CSV still holds its header line, ended by CRLF, while the readable text is
  // empty.
  EXPECT_EQ(diffCsvText(a, b, diff), "Index,Field,A,B\r\n");
  EXPECT_EQ(diffReadableText(diff, a, b), "");
}

TEST(FileDiff, RowsInUnitThenExportColumnOrderWithWholeUnitsForTheCount) {
  Document a;
  Document b;
  fillNumbered(a, 5);
  fillNumbered(b, 7);
  setField(b, 3, "unknown6(21)", 9);
  setField(b, 3, "soft_attack", 10);
  zr4::test::poke(b).setName(1, "Tank \"big\", new");
  zr4::test::poke(a).record(2).setIconName("tank");
  // A's "tank" and B's blank-padded "tank9" differ in content, not only in padding, so this row
  // stays. The CSV writes both as six characters, with padding shown as blanks.
  zr4::test::poke(b).record(2).setIconName("tank9", ' ');

  const FileDiff diff = diffDocuments(a, b);
  // Six rows: unit 1's name, unit 2's icon, two fields of unit 3, and one whole-unit row each for
  // units 5 and 6, which only B has.
  ASSERT_EQ(diff.rows.size(), 6u);
  // Rows follow unit order, then export column order, so soft_attack comes before unknown6(21)
  // although it was set second. Quotes inside a name are doubled, and whole-unit rows leave the
  // missing side's cell empty.
  EXPECT_EQ(diffCsvText(a, b, diff),
            "Index,Field,A,B\r\n"
            "1,Name,\"Unit 1\",\"Tank \"\"big\"\", new\"\r\n"
            "2,icon_name,\"tank  \",\"tank9 \"\r\n"
            "3,soft_attack,3,10\r\n"
            "3,unknown6(21),0,9\r\n"
            "5,(unit),,\"Unit 5\"\r\n"
            "6,(unit),,\"Unit 6\"\r\n");
  const std::string text = diffReadableText(diff, a, b);
  // Cuts the text after its second newline. The count line comes first, then the first unit row.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
            "unit count: 5 -> 7\nunit 1 \"Unit 1\": Name Unit 1 -> Tank \"big\", new\n");
  EXPECT_NE(text.find("unit 3 \"Unit 3\": soft_attack 3 -> 10\n"), std::string::npos) << text;
  EXPECT_NE(text.find("unit 6 \"Unit 6\": only in B\n"), std::string::npos) << text;

  // The other way round, the extra units are A's.
  EXPECT_NE(diffCsvText(b, a, diffDocuments(b, a)).find("6,(unit),\"Unit 6\",\r\n"), std::string::npos);
}

TEST(FileDiff, TakingOtherValuesIsOneChangeSetThatRemovesThoseRows) {
  Document current;
  Document other;
  fillNumbered(current, 6);
  fillNumbered(other, 8);
  setField(other, 2, "fuel", 40);
  setField(other, 2, "ammo", 7);
  zr4::test::poke(other).setName(4, "Renamed");
  FileDiff diff = diffDocuments(current, other);
  // Take fuel of unit 2, the name of unit 4 and the last unit only the other file has (unit 7): unit 6
  // comes with it, since the numbers leave no gap.
  std::vector<DiffRow> picked;
  for (const DiffRow& row : diff.rows) {
    // Picks three rows: unit 2's fuel, every row of unit 4, and unit 7's whole-unit row.
    if ((row.unit == 2 && row.column == columnOf("fuel")) || row.unit == 4 || row.unit == 7) picked.push_back(row);
  }
  Result<ChangeSet> set = takeOtherValues(current, other, picked);
  ASSERT_TRUE(set.ok()) << set.error();
  // Taking unit 7, the last of the other file's 8 units (0 to 7), raises the count to 8.
  EXPECT_EQ(set->unitCount, 8);
  // All picked values are applied as one change set under the given label, and the document is
  // marked changed.
  ASSERT_TRUE(applyChangeSet(current, *set, "Take other value").ok());
  EXPECT_TRUE(current.changed());
  diff = diffDocuments(current, other);
  // Only unit 2's ammo remains different, because only its fuel was picked.
  ASSERT_EQ(diff.rows.size(), 1u);
  EXPECT_EQ(diff.rows[0].unit, 2);
  EXPECT_EQ(diff.rows[0].column, columnOf("ammo"));

  // Units only the current file has: taking the other side drops them and every later unit.
  Document shorter;
  // Current now has 8 units and shorter has 5, so units 5, 6 and 7 exist only in current.
  fillNumbered(shorter, 5);
  diff = diffDocuments(current, shorter);
  std::vector<DiffRow> unit6;
  for (const DiffRow& row : diff.rows) {
    if (row.unit == 6 && row.column == kWholeUnit) unit6.push_back(row);
  }
  // Taking shorter's side for unit 6 drops units 6 and 7. The count becomes 6 and unit 5 stays.
  set = takeOtherValues(current, shorter, unit6);
  ASSERT_TRUE(set.ok());
  EXPECT_EQ(set->unitCount, 6);

  // A row that no longer matches the files is refused.
  EXPECT_FALSE(takeOtherValues(current, shorter, {DiffRow{2, kWholeUnit, "", ""}}).ok());
  // Unit 6 is not in shorter, so a field row for it does not match either.
  EXPECT_FALSE(takeOtherValues(current, shorter, {DiffRow{6, 3, "", ""}}).ok());
}

TEST(FileDiff, UnitFilterTakesANumberOrARange) {
  struct Case {
    const char* text;
    bool ok;
    int first;
    int last;
  };
  // Each case gives the text, whether it parses, and the expected first and last unit. Empty text
  // spans 0 to Document::kMaxUnits, and blanks around numbers are allowed.
  for (const Case& c : std::vector<Case>{{"", true, 0, Document::kMaxUnits},
                                         {" 12 ", true, 12, 12},
                                         {"10-20", true, 10, 20},
                                         {"10 - 20", true, 10, 20},
                                         {"20-10", false, 0, 0},
                                         {"x", false, 0, 0},
                                         {"-5", false, 0, 0},
                                         {"99999", false, 0, 0}}) {
    Result<DiffFilter> filter = unitFilter(c.text);
    EXPECT_EQ(filter.ok(), c.ok) << c.text;
    if (!filter.ok()) {
      // A refused text must be quoted in the error message, so the user sees what was wrong.
      EXPECT_NE(filter.error().find(c.text), std::string::npos) << filter.error();
      continue;
    }
    EXPECT_EQ(filter->firstUnit, c.first) << c.text;
    EXPECT_EQ(filter->lastUnit, c.last) << c.text;
  }
  DiffFilter filter = *unitFilter("3-4");
  // With the column set as well, a row must match both the unit range (3 to 4) and the column.
  filter.column = kWholeUnit;
  EXPECT_TRUE(filter.matches({3, kWholeUnit, "", ""}));
  EXPECT_FALSE(filter.matches({3, 2, "", ""}));
  EXPECT_FALSE(filter.matches({5, kWholeUnit, "", ""}));
}

// --- Merge

struct MergeCase {
  const char* what;
  // Edits applied to a copy of the base to make our side; theirs is built the same way from
  // another copy.
  std::function<void(Document&)> ours;
  std::function<void(Document&)> theirs;
  int count;      // merged unit count (when complete)
  int conflicts;  // number of conflicts
  // Runs after the common checks on conflicts and count, to test what this case alone should
  // produce.
  std::function<void(const MergeResult&)> check;
};

TEST(FileMerge, EveryRule) {
  // Leaves a side equal to the base.
  const auto none = [](Document&) {};
  const std::vector<MergeCase> cases = {
      {"nothing changed", none, none, 6, 0, [](const MergeResult& r) { EXPECT_TRUE(r.takes.empty()); }},
      {"ours only", [](Document& d) { setField(d, 2, "fuel", 50); }, none, 6, 0,
       [](const MergeResult& r) {
         EXPECT_EQ(field(r.merged, 2, "fuel"), 50);
         ASSERT_EQ(r.takes.size(), 1u);
         EXPECT_EQ(r.takes[0].from, MergeOrigin::Ours);
       }},
      {"theirs only", none, [](Document& d) { setField(d, 2, "nn_prestige", -300); }, 6, 0,
       [](const MergeResult& r) {
         EXPECT_EQ(field(r.merged, 2, "nn_prestige"), -300);
         EXPECT_EQ(r.takes.at(0).from, MergeOrigin::Theirs);
       }},
      {"each side another field of one unit", [](Document& d) { setField(d, 3, "fuel", 1); },
       [](Document& d) { setField(d, 3, "ammo", 2); }, 6, 0,
       [](const MergeResult& r) {
         EXPECT_EQ(field(r.merged, 3, "fuel"), 1);
         EXPECT_EQ(field(r.merged, 3, "ammo"), 2);
       }},
      {"both the same", [](Document& d) { setField(d, 1, "movement", 9); },
       [](Document& d) { setField(d, 1, "movement", 9); }, 6, 0,
       [](const MergeResult& r) {
         EXPECT_EQ(field(r.merged, 1, "movement"), 9);
         // The same new value on both sides is taken once and marked as coming from both.
         EXPECT_EQ(r.takes.at(0).from, MergeOrigin::Both);
       }},
      // A save writes the unit number as the Index, and icon names compare without their padding.
      {"a stale Index on one side is no change", [](Document& d) { setField(d, 2, "Index", 9); },
       [](Document& d) { setField(d, 2, "fuel", 7); }, 6, 0,
       [](const MergeResult& r) {
         EXPECT_EQ(field(r.merged, 2, "fuel"), 7);
         ASSERT_EQ(r.takes.size(), 1u);
         EXPECT_EQ(r.takes[0].column, columnOf("fuel"));
       }},
      {"icon padding on one side does not block the other side's icon",
       [](Document& d) { zr4::test::poke(d).record(3).setIconName("ic3", ' '); },
       [](Document& d) { zr4::test::poke(d).record(3).setIconName("zz"); }, 6, 0,
       [](const MergeResult& r) {
         // Theirs' new icon wins over ours' padding change, and it keeps the NUL padding it was
         // set with.
         EXPECT_EQ(r.merged.records.at(3).iconNameRaw(), std::string("zz\0\0\0\0", 6));
         ASSERT_EQ(r.takes.size(), 1u);
         EXPECT_EQ(r.takes[0].from, MergeOrigin::Theirs);
       }},
      {"conflict", [](Document& d) { setField(d, 1, "movement", 9); },
       [](Document& d) { setField(d, 1, "movement", 8); }, 6, 1,
       [](const MergeResult& r) {
         const MergeConflict& c = r.conflicts.at(0);
         EXPECT_EQ(c.column, columnOf("movement"));
         // The conflict line names the unit and column and lists base, ours and theirs. Unit 1's
         // movement is 0 in the base.
         EXPECT_EQ(mergeConflictLine(c), "unit 1 \"Unit 1\": movement base 0, ours 9, theirs 8");
       }},
      {"names", [](Document& d) { zr4::test::poke(d).setName(1, "Ours 1"), zr4::test::poke(d).setName(3, "Ours 3"); },
       [](Document& d) { zr4::test::poke(d).setName(2, "Theirs 2"), zr4::test::poke(d).setName(3, "Theirs 3"); }, 6, 1,
       [](const MergeResult& r) {
         EXPECT_EQ(r.merged.names.at(1), "Ours 1");
         EXPECT_EQ(r.merged.names.at(2), "Theirs 2");
         // Units 1 and 2 are each renamed on one side only, so they merge. Unit 3 is renamed on
         // both sides, which gives the single conflict, in the name column.
         EXPECT_EQ(r.conflicts.at(0).column, kColumnName);
         EXPECT_EQ(r.conflicts.at(0).ours, "Ours 3");
       }},
      {"icon name padding is a change", [](Document& d) { zr4::test::poke(d).record(4).setIconName("ic4", ' '); }, none, 6, 0,
       [](const MergeResult& r) { EXPECT_EQ(r.merged.records.at(4).iconNameRaw(), std::string("ic4   ")); }},
      {"added on one side", [](Document& d) { appendUnit(d, "New A", 5), appendUnit(d, "New B", 6); }, none, 8, 0,
       [](const MergeResult& r) {
         EXPECT_EQ(r.merged.names.at(7), "New B");
         // Units added at the end by one side alone are taken as Added.
         EXPECT_EQ(r.takes.at(0).action, MergeTake::Action::Added);
       }},
      {"added the same on both", [](Document& d) { appendUnit(d, "New", 5); },
       [](Document& d) { appendUnit(d, "New", 5), appendUnit(d, "More", 1); }, 8, 0,
       [](const MergeResult& r) { EXPECT_EQ(r.merged.names.at(7), "More"); }},
      {"added differently on both: no base", [](Document& d) { appendUnit(d, "Ours new", 5); },
       [](Document& d) { appendUnit(d, "Theirs new", 7); }, 7, 2,
       [](const MergeResult& r) {
         // Units added differently on both sides have no base. The 2 conflicts are their names and
         // their fuel (5 against 7), and the count shown, 7, is the larger one.
         EXPECT_FALSE(r.conflicts.at(0).hasBase);
         EXPECT_EQ(mergeConflictLine(r.conflicts.at(0)),
                   "unit 6 \"Ours new\": Name no base, ours Ours new, theirs Theirs new");
       }},
      {"dropped unchanged: the drop wins", [](Document& d) { dropTo(d, 4); }, none, 4, 0,
       [](const MergeResult& r) {
         EXPECT_EQ(r.takes.at(0).action, MergeTake::Action::Dropped);
         EXPECT_EQ(r.takes.at(0).from, MergeOrigin::Ours);
       }},
      {"dropped by one, changed by the other", [](Document& d) { dropTo(d, 5); },
       [](Document& d) { setField(d, 5, "fuel", 3); }, 5, 1,
       [](const MergeResult& r) {
         EXPECT_EQ(r.conflicts.at(0).column, kWholeUnit);
         // A unit dropped by one side and changed by the other conflicts as a whole unit, with the
         // side's action shown in place of a value.
         EXPECT_EQ(mergeConflictLine(r.conflicts.at(0)),
                   "unit 5 \"Unit 5\": unit base Unit 5, ours (dropped), theirs (changed)");
       }},
      {"a drop below a kept unit stays", [](Document& d) { dropTo(d, 3); },
       [](Document& d) { appendUnit(d, "Far", 1); }, 7, 0,
       [](const MergeResult& r) {
         // Theirs keeps units up to 6, so units 3, 4 and 5, which ours dropped, stay to leave no
         // gap in the numbers.
         EXPECT_EQ(r.merged.names.at(3), "Unit 3");
         EXPECT_EQ(r.merged.names.at(6), "Far");
         int kept = 0;
         for (const MergeTake& t : r.takes) kept += t.action == MergeTake::Action::KeptForCount ? 1 : 0;
         // The three kept units are counted as KeptForCount takes.
         EXPECT_EQ(kept, 3);
       }},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Document base;
    fillNumbered(base, 6);
    Document ours = base;
    Document theirs = base;
    c.ours(ours);
    c.theirs(theirs);
    const MergeResult result = mergeDocuments(base, ours, theirs);
    EXPECT_EQ(static_cast<int>(result.conflicts.size()), c.conflicts);
    // A result is complete exactly when it has no conflicts.
    EXPECT_EQ(result.complete(), c.conflicts == 0);
    if (result.complete()) {
      // The merged count is checked only for complete results, as the table's count field applies
      // only then.
      EXPECT_EQ(static_cast<int>(result.merged.records.size()), c.count);
      // Names and records must stay the same length in every complete merge.
      EXPECT_EQ(result.merged.names.size(), result.merged.records.size());
    }
    c.check(result);
  }
}

TEST(FileMerge, ConflictsAreSettledPerConflictOrByPreference) {
  Document base;
  fillNumbered(base, 6);
  Document ours = base;
  Document theirs = base;
  setField(ours, 1, "fuel", 11);
  setField(theirs, 1, "fuel", 12);
  setField(ours, 2, "ammo", 21);
  setField(theirs, 2, "ammo", 22);
  dropTo(ours, 5);
  // Three conflicts in unit order: unit 1 fuel, unit 2 ammo, and unit 5 dropped by ours but
  // changed by theirs.
  setField(theirs, 5, "fuel", 99);

  // The options hold a list of per-conflict choices, then a preference for every conflict the list
  // leaves open.
  MergeResult preferTheirs = mergeDocuments(base, ours, theirs, {{}, MergeSide::Theirs});
  ASSERT_TRUE(preferTheirs.complete());
  EXPECT_EQ(field(preferTheirs.merged, 1, "fuel"), 12);
  EXPECT_EQ(field(preferTheirs.merged, 2, "ammo"), 22);
  // Preferring theirs keeps unit 5, so 6 records stay and unit 5's fuel is 99.
  ASSERT_EQ(preferTheirs.merged.records.size(), 6u);
  EXPECT_EQ(field(preferTheirs.merged, 5, "fuel"), 99);

  MergeResult preferOurs = mergeDocuments(base, ours, theirs, {{}, MergeSide::Ours});
  EXPECT_EQ(field(preferOurs.merged, 1, "fuel"), 11);
  // Preferring ours takes the drop, leaving 5 records.
  EXPECT_EQ(preferOurs.merged.records.size(), 5u);

  // One settled by hand, the rest by the preference; one left open keeps the result incomplete.
  MergeResult mixed = mergeDocuments(base, ours, theirs, {{MergeSide::Theirs}, MergeSide::Ours});
  EXPECT_EQ(field(mixed.merged, 1, "fuel"), 12);
  EXPECT_EQ(field(mixed.merged, 2, "ammo"), 21);
  // The second entry is left open and there is no preference, so exactly one conflict stays
  // unsettled.
  MergeResult open = mergeDocuments(base, ours, theirs, {{MergeSide::Theirs, std::nullopt, MergeSide::Ours}, {}});
  EXPECT_EQ(open.unsettledCount(), 1);

  const std::string report = mergeReportText(mixed, base, ours, theirs);
  EXPECT_NE(report.find("Merged 5 units (base 6, ours 5, theirs 6).\n"), std::string::npos) << report;
  EXPECT_NE(report.find("unit 1 \"Unit 1\": fuel base 0, ours 11, theirs 12 -> theirs\n"), std::string::npos) << report;

  // A merged document is a new, unsaved file; an open merge is refused and changes nothing.
  Document target;
  fillNumbered(target, 2);
  // Opening an incomplete merge is refused, and the target keeps its 2 units.
  EXPECT_FALSE(openMergedDocument(target, open).ok());
  EXPECT_EQ(target.unitCount(), 2);
  // A complete merge replaces the target's units and marks the document changed.
  ASSERT_TRUE(openMergedDocument(target, mixed).ok());
  EXPECT_EQ(target.unitCount(), 5);
  EXPECT_TRUE(target.changed());
  EXPECT_EQ(target.record(1).fuel, 12);
}

TEST(FileMerge, DifferentUnitsAddedByBothSidesAreNeverTheSameOnBothSides) {
  Document base;
  fillNumbered(base, 6);
  Document ours = base;
  Document theirs = base;
  appendUnit(ours, "Ours new", 1);
  appendUnit(theirs, "Theirs new", 2);
  const MergeResult open = mergeDocuments(base, ours, theirs);
  // The new unit 6 differs in name and fuel, one conflict each.
  EXPECT_EQ(open.conflicts.size(), 2u);  // Name and fuel

  for (const auto& [side, kept, name] : {std::tuple{MergeSide::Theirs, "kept theirs", "Theirs new"},
                                         std::tuple{MergeSide::Ours, "kept ours", "Ours new"}}) {
    // Preferring one side settles both conflicts, so unit 6 is wholly that side's. The report
    // names the side kept and lists no section for identical changes.
    const MergeResult result = mergeDocuments(base, ours, theirs, {{}, side});
    ASSERT_TRUE(result.complete());
    const std::string report = mergeReportText(result, base, ours, theirs);
    EXPECT_EQ(report.find("The same on both sides"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("  unit 6 \"") + name +
                          "\": added by both sides as different units (ours \"Ours new\", theirs \"Theirs new\"); " +
                          kept + "\n"),
              std::string::npos)
        << report;
  }
  // Settled half each way, the unit is neither side's.
  const MergeResult mixed = mergeDocuments(base, ours, theirs, {{MergeSide::Ours, MergeSide::Theirs}, {}});
  ASSERT_TRUE(mixed.complete());
  const std::string report = mergeReportText(mixed, base, ours, theirs);
  EXPECT_NE(report.find("Added by both sides, different:\n  unit 6 \"Ours new\": added by both sides as different "
                        "units (ours \"Ours new\", theirs \"Theirs new\"); merged field by field"),
            std::string::npos)
      << report;
  // Identical units added by both sides are the same on both sides.
  Document same = ours;
  // Merging ours with an identical copy treats the added unit 6 as the same on both sides.
  const std::string sameReport = mergeReportText(mergeDocuments(base, ours, same), base, ours, same);
  EXPECT_NE(sameReport.find("The same on both sides:\n  unit 6 \"Ours new\": added\n"), std::string::npos)
      << sameReport;
}

TEST(FileMerge, MergingAFileWithItselfIsIdentity) {
  Document base;
  fillNumbered(base, 40);
  // A blank-padded icon is included, so the identity also holds when padding is present.
  zr4::test::poke(base).record(7).setIconName("ab", ' ');
  const MergeResult result = mergeDocuments(base, base, base);
  ASSERT_TRUE(result.complete());
  Document merged;
  ASSERT_TRUE(openMergedDocument(merged, result).ok());
  // The merged document, opened as a file, must compare as identical to the base.
  EXPECT_TRUE(diffDocuments(base, merged).identical());
}

}  // namespace
}  // namespace zr4
