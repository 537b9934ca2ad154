/*
 * Checks the prestige arithmetic in both directions. prestigeStatsOf picks the counted values from
 * a UnitRecord and statsSum weighs them into S. calculatePrestigeCost turns a typed rarity factor
 * and S into a cost: sqrt(factor * S), rounded half to even, as a step of 12, capped at 3060.
 * rarityFactor derives the factor back from the stored step, and generalNumberText formats it, so
 * typing the shown text back must reproduce the stored cost.
 */
#include <gtest/gtest.h>

#include "editor/prestige.h"

namespace zr4 {
namespace {

// prestige_cost holds the step, not the cost: step 7 stands for 84 and step 200 for 2400.
UnitRecord unitWith(int gunRange, int initiative, int movement, int target, int step) {
  UnitRecord r;
  r.gun_range = static_cast<uint8_t>(gunRange);
  r.initiative = static_cast<uint8_t>(initiative);
  r.movement = static_cast<uint8_t>(movement);
  r.target_type = static_cast<uint8_t>(target);
  r.prestige_cost = static_cast<uint8_t>(step);
  return r;
}

TEST(Prestige, StatsSumWeighsTheListedValuesOnly) {
  UnitRecord r = unitWith(2, 3, 4, 3, 0);
  r.soft_attack = 5;
  r.hard_attack = 6;
  r.air_attack = 7;
  r.ground_defence = 8;
  r.air_defence = 9;
  r.naval_attack = 200;
  r.close_defence = 200;
  // Gun range 2 counts as 8 (its cube), initiative and movement as they are, the attacks and
  // defences squared, and target type 3 as 30; naval attack and close defence are left out despite
  // their large values.
  EXPECT_DOUBLE_EQ(statsSum(prestigeStatsOf(r)), 8 + 3 + 4 + 25 + 36 + 49 + 64 + 81 + 30);
}

TEST(Prestige, CalculatesCostFromRarity) {
  // S = 1 + 1 + 1 = 3, so factor 3 gives sqrt(9) = 3 steps, 36.
  const PrestigeStats three = prestigeStatsOf(unitWith(1, 1, 1, 0, 0));
  EXPECT_EQ(calculatePrestigeCost("3", three), 36);
  EXPECT_EQ(calculatePrestigeCost(" 3 ", three), 36);
  // sqrt(1e9 * 3) is far above 255 steps, so the cost stops at 3060, even for an overflowing
  // factor.
  EXPECT_EQ(calculatePrestigeCost("1e9", three), 3060);
  EXPECT_EQ(calculatePrestigeCost("1e999", three), 3060);
  // sqrt(2.5 * 1) = 1.58 -> 2; sqrt(0.75 * 3) = 1.5 -> 2 (halves to even); sqrt(6.75*3) = 4.5 -> 4.
  EXPECT_EQ(calculatePrestigeCost("2.5", prestigeStatsOf(unitWith(0, 1, 0, 0, 0))), 24);
  EXPECT_EQ(calculatePrestigeCost("0.75", three), 24);
  EXPECT_EQ(calculatePrestigeCost("6.75", three), 48);
  // S = 0 gives cost 0 for any factor, however large.
  EXPECT_EQ(calculatePrestigeCost("5", PrestigeStats{}), 0);
  EXPECT_EQ(calculatePrestigeCost("1e999", PrestigeStats{}), 0);
}

TEST(Prestige, RefusesFactorsThatAreNotPositiveNumbers) {
  const PrestigeStats three = prestigeStatsOf(unitWith(1, 1, 1, 0, 0));
  // Zero, negative, non-numeric, blank and nan factors give no value at all rather than a cost of
  // 0.
  for (const char* bad : {"0", "-1", "x", "", "nan"}) {
    EXPECT_FALSE(calculatePrestigeCost(bad, three).has_value()) << bad;
  }
}

TEST(Prestige, RarityFromStoredCostGivesTheCostBack) {
  // Step 7 and S = 49 (gun range 3 gives 27, initiative 12, movement 10).
  const UnitRecord r = unitWith(3, 12, 10, 0, 7);
  // The factor fits step squared over S: 7 * 7 / 49 = 1.
  EXPECT_DOUBLE_EQ(rarityFactor(r), 1.0);
  EXPECT_EQ(generalNumberText(rarityFactor(r)), "1");
  EXPECT_EQ(calculatePrestigeCost(generalNumberText(rarityFactor(r)), prestigeStatsOf(r)), 84);

  // A factor that needs all 15 digits still gives the stored cost back.
  const UnitRecord odd = unitWith(1, 1, 1, 0, 200);
  // 200 * 200 / 3 shown to 15 significant digits; sqrt of that times 3 lands just under 200 and
  // rounds back to 200 steps, 2400.
  EXPECT_EQ(generalNumberText(rarityFactor(odd)), "13333.3333333333");
  EXPECT_EQ(calculatePrestigeCost(generalNumberText(rarityFactor(odd)), prestigeStatsOf(odd)), 2400);

  // With S = 0 the factor is 0 whatever the step.
  EXPECT_EQ(rarityFactor(unitWith(0, 0, 0, 0, 9)), 0.0);
}

// At most 15 significant digits, with no trailing zeros, and E+ notation for large values.
TEST(Prestige, GeneralNumberFormat) {
  EXPECT_EQ(generalNumberText(0), "0");
  EXPECT_EQ(generalNumberText(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(generalNumberText(2.5), "2.5");
  EXPECT_EQ(generalNumberText(1e20), "1E+20");
  EXPECT_EQ(generalNumberText(65025), "65025");
}

}  // namespace
}  // namespace zr4
