/*
 * Tests batch edits of unit records. parseAssignment turns text such as "hard_attack+=2" into a
 * BatchEdit, resolving country names through an optional CountryNames map. batchChangeSet builds a
 * ChangeSet for the chosen units, changeSetLines renders it as text, and changeUnits applies it as
 * one step or refuses it whole. Every case builds a fresh document from fillBatchFixture, so no
 * case sees another's changes.
 */
#include <gtest/gtest.h>

#include "equipment_builder.h"
#include "model/batch_change.h"
#include "model/equipment_file.h"
#include "model/record_fields.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

CountryNames testCountries() {
  CountryNames names;
  // Only countries 0 and 3 have names, so "Kestmoor" resolves to 3 and other names fail.
  names[0] = "None";
  names[3] = "Kestmoor";
  return names;
}

// Units 0..3 with hard attack 10, 25, 250, 3 and prestige cost 25, 15, 5, 0; unit 2 carries country 3.
void fillBatchFixture(Document& document) {
  std::vector<test::UnitSpec> units;
  const int hard[] = {10, 25, 250, 3};
  const int cost[] = {25, 15, 5, 0};
  for (int k = 0; k < 4; ++k) {
    // Every unit starts from the same record, which shows class 2 and icon name tank01 in the
    // expected lines.
    UnitRecord r = test::unitRecord(2, "tank01");
    r.Index = static_cast<int16_t>(k);
    r.hard_attack = static_cast<uint8_t>(hard[k]);
    r.prestige_cost = static_cast<uint8_t>(cost[k]);
    r.month_avail = 6;
    // Element 0 is what the assignment text calls unit_special(1): bit numbers in assignments
    // count from 1.
    r.unit_special[0] = 1;
    units.push_back({"Unit " + std::to_string(k), r});
  }
  // Unit 2 already has country 3, which shows as 16 in country(1).
  units[2].record.setCountry(3, true);
  test::fillDocument(document, units);
}

TEST(BatchChange, EveryOperationGivesTheExpectedLines) {
  struct Case {
    std::vector<const char*> assignments;
    std::vector<int> units;
    std::vector<std::string> lines;
  };
  // Lines appear only for units whose value changes, in ascending unit order even when the
  // selection is given as {3, 1}. A subtraction may reach exactly 0. Icon names are lower-cased,
  // "at1.shp" loses its extension and is padded with blanks to six characters, and the class name
  // FTR becomes 10. Bit 8 of unit_special(2) is 128, and country 31 is 1 in country(4).
  // Percentages round halves to even: 50% of 25 is 12.5, giving 12, and 12.5% of 25 is 3.125,
  // giving 3.
  const std::vector<Case> cases = {
      {{"hard_attack+=2"}, {1, 3}, {"unit 1 hard_attack: 25 -> 27", "unit 3 hard_attack: 3 -> 5"}},
      {{"hard_attack-=3"}, {1, 3}, {"unit 1 hard_attack: 25 -> 22", "unit 3 hard_attack: 3 -> 0"}},
      {{"hard_attack=7"}, {3, 1}, {"unit 1 hard_attack: 25 -> 7", "unit 3 hard_attack: 3 -> 7"}},
      // 110% of 25 is 27.5 and of 15 is 16.5: halves go to the even neighbour; 5.5 -> 6, 0 stays.
      {{"prestige_cost*=110%"},
       {0, 1, 2, 3},
       {"unit 0 prestige_cost: 25 -> 28", "unit 1 prestige_cost: 15 -> 16", "unit 2 prestige_cost: 5 -> 6"}},
      {{"prestige_cost*=50%"},
       {0, 1, 2},
       {"unit 0 prestige_cost: 25 -> 12", "unit 1 prestige_cost: 15 -> 8", "unit 2 prestige_cost: 5 -> 2"}},
      {{"prestige_cost*=12.5%"}, {0}, {"unit 0 prestige_cost: 25 -> 3"}},
      {{"year_expired=45"}, {2}, {"unit 2 year_expired: 0 -> 45"}},
      {{"icon_name=TANK02"}, {1}, {"unit 1 icon_name: tank01 -> tank02"}},
      {{"icon=at1.shp"}, {1}, {"unit 1 icon_name: tank01 -> at1   "}},
      {{"attack_sound=17", "death_sound=3"}, {1}, {"unit 1 attack_sound: 0 -> 17", "unit 1 death_sound: 0 -> 3"}},
      {{"class=FTR"}, {1}, {"unit 1 class: 2 -> 10"}},
      {{"country+=Kestmoor"}, {1, 2}, {"unit 1 country(1): 0 -> 16"}},  // unit 2 has it already
      {{"country-=3"}, {1, 2}, {"unit 2 country(1): 16 -> 0"}},
      {{"country+=31"}, {1}, {"unit 1 country(4): 0 -> 1"}},
      {{"unit_special(1)-=1", "unit_special(2)+=8"},
       {3},
       {"unit 3 unit_special(1): 1 -> 0", "unit 3 unit_special(2): 0 -> 128"}},
      {{"unit_special(1)=5"}, {3}, {"unit 3 unit_special(1): 1 -> 5"}},
      {{"hard_attack+=0"}, {1, 2}, {}},
  };
  for (const Case& c : cases) {
    Document document;
    fillBatchFixture(document);
    const CountryNames countries = testCountries();
    std::vector<BatchEdit> edits;
    for (const char* text : c.assignments) {
      Result<BatchEdit> edit = parseAssignment(text, &countries);
      // An assignment that fails to parse stops the case and prints the reason.
      ASSERT_TRUE(edit.ok()) << text << ": " << edit.error();
      edits.push_back(*edit);
    }
    Result<ChangeSet> changes = batchChangeSet(document, c.units, edits);
    ASSERT_TRUE(changes.ok()) << c.assignments[0] << ": " << changes.error();
    EXPECT_EQ(changeSetLines(document, *changes), c.lines) << c.assignments[0];
  }
}

