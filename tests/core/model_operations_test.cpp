/*
 * Tests the document operations: a new file, adding and deleting units, name suffixes, counting
 * used icons, storing a unit, and which list rows show bare cells. Each operation edits a
 * Document, sets its changed flag and tells registered DocumentObserver objects whether the whole
 * list reset or one unit changed; RecordingObserver logs these calls. Add and delete also renumber
 * record Index values inside one undo step, which the tests check through history() and undo().
 */
#include <gtest/gtest.h>

#include "equipment_builder.h"
#include "model/document_edit.h"
#include "model/equipment_file.h"
#include "model/unit_list.h"
#include "model/unit_operations.h"
#include "sheet/apply_grid.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using test::fillNumbered;
using test::unitRecord;

// Counts list resets and logs, in order, each changed unit number and each changed-flag value
// sent.
class RecordingObserver : public DocumentObserver {
 public:
  void listReset() override { ++resets; }
  void unitChanged(int unit) override { units.push_back(unit); }
  void changedFlagChanged(bool changed) override { flags.push_back(changed); }
  int resets = 0;
  std::vector<int> units;
  std::vector<bool> flags;
};

TEST(NewFile, LeavesOnlyTheDummyUnitAndBlanksEverySlot) {
  Document document;
  fillNumbered(document, 10);
  {
    // The edit is committed in its own scope before the observer is attached, so only
    // newEquipmentFile's notifications are counted.
    DocumentEdit edit(document, "Test edit");
    edit.record(4).move_sound = 12;
    // Slot 5000 lies far past the ten units in use, and the test shows that New blanks it as well.
    edit.record(5000).fuel = 3;
    edit.setUsedIcons({{"tank", 3}});
    edit.commit();
  }
  document.setRecordIndex(4);
  document.setWorkFolder("/work");
  RecordingObserver observer;
  document.addObserver(&observer);

  // New keeps the work folder but resets the record index, clears the used icons and the changed
  // flag, and sends a single list reset.
  newEquipmentFile(document);

  EXPECT_EQ(document.unitCount(), 1);
  EXPECT_EQ(document.name(0), "Not Used");
  EXPECT_EQ(document.name(4), "");
  for (int unit : {0, 4, 5000}) EXPECT_EQ(document.record(unit), UnitRecord{}) << unit;
  // The dummy's icon name is six NUL bytes, not spaces.
  EXPECT_EQ(document.record(0).iconNameRaw(), std::string(6, '\0'));
  EXPECT_TRUE(document.usedIcons().empty());
  EXPECT_EQ(document.recordIndex(), 0);
  EXPECT_FALSE(document.changed());
  EXPECT_EQ(document.workFolder(), "/work");
  EXPECT_EQ(observer.resets, 1);
}

TEST(AddUnit, InsertsABlankUnitBelowTheSelectedRowAndRenumbersTheRest) {
  Document document;
  fillNumbered(document, 10);
  RecordingObserver observer;
  document.addObserver(&observer);

  // Row 3 is selected, so the blank unit becomes unit 4 and old units 4 to 9 move to 5 to 10.
  // fillNumbered sets soft_attack to the unit number, which shows that each unit moved whole.
  Result<AddUnitResult> added = addUnit(document, 3);

  ASSERT_TRUE(added);
  EXPECT_EQ(added->newUnit, 4);
  EXPECT_FALSE(added->limitReached);
  EXPECT_EQ(document.unitCount(), 11);
  UnitRecord blankNumbered;
  // The blank record takes only the new unit's Index.
  blankNumbered.Index = 4;
  EXPECT_EQ(document.record(4), blankNumbered);
  EXPECT_EQ(document.name(4), "");
  EXPECT_EQ(document.name(3), "Unit 3");
  for (int former = 4; former <= 9; ++former) {
    EXPECT_EQ(document.name(former + 1), "Unit " + std::to_string(former));
    EXPECT_EQ(document.record(former + 1).soft_attack, former);
  }
  EXPECT_TRUE(document.changed());
  EXPECT_EQ(observer.resets, 1);
  EXPECT_EQ(document.order().size(), 11u);
}

TEST(AddUnit, AfterTheLastRowAppends) {
  Document document;
  fillNumbered(document, 3);
  ASSERT_TRUE(addUnit(document, 2));
  EXPECT_EQ(document.unitCount(), 4);
  EXPECT_EQ(document.name(2), "Unit 2");
  EXPECT_EQ(document.record(3).Index, 3);
  EXPECT_EQ(document.record(3).fuel, 0);
}

