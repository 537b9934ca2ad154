#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "editor/entry_rules.h"
#include "model/record_fields.h"

namespace zr4 {
namespace {

struct Case {
  const char* field;
  const char* typed;
  int shown;
};

TEST(EntryRules, NormalisesEveryBoxByItsRange) {
  const Case cases[] = {
      // A byte box: rounding halves to even, blanks, non-numbers, below and above the range.
      {"hard_attack", "12.5", 12},
      {"hard_attack", "13.5", 14},
      {"hard_attack", "  7  ", 7},
      {"hard_attack", "abc", 0},
      {"hard_attack", "", 0},
      {"hard_attack", "-3", 0},
      {"hard_attack", "300", 255},
      {"hard_attack", "1e308", 255},
      {"hard_attack", "1e999", 255},
      {"hard_attack", "-1e999", 0},
      {"hard_attack", "255.4", 255},
      {"hard_attack", "-0.4", 0},
      {"hard_attack", "+8", 8},
      {"hard_attack", ".5", 0},
      {"hard_attack", "1.5", 2},
      {"hard_attack", "2e1", 20},
      {"hard_attack", "1,5", 0},
      {"hard_attack", "inf", 0},
      {"hard_attack", "12abc", 0},
      // Months: available from 1..12 (too small gives 1), expired 0..12.
      {"month_avail", "0", 1},
      {"month_avail", "13", 12},
      {"month_avail", "x", 1},
      {"month_expired", "0", 0},
      {"month_expired", "13", 12},
      {"year_avail", "0", 0},
      {"year_avail", "150", 99},
      {"year_expired", "-1", 0},
      // The icon number keeps its 16-bit range: numbers above 255 survive a pass through the box.
      {"nn_prestige", "300", 300},
      {"nn_prestige", "40000", 32767},
      {"nn_prestige", "-2", 0},
      {"unknown6(21)", "256", 255},
      // The prestige cost box shows multiples of 12 from 0 to 3060.
      {"prestige_cost", "11", 0},
      {"prestige_cost", "12", 12},
      {"prestige_cost", "25", 24},
      {"prestige_cost", "100", 96},
      {"prestige_cost", "3100", 3060},
      {"prestige_cost", "-5", 0},
      {"prestige_cost", "23.5", 24},
      {"prestige_cost", "x", 0},
  };
  for (const Case& c : cases) {
    const EntryRule* rule = entryRuleFor(c.field);
    ASSERT_NE(rule, nullptr) << c.field;
    EXPECT_EQ(normaliseEntry(c.typed, *rule), c.shown) << c.field << " <" << c.typed << ">";
  }
}

TEST(EntryRules, TableCoversEveryEditableNumberFieldOnce) {
  // Every number field of the record has a box, except Index (shown only) and the five fields the
  // editor sets through lists, options and check boxes.
  const std::string notBoxes[] = {"Index",           "class",           "target_type",    "move_mode",
                                  "movement_method", "non_org_transp",  "attack_sound",   "move_sound",
                                  "death_sound",     "country(1)",      "country(2)",     "country(3)",
                                  "country(4)",      "unit_special(1)", "unit_special(2)"};
  int boxes = 0;
  for (const FieldInfo& f : recordFields()) {
    if (f.kind != FieldKind::Number) continue;
    const bool expectBox = std::find(std::begin(notBoxes), std::end(notBoxes), f.name) == std::end(notBoxes);
    EXPECT_EQ(entryRuleFor(f.name) != nullptr, expectBox) << f.name;
    if (!expectBox) continue;
    ++boxes;
    const EntryRule& rule = *entryRuleFor(f.name);
    // A normalised value must always fit the field it is stored in.
    EXPECT_GE(rule.low, f.minValue()) << f.name;
    EXPECT_LE(rule.high / rule.step, f.maxValue()) << f.name;
  }
  EXPECT_EQ(boxes, kEntryRuleCount);
}

}  // namespace
}  // namespace zr4
