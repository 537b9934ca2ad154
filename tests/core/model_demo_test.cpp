/*
 * Tests the demo equipment writer: writeDemoEquipment writes a pair, and loading it back checks
 * names, icons, sounds, years, countries and costs. An empty icon list makes the writer invent its
 * own icons, and a unit count above the maximum makes it fail.
 */
#include <gtest/gtest.h>

#include <set>

#include "demo_folder.h"
#include "model/equipment_file.h"
#include "model/unit_operations.h"
#include "temp_folder.h"
#include "util/text.h"

namespace zr4 {
namespace {

TEST(DemoEquipment, FullSizeTableUsesTheGivenIconsBarTwo) {
  test::TempFolder temp;
  demo::DemoOptions options;
  options.unitCount = 5000;
  options.textExtension = "deu";
  // "toolongname" is longer than six characters.
  const std::vector<std::string> icons = {"tank01", "inf01", "ship01", "toolongname"};
  ASSERT_TRUE(demo::writeDemoEquipment(temp.path(), options, icons));

  Document document;
  LoadResult load = loadEquipmentFile(document, temp.path(), temp.path(), "deu");
  ASSERT_TRUE(load.loaded);
  EXPECT_TRUE(load.messages.empty());
  ASSERT_EQ(document.unitCount(), 5000);
  EXPECT_EQ(document.name(0), "Not Used");

  std::set<std::string> names;
  std::set<int> classes;
  int missing = 0;
  for (int unit = 1; unit < document.unitCount(); ++unit) {
    const UnitRecord& r = document.record(unit);
    names.insert(document.name(unit));
    classes.insert(r.class_);
    // NUL padding is removed before the comparison, so a padded stored icon still matches.
    const std::string icon = withoutNuls(r.iconNameRaw());
    if (icon != "tank01" && icon != "inf01" && icon != "ship01") ++missing;
    EXPECT_EQ(r.Index, unit);
    for (int sound : {r.attack_sound, r.move_sound, r.death_sound}) {
      EXPECT_TRUE(sound >= 0 && sound <= 30) << unit;
    }
    EXPECT_TRUE(r.year_avail >= 36 && r.year_avail <= 45) << unit;
    EXPECT_NE(r.country, (std::array<uint8_t, 4>{})) << unit;
    EXPECT_GT(r.prestige_cost, 0) << unit;
  }
  // Exactly two units carry none of the three short icons given.
  EXPECT_EQ(missing, 2);
  // Unit 0 is left out, so 4999 distinct names means every unit from 1 on is named differently.
  EXPECT_EQ(names.size(), 4999u) << "every unit has its own name";
  EXPECT_EQ(classes.size(), 21u);
  EXPECT_EQ(*classes.begin(), 1);
}

TEST(DemoEquipment, InventsIconsWhenNoneAreGiven) {
  test::TempFolder temp;
  demo::DemoOptions options;
  ASSERT_TRUE(demo::writeDemoEquipment(temp.path(), options, {}));
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, temp.path(), temp.path(), "txt").loaded);
  EXPECT_EQ(document.unitCount(), options.unitCount);
  EXPECT_GT(countUsedIcons(document), 10);

  // 5001 is one more than the 5000 units the first test loads, and writing must fail.
  options.unitCount = 5001;
  EXPECT_FALSE(demo::writeDemoEquipment(temp.path(), options, {}));
}

}  // namespace
}  // namespace zr4
