/*
 * Checks the undo history against the written file bytes. Each editing operation must commit as
 * one named step with one observer notification, undo to the loaded bytes and an unchanged state,
 * and redo to the edited bytes. Further tests cover refused and empty operations, a save whose
 * renumbering joins the last step, New clearing the history, branching and jumping between steps,
 * the byte bound that drops the oldest steps, and DocumentEdit putting everything back when not
 * committed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor/unit_icon.h"
#include "equipment_builder.h"
#include "model/batch_change.h"
#include "model/change_set.h"
#include "model/csv_export.h"
#include "model/csv_import.h"
#include "model/document_edit.h"
#include "model/equipment_file.h"
#include "model/icon_usage.h"
#include "model/unit_list.h"
#include "model/unit_operations.h"
#include "sheet/apply_grid.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

// Counts the combined notifications and keeps the last one.
class ChangeCounter : public DocumentObserver {
 public:
  // Runs once per commit, undo or redo, so calls can be compared with the number of those so far.
  void documentChanged(const Document&, const DocumentChange& change) override {
    ++calls;
    last = change;
  }
  int calls = 0;
  DocumentChange last;
};

// The pair as it would be written, without the renumbering a save does first.
std::string fileBytes(const Document& document) { return eqpFileBytes(document) + "|" + namesFileBytes(document); }

// Six units whose records give suffix letters, whose icons are numbered wrongly and whose Index fields
// match their slots, loaded clean.
void fillFixture(Document& document) {
  std::vector<test::UnitSpec> units{{"Not Used", test::unitRecord(0)}};
  for (int u = 1; u < 6; ++u) {
    // The class passed is u itself; odd units get icon pz4 and even ones tiger.
    UnitRecord r = test::unitRecord(u, u % 2 ? "pz4" : "tiger");
    r.Index = static_cast<int16_t>(u);
    // Soft_attack runs 10 to 50, so every record's bytes differ and a record in the wrong slot
    // changes the compared bytes.
    r.soft_attack = static_cast<uint8_t>(10 * u);
    if (u == 2) r.unit_special[0] = 8;
    if (u == 3) r.movement_method = 11;
    units.push_back({"Unit " + std::to_string(u), r});
  }
  test::fillDocument(document, units);
}

// stepName is the name the history must report for the step; run returns whether the operation
// succeeded.
struct Operation {
  const char* stepName;
  std::function<bool(Document&)> run;
};

// One entry per editing entry point, each making a change that alters the file bytes.
std::vector<Operation> operations() {
  return {
      {"Use unitdata",
       [](Document& d) {
         // Both the record and the name change, so one step has to cover both.
         UnitRecord r = d.record(2);
         r.hard_attack = 77;
         return storeUnit(d, 2, r, "Renamed").ok();
       }},
      {"Add Unit", [](Document& d) { return addUnit(d, 2).ok(); }},
      {"Delete unit", [](Document& d) { return deleteUnit(d, 3).ok(); }},
      {"Copy Unitdata From...", [](Document& d) { return storeUnitIconName(d, 4, "bomber.shp").ok(); }},
      {"Return and Use changes",
       [](Document& d) {
         SheetGrid grid = gridFromDocument(d);
         grid.setCell(1, 3, "99");
         // Four rows are fewer than the grid built from six units holds, so the applied grid both
         // sets a value and shortens the list.
         grid.setRowCount(4);
         return applyGrid(d, grid).ok();
       }},
      {"Add [A/PBEM] suffix",
       [](Document& d) { return addSuffixes(d).ok(); }},
      {"Show Stats",
       [](Document& d) {
         // numberIcons returns nothing, so success is assumed and the test's byte comparison shows
         // whether it changed anything.
         numberIcons(d, "Show Stats");
         return true;
       }},
      {"Take values",
       [](Document& d) {
         // Seven is one more than the fixture's six units: slot 6 receives a new record while slot
         // 1 takes a copy of record 3 under a new name.
         ChangeSet set{7, {{1, d.record(3), "Copied"}, {6, test::unitRecord(4, "fort"), "Added"}}};
         return applyChangeSet(d, set, "Take values").ok();
       }},
      {"Change units",
       [](Document& d) {
         // The assignment names no country, so no country table is needed; units 1, 3 and 5 each
         // get 2 added to hard_attack.
         Result<BatchEdit> edit = parseAssignment("hard_attack+=2", nullptr);
         return edit && changeUnits(d, {1, 3, 5}, {*edit}, "Change units").ok();
       }},
      {"Import CSV",
       [](Document& d) {
         std::string csv = csvText(d);
         // 8 is the length of "Unit 2" with its quotes, so only that cell is rewritten before the
         // text is read back.
         csv.replace(csv.find("\"Unit 2\""), 8, "\"Imported\"");
         Result<CsvImport> import = readCsvImport(d, csv, "units.csv");
         return import && applyCsvImport(d, *import).ok();
       }},
  };
}

TEST(Undo, EveryOperationIsOneStepThatUndoesAndRedoesToTheSameBytes) {
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.stepName);
    Document document;
    fillFixture(document);
    ChangeCounter counter;
    document.addObserver(&counter);
    const std::string before = fileBytes(document);
    const int countBefore = document.unitCount();

    ASSERT_TRUE(op.run(document));
    const std::string after = fileBytes(document);
    const int countAfter = document.unitCount();
    EXPECT_NE(after, before);
    EXPECT_EQ(counter.calls, 1) << "one notification per commit";
    EXPECT_TRUE(document.changed());
    EXPECT_EQ(document.history().stepCount(), 1);
    EXPECT_EQ(document.history().undoName(), op.stepName);

    // Undo must notify once with cause Undo, restore the loaded bytes, count and order, and clear
    // changed() because the loaded state is the clean one.
    ASSERT_TRUE(undo(document));
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(counter.last.cause, DocumentChange::Cause::Undo);
    EXPECT_EQ(fileBytes(document), before);
    EXPECT_EQ(document.unitCount(), countBefore);
    EXPECT_TRUE(document.inUnitOrder());
    EXPECT_FALSE(document.changed()) << "back at the loaded state";
    EXPECT_EQ(document.history().redoName(), op.stepName);

    ASSERT_TRUE(redo(document));
    EXPECT_EQ(counter.calls, 3);
    EXPECT_EQ(fileBytes(document), after);
    EXPECT_EQ(document.unitCount(), countAfter);
    EXPECT_TRUE(document.changed());
    // With the only step redone, nothing is left to redo.
    EXPECT_FALSE(redo(document));
    // The counter is declared after the document and so destroyed first; removing it here keeps
    // the document from holding a pointer to it.
    document.removeObserver(&counter);
  }
}

TEST(Undo, RefusedOrEmptyOperationsRecordNothingAndNotifyNobody) {
  // Each returns whether the operation succeeded; the last two succeed without changing anything.
  struct Case {
    const char* what;
    std::function<bool(Document&)> run;
    // Defaults to false, the case being expected to be refused.
    bool succeeds = false;
  };
  const std::vector<Case> cases = {
      {"empty name", [](Document& d) { return storeUnit(d, 2, d.record(2), "   ").ok(); }},
      {"unit past the count", [](Document& d) { return storeUnit(d, 6, d.record(2), "X").ok(); }},
      {"add in sorted list",
       [](Document& d) {
         // setOrder's own notification is the one call the loop allows for this case; the add
         // itself is refused.
         test::setOrder(d, {5, 4, 3, 2, 1, 0});
         return addUnit(d, 1).ok();
       }},
      {"delete the dummy", [](Document& d) { return deleteUnit(d, 0).ok(); }},
      {"grid value out of range",
       [](Document& d) {
         SheetGrid grid = gridFromDocument(d);
         grid.setCell(1, 3, "300");
         return applyGrid(d, grid).ok();
       }},
      {"change set with a gap", [](Document& d) { return applyChangeSet(d, {8, {{7, {}, "X"}}}, "Take").ok(); }},
      {"unchanged name", [](Document& d) { return storeUnit(d, 2, d.record(2), d.name(2)).ok(); }, true},
      {"unchanged grid", [](Document& d) { return applyGrid(d, gridFromDocument(d)).ok(); }, true},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    SCOPED_TRACE(what);
    Document document;
    fillFixture(document);
    // Done before the byte snapshot and the observer, so only the case's own run is measured.
    countUsedIcons(document);
    const std::string before = fileBytes(document);
    ChangeCounter counter;
    document.addObserver(&counter);
    const uint64_t version = document.version();
    EXPECT_EQ(c.run(document), c.succeeds);
    EXPECT_EQ(fileBytes(document), before);
    // A refused or empty operation must not even raise the version.
    EXPECT_EQ(document.version(), version);
    EXPECT_EQ(document.history().stepCount(), 0);
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(counter.calls, what == "add in sorted list" ? 1 : 0) << "only the sort is told";
    document.removeObserver(&counter);
  }
}

TEST(Undo, SavedStateIsTheCleanOneAndASaveRenumbersInsideTheLastStep) {
  test::TempFolder temp;
  Document document;
  fillFixture(document);
  const std::string loaded = fileBytes(document);
  ASSERT_TRUE(addUnit(document, 1));  // moves units 2..5 down without renumbering them
  ASSERT_TRUE(saveEquipmentFile(document, temp.path(), temp.path(), "txt"));
  EXPECT_FALSE(document.changed());
  const std::string saved = fileBytes(document);
  // The written files equal the document's bytes after the save, so the renumbering is kept in the
  // document, not only in the files.
  EXPECT_EQ(temp.read("EQUIP97.EQP") + "|" + temp.read("EQUIP97.TXT"), saved);

  // Undo takes back the added unit together with the save's renumbering, both lying in the one
  // step.
  ASSERT_TRUE(undo(document));
  EXPECT_TRUE(document.changed()) << "the saved state is no longer shown";
  EXPECT_EQ(fileBytes(document), loaded) << "the renumbering went with the step";
  ASSERT_TRUE(redo(document));
  // Redo returns to the saved bytes, which are again the clean state.
  EXPECT_FALSE(document.changed());
  EXPECT_EQ(fileBytes(document), saved);
}

TEST(Undo, LoadAndNewStartAFreshHistory) {
  Document document;
  fillFixture(document);
  ASSERT_TRUE(addUnit(document, 1));
  ASSERT_TRUE(undo(document));
  ASSERT_TRUE(document.history().canRedo());
  // newEquipmentFile drops the undone step too, so neither undo nor redo has anything left.
  newEquipmentFile(document);
  EXPECT_EQ(document.history().stepCount(), 0);
  EXPECT_FALSE(document.changed());
  EXPECT_FALSE(undo(document));
  EXPECT_FALSE(redo(document));
}

TEST(Undo, ANewStepDropsTheUndoneOnesAndGoToStepJumpsSeveral) {
  Document document;
  fillFixture(document);
  // states[k] holds the bytes after step k, states[0] being the loaded bytes.
  std::vector<std::string> states{fileBytes(document)};
  for (int k = 1; k <= 4; ++k) {
    UnitRecord r = document.record(1);
    r.fuel = static_cast<uint8_t>(k);
    ASSERT_TRUE(storeUnit(document, 1, r, "Step " + std::to_string(k)));
    states.push_back(fileBytes(document));
  }
  // goToStep(d, n) leaves the first n steps applied, undoing or redoing as many as needed.
  goToStep(document, 1);
  EXPECT_EQ(document.history().index(), 1);
  EXPECT_EQ(fileBytes(document), states[1]);
  goToStep(document, 3);
  EXPECT_EQ(fileBytes(document), states[3]);
  goToStep(document, 1);
  // A new step at index 1 discards the undone steps 2 to 4, leaving step 1 and this one.
  ASSERT_TRUE(addUnit(document, 0));
  EXPECT_EQ(document.history().stepCount(), 2);
  EXPECT_FALSE(document.history().canRedo());
  ASSERT_TRUE(undo(document));
  EXPECT_EQ(fileBytes(document), states[1]);
}

TEST(Undo, HistoryDropsTheOldestStepsPastItsMemoryBound) {
  Document document;
  test::fillNumbered(document, 2000);
  auto renameAll = [&](const std::string& prefix) {
    // One change set renames all 2000 units, so each call is one step whose size grows with the
    // names.
    ChangeSet set{2000, {}};
    for (int u = 0; u < 2000; ++u) set.units.push_back({u, document.record(u), prefix + std::to_string(u)});
    ASSERT_TRUE(applyChangeSet(document, set, prefix));
  };
  renameAll("first name of a unit, long enough to live on the heap ");
  const size_t firstStep = document.history().bytes();
  renameAll("second name of a unit, long enough to live on the heap ");
  // From here each step holds 2000 long names.
  const size_t oneStep = document.history().bytes() - firstStep;
  // At least 2000 × (sizeof(UnitRecord) + 50) bytes, so the long names are counted in the step's
  // size.
  EXPECT_GT(oneStep, 2000 * (sizeof(UnitRecord) + 50));
  // Three and a half steps: three more renames would make five steps, only the newest three fit,
  // and the first two are dropped.
  document.setHistoryByteLimit(oneStep * 3 + oneStep / 2);
  renameAll("third name of a unit, long enough to live on the heap ");
  renameAll("fourth name of a unit, long enough to live on the heap ");
  renameAll("fifth name of a unit, long enough to live on the heap ");
  EXPECT_EQ(document.history().stepCount(), 3);
  EXPECT_LE(document.history().bytes(), document.history().byteLimit());
  EXPECT_EQ(document.history().stepName(0), "third name of a unit, long enough to live on the heap ");
  // After undoing every kept step, the earliest reachable state is the one after the second
  // rename.
  while (undo(document)) {
  }
  EXPECT_EQ(document.name(7), "second name of a unit, long enough to live on the heap 7");
  EXPECT_TRUE(document.changed()) << "the loaded state can no longer be reached";
}

TEST(DocumentEdit, RollsBackWhenNotCommittedAndRecordsNothingForNoChange) {
  Document document;
  fillFixture(document);
  const std::string before = fileBytes(document);
  const uint64_t version = document.version();
  ChangeCounter counter;
  document.addObserver(&counter);
  {
    // Record, name and unit count change inside the scope, but the edit ends without commit, so
    // all of it is put back.
    DocumentEdit edit(document, "Abandoned");
    edit.record(1).fuel = 3;
    edit.setName(2, "Gone");
    edit.setUnitCount(2);
  }
  EXPECT_EQ(fileBytes(document), before);
  EXPECT_EQ(document.unitCount(), 6);
  {
    DocumentEdit edit(document, "Back and forth");
    // Each change below is reverted by a later one, so the edit ends where it began.
    edit.record(1).fuel = 3;
    edit.record(1).fuel = document.record(1).fuel == 3 ? 0 : 3;
    edit.setName(2, document.name(2));
    edit.record(1) = test::unitRecord(0);
    edit.setRecord(1, document.record(1));
    edit.record(1).fuel = 0;
    // A freshly built fixture gives the loaded record 1 by value, undoing the whole-record
    // replacement and the fuel change.
    edit.setRecord(1, [&] {
      Document fresh;
      fillFixture(fresh);
      return fresh.record(1);
    }());
    // commit reports false when nothing differs, and no step, version change or notification
    // follows.
    EXPECT_FALSE(edit.commit());
  }
  EXPECT_EQ(counter.calls, 0);
  EXPECT_EQ(document.history().stepCount(), 0);
  EXPECT_EQ(document.version(), version);
  document.removeObserver(&counter);
}

// Load and New move the old content aside instead of journalling every slot; an abandoned one still puts
// every slot back, bare rows included.
TEST(DocumentEdit, AnAbandonedResetPutsTheWholeContentBack) {
  Document document;
  fillFixture(document);
  ASSERT_TRUE(addUnit(document, 2));
  ASSERT_TRUE(document.bareRow(3));
  const std::string before = fileBytes(document);
  const int count = document.unitCount();
  {
    DocumentEdit edit(document, "Load", EditKind::Reset);
    // Replaces the whole content with one unit named "Only".
    edit.replaceContent({test::unitRecord(0)}, {"Only"}, 1);
    // Changes after the replacement are journalled against the new content.
    edit.setBareRow(0, true);
    edit.setName(3, "Written after");
    EXPECT_EQ(document.unitCount(), 1);
    EXPECT_EQ(document.name(0), "Only");
    EXPECT_FALSE(document.bareRow(3));
  }
  // Leaving the scope uncommitted restores every slot, bare row 3 from the earlier add included,
  // and the history keeps only that add.
  EXPECT_EQ(fileBytes(document), before);
  EXPECT_EQ(document.unitCount(), count);
  EXPECT_TRUE(document.bareRow(3));
  EXPECT_EQ(document.history().stepCount(), 1);

  // New yields one bare unit and clears the names and records of the other slots.
  newEquipmentFile(document);
  EXPECT_EQ(document.unitCount(), 1);
  EXPECT_TRUE(document.bareRow(0));
  EXPECT_FALSE(document.bareRow(3));
  EXPECT_EQ(document.name(1), "");
  EXPECT_EQ(document.record(5), UnitRecord{});
}

}  // namespace
}  // namespace zr4