TEST(BatchChange, ARefusedChangeNamesTheFirstUnitAndLeavesTheFileByteIdentical) {
  struct Case {
    const char* assignment;
    std::string message;
  };
  // The first unit in index order that would leave the range is named: 250 + 10 = 260 in unit 2,
  // and 3 - 4 = -1 in unit 3. 103% of 250 is 257.5, which rounds to the even 258 and is reported
  // with its percentage. Each field keeps its own range.
  const std::vector<Case> cases = {
      {"hard_attack+=10", "Unit 2 \"Unit 2\": hard_attack would become 260, outside 0..255. Nothing was changed."},
      {"hard_attack-=4", "Unit 3 \"Unit 3\": hard_attack would become -1, outside 0..255. Nothing was changed."},
      {"hard_attack*=103%",
       "Unit 2 \"Unit 2\": hard_attack would become 258 (103% of 250), outside 0..255. Nothing was changed."},
      {"month_avail=13", "Unit 0 \"Unit 0\": month_avail would become 13, outside 1..12. Nothing was changed."},
      {"year_avail=100", "Unit 0 \"Unit 0\": year_avail would become 100, outside 0..99. Nothing was changed."},
      {"class=22", "Unit 0 \"Unit 0\": class would become 22, outside 0..21. Nothing was changed."},
      {"attack_sound=256", "Unit 0 \"Unit 0\": attack_sound would become 256, outside 0..255. Nothing was changed."},
  };
  const CountryNames countries = testCountries();
  for (const Case& c : cases) {
    test::TempFolder folder;
    Document document;
    fillBatchFixture(document);
    // The file is saved first so its bytes can be compared after the refused change.
    ASSERT_TRUE(saveEquipmentFile(document, folder.path(), folder.path(), "txt").ok());
    const std::string eqpBefore = folder.read("EQUIP97.EQP");
    const std::string namesBefore = folder.read("EQUIP97.TXT");

    Result<BatchEdit> edit = parseAssignment(c.assignment, &countries);
    ASSERT_TRUE(edit.ok()) << edit.error();
    // One unit out of range refuses the whole change, and the document stays unchanged.
    Result<ChangeSet> applied = changeUnits(document, {0, 1, 2, 3}, {*edit}, "Change units");
    ASSERT_FALSE(applied.ok()) << c.assignment;
    EXPECT_EQ(applied.error(), c.message);
    EXPECT_FALSE(document.changed()) << c.assignment;

    // Saving again must give the same bytes, so the refused change left no trace in the records.
    ASSERT_TRUE(saveEquipmentFile(document, folder.path(), folder.path(), "txt").ok());
    EXPECT_EQ(folder.read("EQUIP97.EQP"), eqpBefore) << c.assignment;
    EXPECT_EQ(folder.read("EQUIP97.TXT"), namesBefore) << c.assignment;
  }
}