TEST(AddUnit, StopsAtTheLimitAndOutsideUnitOrder) {
  Document document;
  // One below the limit an add still succeeds but reports limitReached, and the next add is
  // refused with kUnitLimitMessage.
  fillNumbered(document, kAddUnitLimit - 1);
  Result<AddUnitResult> added = addUnit(document, 5);
  ASSERT_TRUE(added);
  EXPECT_TRUE(added->limitReached);
  EXPECT_FALSE(canAddUnit(document));
  Result<AddUnitResult> refused = addUnit(document, 5);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), kUnitLimitMessage);
  EXPECT_EQ(document.unitCount(), kAddUnitLimit);

  // A full file of 5000 units may be loaded, but it must not grow past the store.
  fillNumbered(document, 5000);
  EXPECT_FALSE(addUnit(document, 10));
  EXPECT_EQ(document.unitCount(), 5000);

  fillNumbered(document, 5);
  // Outside unit order Add unit is refused, even far below the limit.
  test::setOrder(document, {4, 3, 2, 1, 0});
  EXPECT_FALSE(canAddUnit(document));
  EXPECT_FALSE(addUnit(document, 1));
  EXPECT_EQ(document.unitCount(), 5);
}

TEST(DeleteUnit, RemovesTheRowsUnitAndBlanksTheFreedSlot) {
  Document document;
  fillNumbered(document, 10);
  // Deleting the last unit blanks its slot. Deleting unit 2 then moves later units down one and
  // blanks slot 8, the slot freed at the end.
  ASSERT_TRUE(deleteUnit(document, 9));
  EXPECT_EQ(document.unitCount(), 9);
  EXPECT_EQ(document.record(9), UnitRecord{});
  EXPECT_EQ(document.name(8), "Unit 8");

  ASSERT_TRUE(deleteUnit(document, 2));
  EXPECT_EQ(document.unitCount(), 8);
  EXPECT_EQ(document.name(2), "Unit 3");
  EXPECT_EQ(document.name(7), "Unit 8");
  EXPECT_EQ(document.record(7).soft_attack, 8);
  EXPECT_EQ(document.record(8), UnitRecord{});
  EXPECT_TRUE(document.changed());

  // At the limit, one delete makes Add unit possible again.
  fillNumbered(document, kAddUnitLimit);
  EXPECT_FALSE(canAddUnit(document));
  ASSERT_TRUE(deleteUnit(document, 100));
  EXPECT_TRUE(canAddUnit(document));
}

// Every unit keeps its record Index equal to its number as the units shift, so that the check and the
// import see the file as a save would write it; the renumbering is part of the add or delete step.
TEST(AddAndDeleteUnit, KeepIndexEqualToTheUnitNumberInOneUndoStep) {
  Document document;
  fillNumbered(document, 8);
  {
    // A unit whose Index was already off keeps its own number: that is what the check reports.
    DocumentEdit edit(document, "Test edit");
    edit.record(6).Index = 40;
    edit.commit();
  }
  const int stepsBefore = document.history().stepCount();
  auto indexes = [&] {
    std::vector<int> values;
    for (int unit = 0; unit < document.unitCount(); ++unit) values.push_back(document.record(unit).Index);
    return values;
  };

  // Adding at 2 inserts unit 3 with Index 3 and lifts old units 3 to 5 to 4 to 6. The unit with
  // Index 40 moves to slot 7 and keeps its Index.
  ASSERT_TRUE(addUnit(document, 2));
  EXPECT_EQ(indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 40, 8}));
  EXPECT_EQ(document.history().stepCount(), stepsBefore + 1);

  // Deleting unit 1 shifts every later unit down and renumbers each of them except the 40.
  ASSERT_TRUE(deleteUnit(document, 1));
  EXPECT_EQ(indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 40, 7}));
  EXPECT_EQ(document.name(1), "Unit 2");
  EXPECT_EQ(document.history().stepCount(), stepsBefore + 2);

  // One undo takes the delete back whole, numbers included; another the add.
  ASSERT_TRUE(undo(document));
  EXPECT_EQ(indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 40, 8}));
  // The second undo returns to the eight units as they were before the add.
  ASSERT_TRUE(undo(document));
  EXPECT_EQ(indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 40, 7}));
  EXPECT_EQ(document.name(3), "Unit 3");
}

TEST(DeleteUnit, RefusalsAndTheQuestion) {
  Document document;
  fillNumbered(document, 10);
  // The dummy row is refused, a row one past the last unit gets its own message, and row 5 is
  // allowed.
  EXPECT_EQ(deleteRefusal(document, 0), "The first unit is a dummy-unit and cannot be removed.");
  EXPECT_EQ(deleteRefusal(document, 10), "something is rotten  11  11");
  EXPECT_EQ(deleteRefusal(document, 5), std::nullopt);
  // The question separates its lines with carriage returns.
  EXPECT_EQ(deleteQuestion(document, 5), "Do you really want to delete Unit_#:  5\rUnit_name: Unit 5\r");

  Status refused = deleteUnit(document, 0);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "The first unit is a dummy-unit and cannot be removed.");
  EXPECT_EQ(document.unitCount(), 10);
  EXPECT_FALSE(document.changed());

  // With only the dummy left, both row 0 and row 1 get the all-deleted message, which takes
  // precedence over the dummy message.
  fillNumbered(document, 1);
  for (int row : {0, 1}) {
    EXPECT_EQ(deleteRefusal(document, row),
              "All units are deleted. The first item is a dummy-item and cannot be removed.");
  }
}

