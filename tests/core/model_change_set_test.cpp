/*
 * Tests for applyChangeSet, which takes a ChangeSet (a new unit count and entries of unit number,
 * record and name) and applies it only whole. An accepted set updates records, names and count and
 * marks the document changed. A refused set returns an error and leaves records, count and the
 * changed flag as they were. Later tests cover an entry equal to the unit's current state, which
 * counts as empty and changes nothing, and fieldChanges, which lists differing columns in export
 * order.
 */
#include <gtest/gtest.h>

#include "equipment_builder.h"
#include "model/change_set.h"
#include "model/field_changes.h"
#include "model/record_fields.h"
#include "model/unit_list.h"
#include "model/unit_operations.h"

namespace zr4 {
namespace {

using test::fillNumbered;
using test::unitRecord;

// Each case is applied to a fresh four-unit document and must come back refused with a message,
// leaving the count, unit 1's record and the changed flag untouched.
TEST(ChangeSet, RefusedSetsLeaveTheDocumentAsItWas) {
  struct Case {
    const char* what;
    ChangeSet changes;
  };
  UnitRecord record;
  record.fuel = 9;
  const std::vector<Case> cases = {
      {"gap in added units", {6, {{5, record, "A"}}} /* count 6 from 4: unit 4 missing */},
      {"added unit past the count", {5, {{5, record, "A"}}}},
      {"units out of order", {4, {{2, record, "A"}, {1, record, "B"}}}},
      {"count above the maximum", {Document::kMaxUnits + 1, {}}},
      {"negative unit", {4, {{-1, record, "A"}}}},
  };
  for (const Case& c : cases) {
    Document document;
    fillNumbered(document, 4);
    const UnitRecord before = document.record(1);
    Status status = applyChangeSet(document, c.changes, "Test");
    EXPECT_FALSE(status.ok()) << c.what;
    EXPECT_FALSE(status.error().empty()) << c.what;
    EXPECT_EQ(document.unitCount(), 4) << c.what;
    EXPECT_EQ(document.record(1), before) << c.what;
    EXPECT_FALSE(document.changed()) << c.what;
  }
}

TEST(ChangeSet, AddsChangesAndDropsUnits) {
  Document document;
  fillNumbered(document, 4);
  UnitRecord record = document.record(2);
  record.fuel = 77;
  // The count grows from 4 to 5, so unit 4 is the one added unit, given a default record; unit 2
  // is changed in place.
  ASSERT_TRUE(applyChangeSet(document, {5, {{2, record, "Two"}, {4, UnitRecord{}, "Four"}}}, "Test").ok());
  EXPECT_EQ(document.unitCount(), 5);
  EXPECT_EQ(document.record(2).fuel, 77);
  EXPECT_EQ(document.name(2), "Two");
  EXPECT_EQ(document.name(4), "Four");
  EXPECT_TRUE(document.changed());

  // Shrinking to 2 with no entries drops units 2 and 3: the test checks that unit 3's name is
  // empty and unit 2's record is back to the default.
  ASSERT_TRUE(applyChangeSet(document, {2, {}}, "Test").ok());
  EXPECT_EQ(document.unitCount(), 2);
  EXPECT_EQ(document.name(3), "");
  EXPECT_EQ(document.record(2), UnitRecord{});
}

TEST(ChangeSet, ChangedUnitsShowTheirWholeListRow) {
  Document document;
  newEquipmentFile(document);
  ASSERT_TRUE(addUnit(document, 0));
  ASSERT_TRUE(addUnit(document, 1));
  // Units 0 and 1 start bare; only unit 1 gets a record here, so only its list row shows a class
  // name, and slot 2, past the count of 2, reads as not bare.
  ASSERT_TRUE(applyChangeSet(document, {2, {{1, unitRecord(2), "Tank"}}}, "Test").ok());
  EXPECT_EQ(unitListCell(document, 1, kListClassName, CountryNames{}), "TK  (Tank)");
  EXPECT_EQ(unitListCell(document, 0, kListClassName, CountryNames{}), "") << "untouched, still bare";
  EXPECT_FALSE(document.bareRow(2)) << "the dropped unit's slot";
}

TEST(ChangeSet, AnUnchangedSetChangesNothing) {
  Document document;
  fillNumbered(document, 3);
  // The entry repeats unit 1's current record and name, so empty() holds and applying it leaves
  // changed() false.
  ChangeSet same{3, {{1, document.record(1), document.name(1)}}};
  EXPECT_TRUE(same.empty(document));
  ASSERT_TRUE(applyChangeSet(document, same, "Test").ok());
  EXPECT_FALSE(document.changed());
}

TEST(FieldChanges, ListsDifferingColumnsInExportOrderWithPlainValues) {
  UnitRecord before;
  before.setIconName("tank", '\0');
  UnitRecord after = before;
  after.hard_attack = 12;
  after.setIconName("tank2", ' ');
  after.nn_prestige = -3;
  // The expected four changes come in export order: Name, hard_attack, nn_prestige, icon_name.
  const auto changes = fieldChanges(before, "Old \"x\"", after, "New");
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(recordFields()[static_cast<size_t>(changes[0].column)].name, "Name");
  EXPECT_EQ(fieldChangeLine(7, changes[0]), "unit 7 Name: Old \"x\" -> New");
  EXPECT_EQ(fieldChangeLine(7, changes[1]), "unit 7 hard_attack: 0 -> 12");
  EXPECT_EQ(fieldChangeLine(7, changes[2]), "unit 7 nn_prestige: 0 -> -3");
  // Icon names are shown as all six bytes, with the NUL padding of "tank" shown as blanks.
  EXPECT_EQ(fieldChangeLine(7, changes[3]), "unit 7 icon_name: tank   -> tank2 ");
  // What a save writes the same is no change: a stale Index, icon padding or letter case.
  UnitRecord saved = before;
  saved.Index = 40;
  saved.setIconName("TANK", ' ');
  EXPECT_TRUE(fieldChanges(before, "Same", saved, "Same").empty());
  // The Name cell is quoted and its inner quote doubled, so a"b becomes "a""b".
  EXPECT_EQ(csvCellText(recordFields()[kColumnName], before, "a\"b"), "\"a\"\"b\"");
  EXPECT_TRUE(fieldChanges(before, "Same", before, "Same").empty());
}

}  // namespace
}  // namespace zr4
