/*
 * Tests that a grid built from a document and applied back stores records, names and icon names,
 * and that one value outside its field's range refuses the whole grid. A counting observer records
 * how often the document announces a list reset or a unit change. Tests use it to check for
 * exactly one reset on success and no notice at all on refusal. A builder gives every record field
 * a distinct value, so a round trip through the grid checks each column. Cells are addressed as
 * row then column, and row r edits unit r.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "equipment_builder.h"
#include "model/document.h"
#include "model/unit_list.h"
#include "sheet/apply_grid.h"
#include "sheet/sheet_grid.h"

namespace zr4 {
namespace {

// Counts the two notices the tests look at; the counters start at zero for each observer.
struct CountingObserver : DocumentObserver {
  int listResets = 0;
  int unitChanges = 0;
  void listReset() override { ++listResets; }
  void unitChanged(int) override { ++unitChanges; }
};

// Each field gets its own value, so a column that is swapped or skipped shows as a mismatch. The
// seed changes Index, class_ (seed mod 22) and the third icon character, and the sounds sit at the
// 16-bit extremes.
UnitRecord everyFieldSet(int seed) {
  UnitRecord r;
  r.Index = static_cast<int16_t>(-seed);
  r.class_ = static_cast<uint8_t>(seed % 22);
  r.soft_attack = 1;
  r.hard_attack = 2;
  r.air_attack = 3;
  r.naval_attack = 4;
  r.ground_defence = 5;
  r.air_defence = 6;
  r.close_defence = 7;
  r.target_type = 8;
  r.initiative = 9;
  r.gun_range = 10;
  r.spotting_range = 11;
  r.ranged_def_mod = 12;
  r.move_mode = 13;
  r.movement_method = 14;
  r.movement = 15;
  r.fuel = 16;
  r.ammo = 17;
  r.unknown1 = 18;
  r.prestige_cost = 19;
  r.nn_prestige = -20;
  r.unknown2 = 21;
  r.month_expired = 22;
  r.month_avail = 23;
  r.year_avail = 24;
  r.year_expired = 25;
  r.non_org_transp = 26;
  r.country = {27, 28, 29, 30};
  r.unit_special = {31, 32};
  r.unknown4 = 33;
  r.unknown5 = 34;
  r.bomb_size = 35;
  // Six bytes padded with zeros, for example seed 2 gives "ic2" and three zero bytes.
  r.icon_name = {'i', 'c', static_cast<char>('0' + seed % 10), '\0', '\0', '\0'};
  r.attack_sound = -32768;
  r.move_sound = 32767;
  r.death_sound = 38;
  // Each unknown6 byte holds one more than the byte before it, starting at 200.
  std::iota(r.unknown6.begin(), r.unknown6.end(), static_cast<uint8_t>(200));
  return r;
}

TEST(SheetApply, GridFromADocumentAppliedElsewhereGivesTheSameUnits) {
  Document source;
  test::fillDocument(source,
                     {{"Not Used", everyFieldSet(0)}, {"Tiger", everyFieldSet(1)}, {"Panther", everyFieldSet(2)}});
  Document target;
  // The target starts with ten units, so applying the three-row grid must also shrink it.
  test::fillNumbered(target, 10);

  ASSERT_TRUE(applyGrid(target, gridFromDocument(source)));

  ASSERT_EQ(target.unitCount(), 3);
  for (int unit = 0; unit < 3; ++unit) {
    EXPECT_EQ(target.record(unit), source.record(unit)) << "unit " << unit;
    EXPECT_EQ(target.name(unit), source.name(unit));
  }
}

TEST(SheetApply, DescribesTheGridAndTellsObserversOnce) {
  Document doc;
  test::fillNumbered(doc, 6);
  sortUnitList(doc, kListName, CountryNames{});
  const UnitRecord beyond = doc.record(4);
  CountingObserver observer;
  doc.addObserver(&observer);

  SheetGrid grid = gridFromDocument(doc);
  // Cutting the grid to four rows drops units 4 and 5; record(4) must still return the saved copy
  // afterwards.
  grid.setRowCount(4);
  grid.setCell(3, 1, "  K\xf6nigstiger ");
  grid.setCell(3, 38, "kt");
  grid.setCell(2, 38, "ab  ");
  ASSERT_TRUE(applyGrid(doc, grid));

  EXPECT_EQ(doc.unitCount(), 4);
  // Applying returns the list to unit order, undoing the sort above, and leaves unit 3 current.
  EXPECT_TRUE(doc.inUnitOrder());
  EXPECT_EQ(doc.order(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(doc.name(3), "K\xf6nigstiger");
  EXPECT_EQ(doc.record(3).iconNameRaw(), "kt    ");
  EXPECT_EQ(doc.record(2).iconNameRaw(), std::string("ab\0\0  ", 6));
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(doc.currentUnit(), 3);
  EXPECT_EQ(doc.record(4), beyond);
  // Units 1..3 use three distinct icons; the dummy does not count.
  EXPECT_EQ(doc.usedIcons().size(), 3u);
  // One list reset covers the whole apply, not one notice per edited cell.
  EXPECT_EQ(observer.listResets, 1);
  doc.removeObserver(&observer);
}

TEST(SheetApply, RangeBoundsAreAccepted) {
  Document doc;
  test::fillNumbered(doc, 2);
  SheetGrid grid = gridFromDocument(doc);
  // Each bound is accepted as it stands, and fractions are rounded: -0.4 stores 0 and 32767.4
  // stores 32767.
  grid.setCell(1, 3, "255");
  grid.setCell(1, 4, "-0.4");
  grid.setCell(1, 22, "-32768");
  grid.setCell(1, 39, "32767.4");
  ASSERT_TRUE(applyGrid(doc, grid));
  EXPECT_EQ(doc.record(1).soft_attack, 255);
  EXPECT_EQ(doc.record(1).hard_attack, 0);
  EXPECT_EQ(doc.record(1).nn_prestige, -32768);
  EXPECT_EQ(doc.record(1).attack_sound, 32767);
}

TEST(SheetApply, AValueOutsideItsFieldRefusesEverythingAndNamesTheCell) {
  struct Case {
    int row;
    int column;
    std::string cell;
    std::string message;
  };
  // Messages count rows from 1, so grid row 1 is "Row 2". Values are shown trimmed, "3e2" is read
  // as 300, and 255.5 is refused.
  const std::vector<Case> cases = {
      {1, 3, "256",
       "Row 2, column \"SA\": the value 256 lies outside the range 0 to 255. Nothing was stored; please "
       "correct the cell."},
      {0, 63, "-1", "Row 1, column \"unknown6(21)\": the value -1 lies outside the range 0 to 255."},
      {2, 21, " 255.5 ", "Row 3, column \"Prestige Cost\": the value 255.5 lies outside"},
      {2, 21, "3e2", "Row 3, column \"Prestige Cost\": the value 3e2 lies outside"},
      {2, 0, "32768", "Row 3, column \"#\": the value 32768 lies outside the range -32768 to 32767."},
      {1, 41, "-32769", "Row 2, column \"Death Sound\": the value -32769 lies outside the range -32768 to 32767."},
      {1, 22, " 1e99 ", "Row 2, column \"nn_prestige\": the value 1e99 lies outside"},
  };
  for (const Case& c : cases) {
    Document doc;
    test::fillNumbered(doc, 5);
    sortUnitList(doc, kListName, CountryNames{});
    // The copy lets the checks below prove that nothing at all changed after the refusal.
    const Document before = doc;
    CountingObserver observer;
    doc.addObserver(&observer);

    SheetGrid grid = gridFromDocument(doc);
    grid.setRowCount(3);
    // A valid edit in another row must also stay unapplied once any cell is refused.
    grid.setCell(0, 1, "Renamed");
    grid.setCell(c.row, c.column, c.cell);
    // checkGrid must name the same cell and give the same message as the refusal applyGrid
    // returns.
    std::optional<GridRefusal> refusal = checkGrid(grid);
    Status status = applyGrid(doc, grid);

    ASSERT_FALSE(status) << c.cell;
    // rfind at position 0 checks only that the error starts with the expected text.
    EXPECT_EQ(status.error().rfind(c.message, 0), 0u) << status.error();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->row, c.row);
    EXPECT_EQ(refusal->column, c.column);
    EXPECT_EQ(refusal->message, status.error());
    EXPECT_EQ(doc.unitCount(), 5);
    EXPECT_EQ(doc.name(0), before.name(0));
    EXPECT_EQ(doc.order(), before.order());
    EXPECT_FALSE(doc.changed());
    for (int unit = 0; unit < 5; ++unit) EXPECT_EQ(doc.record(unit), before.record(unit));
    EXPECT_EQ(observer.listResets + observer.unitChanges, 0);
    doc.removeObserver(&observer);
  }
}

// Text that is not a number stores 0 instead of being refused.
TEST(SheetApply, TextInANumberCellStoresZeroAndAnEmptyGridChangesNothing) {
  Document doc;
  test::fillNumbered(doc, 3);
  SheetGrid grid = gridFromDocument(doc);
  grid.setCell(2, 3, "many");
  ASSERT_TRUE(applyGrid(doc, grid));
  EXPECT_EQ(doc.record(2).soft_attack, 0);

  Document untouched;
  test::fillNumbered(untouched, 3);
  // A default grid with no rows applies successfully, keeps all three units and leaves the
  // document unchanged.
  ASSERT_TRUE(applyGrid(untouched, SheetGrid()));
  EXPECT_EQ(untouched.unitCount(), 3);
  EXPECT_FALSE(untouched.changed());
}

}  // namespace
}  // namespace zr4