TEST(Suffix, LettersFollowTheRecord) {
  struct Case {
    int transport;
    int special;
    int movementMethod;
    const char* suffix;
  };
  // In these rows, transport 2 gives A and transport 3 gives P; special bit value 4 gives E and 8
  // gives B; movement method 11 gives M. The letters come in the order A or P, then B, E, M. 0xF3
  // has both special bits clear and adds nothing, and transport 1 adds nothing either.
  const Case cases[] = {
      {0, 0, 0, "[]"},      {2, 0, 0, "[A]"},      {3, 4, 0, "[PE]"},     {1, 8, 0, "[B]"},
      {0, 12, 11, "[BEM]"}, {3, 0xF3, 11, "[PM]"}, {2, 12, 11, "[ABEM]"},
  };
  for (const Case& c : cases) {
    UnitRecord r;
    r.non_org_transp = static_cast<uint8_t>(c.transport);
    r.unit_special[0] = static_cast<uint8_t>(c.special);
    r.movement_method = static_cast<uint8_t>(c.movementMethod);
    EXPECT_EQ(suffixFor(r), c.suffix) << c.transport << " " << c.special << " " << c.movementMethod;
  }
}

TEST(Suffix, AddAndRemoveNames) {
  UnitRecord paraEngineer;
  paraEngineer.non_org_transp = 3;
  paraEngineer.unit_special[0] = 4;
  const UnitRecord plain;
  struct Case {
    std::string name;
    // A reference is enough here, because both records outlive the cases vector.
    const UnitRecord& record;
    std::string added;
    std::string removed;
  };
  // Adding trims the name and appends a space and the suffix, unless the suffix is empty or the
  // name already holds a "[...]" pair; a plain name keeps its spaces. Removing needs the first "]"
  // to follow the first "[". It then cuts from that "[" and trims, so any tail after the brackets
  // goes too.
  const std::vector<Case> cases = {
      {"Pioneers", paraEngineer, "Pioneers [PE]", "Pioneers"},
      {"  Pioneers  ", paraEngineer, "Pioneers [PE]", "Pioneers"},
      {"Rifles", plain, "Rifles", "Rifles"},
      {"Tank [Mk2]", paraEngineer, "Tank [Mk2]", "Tank [Mk2]"},
      // The first "]" stands before the first "[", so the added suffix is not recognised when removing.
      {"Odd ]name[", paraEngineer, "Odd ]name[ [PE]", "Odd ]name[ [PE]"},
      {"Old [PE] tail", plain, "Old [PE] tail", "Old"},
      {" Spaced ", plain, " Spaced ", "Spaced"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nameWithSuffix(c.name, c.record), c.added) << c.name;
    EXPECT_EQ(nameWithoutSuffix(c.added), c.removed) << c.name;
  }
}

TEST(Suffix, WholeDocumentIsIdempotentAndSetsTheFlag) {
  Document document;
  UnitRecord mountain;
  mountain.movement_method = 11;
  test::fillDocument(document, {{"Not Used", {}}, {"Alpini", mountain}, {"Plain", {}}});
  RecordingObserver observer;
  document.addObserver(&observer);

  // The second call finds "[M]" already present and changes nothing, so only one unitChanged for
  // unit 1 is logged. "Plain" has no letters and is left alone.
  addSuffixes(document);
  addSuffixes(document);
  EXPECT_EQ(document.name(1), "Alpini [M]");
  EXPECT_EQ(document.name(2), "Plain");
  EXPECT_TRUE(document.changed());
  EXPECT_EQ(observer.units, std::vector<int>{1});

  removeSuffixes(document);
  EXPECT_EQ(document.name(1), "Alpini");
}

TEST(UsedIcons, CountsDistinctNamesOfUnitsAfterTheDummyInOrderOfFirstUse) {
  Document document;
  UnitRecord blankPadded = unitRecord(1);
  blankPadded.setIconName("tank", ' ');
  // The dummy's icon is skipped. "Tank", "tank" and "TANK" merge into one entry stored in lower
  // case with count 3, while the space-padded name stays separate as "tank  ". Entries keep
  // first-use order.
  test::fillDocument(document, {{"Not Used", unitRecord(0, "dummy")},
                                {"a", unitRecord(1, "Tank")},
                                {"b", unitRecord(1, "inf")},
                                {"c", unitRecord(1, "tank")},
                                {"d", blankPadded},
                                {"e", unitRecord(1, "TANK")}});
  const UnitRecord before = document.record(1);

  EXPECT_EQ(countUsedIcons(document), 3);
  EXPECT_EQ(document.usedIcons(), (std::vector<UsedIcon>{{"tank", 3}, {"inf", 1}, {"tank  ", 1}}));
  // Counting leaves the records untouched.
  EXPECT_EQ(document.record(1), before);

  newEquipmentFile(document);
  EXPECT_EQ(countUsedIcons(document), 0);
}

