/*
 * Relates a unit's combat values to its prestige cost. statsSum weights the values, and
 * rarityFactor divides the square of the stored cost step by that sum. calculatePrestigeCost runs
 * this backwards, turning a typed factor into a cost capped at the maximum step.
 */
#include "editor/prestige.h"

#include <charconv>
#include <cmath>

#include "editor/entry_rules.h"

namespace zr4 {

PrestigeStats prestigeStatsOf(const UnitRecord& r) {
  return {r.gun_range,  r.initiative,     r.movement,    r.soft_attack, r.hard_attack,
          r.air_attack, r.ground_defence, r.air_defence, r.target_type};
}

double statsSum(const PrestigeStats& s) {
  auto sq = [](int v) { return static_cast<double>(v) * v; };
  // Gun range is cubed, initiative and movement count once, the five attack and defence values are
  // squared, and target type counts tenfold.
  return sq(s.gunRange) * s.gunRange + s.initiative + s.movement + sq(s.softAttack) + sq(s.hardAttack) +
         sq(s.airAttack) + sq(s.groundDefence) + sq(s.airDefence) + 10.0 * s.targetType;
}

double rarityFactor(const UnitRecord& record) {
  const double sum = statsSum(prestigeStatsOf(record));
  if (sum <= 0) return 0;
  const double step = record.prestige_cost;
  return step * step / sum;
}

std::string generalNumberText(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

std::optional<int> calculatePrestigeCost(std::string_view rarityText, const PrestigeStats& stats) {
  const double rarity = parseNumber(rarityText).value_or(0.0);
  // A text that cannot be read, a zero or negative factor, or NaN yields nothing.
  if (!(rarity > 0)) return std::nullopt;
  const double product = rarity * statsSum(stats);
  if (!(product > 0)) return 0;
  // Compared before converting, so that an infinite factor also ends at the cap.
  const double step = roundHalfEven(std::sqrt(product));
  // E.g. factor 2 and sum 50 give sqrt(100) = 10, so the cost is ten times kPrestigeStep.
  if (!(step < kMaxPrestigeStep)) return kMaxPrestigeStep * kPrestigeStep;
  return static_cast<int>(step) * kPrestigeStep;
}

}  // namespace zr4