TEST(BatchChange, AppliedChangesReachTheDocumentAsOneStep) {
  Document document;
  fillBatchFixture(document);
  const CountryNames countries = testCountries();
  Result<BatchEdit> edit = parseAssignment("hard_attack+=5", &countries);
  ASSERT_TRUE(edit.ok());
  // Only the selected units change: 25 + 5 = 30 and 3 + 5 = 8, while unit 2 keeps 250.
  Result<ChangeSet> applied = changeUnits(document, {1, 3}, {*edit}, "Change units");
  ASSERT_TRUE(applied.ok()) << applied.error();
  EXPECT_EQ(applied->units.size(), 2u);
  EXPECT_EQ(document.record(1).hard_attack, 30);
  EXPECT_EQ(document.record(3).hard_attack, 8);
  EXPECT_EQ(document.record(2).hard_attack, 250);
  EXPECT_TRUE(document.changed());
}

TEST(BatchChange, MalformedAssignmentsAreRefusedWithTheReason) {
  struct Case {
    const char* assignment;
    const char* inMessage;
  };
  // Each expected text only has to occur somewhere in the error. Index is not a changeable field,
  // a percentage needs its % sign, and 1.2345% is refused while 12.5% is accepted.
  const std::vector<Case> cases = {
      {"hard_attack", "no = in it"},
      {"hard_atack+=2", "there is no field \"hard_atack\" to change. Fields: soft_attack, hard_attack"},
      {"Index=4", "there is no field \"Index\""},
      {"hard_attack+=", "a value must follow"},
      {"hard_attack+=two", "\"two\" is no whole number"},
      {"prestige_cost*=110", "write the percentage with its %"},
      {"prestige_cost*=-5%", "is no percentage"},
      {"prestige_cost*=1.2345%", "is no percentage"},
      {"class+=1", "class cannot be changed by \"add\""},
      {"attack_sound*=50%", "attack_sound cannot be changed by \"multiply by %\""},
      {"icon_name+=1", "the icon name can only be set"},
      {"icon_name=toolong1", "\"toolong1\" is longer than the 6 characters of an icon name."},
      {"icon_name=\"a b\"", "without blanks"},
      {"country=3", "use country+=COUNTRY"},
      {"country+=Atlantis", "no country of the game text is named \"Atlantis\""},
      {"country+=32", "Country numbers run from 0 to 31"},
      {"unit_special(1)+=9", "has bits 1 to 8"},
      {"unit_special(1)*=10%", "use += BIT"},
      {"class=XX", "there is no class"},
  };
  const CountryNames countries = testCountries();
  for (const Case& c : cases) {
    Result<BatchEdit> edit = parseAssignment(c.assignment, &countries);
    ASSERT_FALSE(edit.ok()) << c.assignment;
    EXPECT_NE(edit.error().find(c.inMessage), std::string::npos) << c.assignment << " -> " << edit.error();
  }
  // Without a country map a name cannot be resolved, and the error asks for the country's number.
  Result<BatchEdit> noNames = parseAssignment("country+=Kestmoor", nullptr);
  ASSERT_FALSE(noNames.ok());
  EXPECT_NE(noNames.error().find("give the country's number"), std::string::npos);
}

}  // namespace
}  // namespace zr4