TEST(UnitList, RowsOfNewAndAddUnitShowOnlyNumberAndNameUntilStored) {
  auto cells = [](const Document& document, int unit) {
    std::vector<std::string> row;
    for (const std::string& cell : unitListRow(document, unit, CountryNames{})) row.push_back(cell);
    return row;
  };
  // A bare row shows only its number and name; the other four cells are empty.
  const std::vector<std::string> bare0{"0", "Not Used", "", "", "", ""};
  Document document;
  fillNumbered(document, 4);
  newEquipmentFile(document);
  EXPECT_EQ(cells(document, 0), bare0);

  // Added rows are bare, and stay with their units when later units are added or deleted.
  ASSERT_TRUE(addUnit(document, 0));
  ASSERT_TRUE(addUnit(document, 1));
  ASSERT_TRUE(storeUnit(document, 1, unitRecord(2), "Tank"));
  // The second add at 0 pushes the stored Tank to unit 2 and the first added unit to 3, and each
  // keeps its full or bare cells.
  ASSERT_TRUE(addUnit(document, 0));
  EXPECT_EQ(cells(document, 0), bare0);
  EXPECT_EQ(cells(document, 1), (std::vector<std::string>{"1", "", "", "", "", ""}));
  EXPECT_EQ(cells(document, 2), (std::vector<std::string>{"2", "Tank", "", "7", "TK  (Tank)", "00 / 00"}));
  EXPECT_EQ(cells(document, 3), (std::vector<std::string>{"3", "", "", "", "", ""}));
  // Deleting unit 1 brings the Tank to row 1 and the bare unit to row 2, and the freed slot 3 is
  // not bare.
  ASSERT_TRUE(deleteUnit(document, 1));
  EXPECT_EQ(cells(document, 1)[kListClassName], "TK  (Tank)");
  EXPECT_EQ(cells(document, 2)[kListClassName], "");
  EXPECT_FALSE(document.bareRow(3)) << "the freed slot";

  // The spreadsheet return and a load write every row in full.
  for (const bool viaGrid : {true, false}) {
    Document other;
    newEquipmentFile(other);
    ASSERT_TRUE(addUnit(other, 0));
    if (viaGrid) {
      ASSERT_TRUE(applyGrid(other, gridFromDocument(other)));
    } else {
      test::TempFolder temp;
      temp.write("pair/equip97.eqp", test::eqpBytes(2, {UnitRecord{}, UnitRecord{}}));
      temp.write("pair/equip97.txt", test::namesBytes({"Not Used", ""}));
      ASSERT_TRUE(loadEquipmentFile(other, temp.file("pair"), temp.file("pair"), "txt").loaded);
    }
    // After either path, row 1 shows class name "None" and row 0 shows a date, so no row stays
    // bare.
    EXPECT_EQ(cells(other, 1)[kListClassName], "None") << viaGrid;
    EXPECT_EQ(cells(other, 0)[kListAvailability], "00 / 00") << viaGrid;
  }

  // A stored unit shows every cell, the dummy included.
  ASSERT_TRUE(storeUnit(document, 0, UnitRecord{}, "Not Used"));
  EXPECT_EQ(cells(document, 0), (std::vector<std::string>{"0", "Not Used", "", "0", "None", "00 / 00"}));
}

TEST(StoreUnit, SetsRecordNameIndexAndFlag) {
  Document document;
  fillNumbered(document, 3);
  RecordingObserver observer;
  document.addObserver(&observer);
  UnitRecord r = unitRecord(5, "flak");
  r.Index = 99;

  // storeUnit replaces Index 99 with the unit number, pads the icon name with NULs to six bytes,
  // turns the newline in the name into a space and reports one unitChanged.
  ASSERT_TRUE(storeUnit(document, 2, r, "New\nName"));

  EXPECT_EQ(document.record(2).Index, 2);
  EXPECT_EQ(document.record(2).iconNameRaw(), std::string("flak\0\0", 6));
  EXPECT_EQ(document.name(2), "New Name");
  EXPECT_TRUE(document.changed());
  EXPECT_EQ(observer.units, std::vector<int>{2});
  // Unit 3 is past the three units in use, so storing there fails.
  EXPECT_FALSE(storeUnit(document, 3, r, "x"));
}

}  // namespace
}  // namespace zr4
