#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/unit_record.h"

namespace zr4 {

// The values that the prestige formula weighs, as whole numbers.
struct PrestigeStats {
  int gunRange = 0;
  int initiative = 0;
  int movement = 0;
  int softAttack = 0;
  int hardAttack = 0;
  int airAttack = 0;
  int groundDefence = 0;
  int airDefence = 0;
  int targetType = 0;  // 0 soft, 1 hard, 2 air, 3 naval
};

PrestigeStats prestigeStatsOf(const UnitRecord& record);

// gun_range^3 + initiative + movement + the squares of the three attacks and two defences + 10 x target.
double statsSum(const PrestigeStats& stats);

// The rarity factor that the stored cost step implies: step^2 / S, or 0 when S is not positive.
double rarityFactor(const UnitRecord& record);

// A number in general format with up to 15 significant digits and a point for decimals ("1",
// "0.333333333333333", "1E+20"), whatever the user's locale.
std::string generalNumberText(double value);

// The cost (in prestige points, a multiple of 12 up to 3060) for a typed rarity factor, or nothing when
// the factor is not a number greater than zero (then the help message is shown and nothing changes).
std::optional<int> calculatePrestigeCost(std::string_view rarityText, const PrestigeStats& stats);

inline constexpr int kPrestigeStep = 12;
inline constexpr int kMaxPrestigeStep = 255;

inline constexpr const char* kRarityHelpText =
    "The Rarityfactor must be a decimal number. It must be greater than zero.\r"
    "The program will use a formula to calculate the prestige costs for you.\r"
    "Higher price for better units and units with a high rarity factor, set by you.\r"
    "Rare units have a high rarity factor and will thus be expensive.\r"
    "\r"
    "The maximum Prestige Cost is 3060. If the program calculates a higher prestige,\r"
    "due to the stats and the rarityfactor, it will reset the Prestige Cost to 3060.\r"
    "\r"
    "The rarityfactor MUST be numeric, otherwise it will be set to Zero";

}  // namespace zr4
