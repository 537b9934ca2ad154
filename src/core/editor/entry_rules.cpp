#include "editor/entry_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace zr4 {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

constexpr EntryRule plain(std::string_view field) { return {field, 0, 255, 0, 1}; }

constexpr std::array<EntryRule, kEntryRuleCount> kRules = {{
    plain("hard_attack"),
    plain("soft_attack"),
    plain("air_attack"),
    plain("naval_attack"),
    plain("ground_defence"),
    plain("air_defence"),
    plain("close_defence"),
    plain("ranged_def_mod"),
    plain("ammo"),
    plain("fuel"),
    plain("gun_range"),
    plain("spotting_range"),
    plain("initiative"),
    {"prestige_cost", 0, 255 * 12, 0, 12},
    plain("movement"),
    plain("unknown1"),
    plain("unknown2"),
    {"month_expired", 0, 12, 0, 1},
    plain("unknown4"),
    plain("unknown5"),
    plain("bomb_size"),
    // The icon number is a 16-bit field; the icon usage report writes numbers far above 255.
    {"nn_prestige", 0, 32767, 0, 1},
    {"month_avail", 1, 12, 1, 1},
    {"year_avail", 0, 99, 0, 1},
    {"year_expired", 0, 99, 0, 1},
    plain("unknown6(0)"),
    plain("unknown6(1)"),
    plain("unknown6(2)"),
    plain("unknown6(3)"),
    plain("unknown6(4)"),
    plain("unknown6(5)"),
    plain("unknown6(6)"),
    plain("unknown6(7)"),
    plain("unknown6(8)"),
    plain("unknown6(9)"),
    plain("unknown6(10)"),
    plain("unknown6(11)"),
    plain("unknown6(12)"),
    plain("unknown6(13)"),
    plain("unknown6(14)"),
    plain("unknown6(15)"),
    plain("unknown6(16)"),
    plain("unknown6(17)"),
    plain("unknown6(18)"),
    plain("unknown6(19)"),
    plain("unknown6(20)"),
    plain("unknown6(21)"),
}};

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  std::string_view s = text.substr(begin, end - begin);
  if (s.empty()) return std::nullopt;

  bool negative = false;
  size_t i = 0;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    ++i;
  }
  const size_t mantissaStart = i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t expDigits = j;
    while (j < s.size() && isDigit(s[j])) ++j;
    if (j == expDigits) return std::nullopt;
    i = j;
  }
  if (i != s.size()) return std::nullopt;

  std::string body(s.substr(mantissaStart));
  if (!body.empty() && body[0] == '.') body.insert(body.begin(), '0');
  double value = 0;
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Beyond a double: a huge value lies above every range, a tiny one is zero.
    const size_t e = body.find_first_of("eE");
    value = (e != std::string::npos && e + 1 < body.size() && body[e + 1] == '-') ? 0.0 : HUGE_VAL;
  } else if (ec != std::errc() || ptr != body.data() + body.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// The default rounding mode rounds a half to the even neighbour.
double roundHalfEven(double value) { return std::nearbyint(value); }

const std::array<EntryRule, kEntryRuleCount>& entryRules() { return kRules; }

const EntryRule* entryRuleFor(std::string_view field) {
  const auto& rules = entryRules();
  auto it = std::find_if(rules.begin(), rules.end(), [&](const EntryRule& r) { return r.field == field; });
  return it == rules.end() ? nullptr : &*it;
}

int normaliseEntry(std::string_view text, const EntryRule& rule) {
  std::optional<double> number = parseNumber(text);
  if (!number) return rule.replacement;
  double whole = roundHalfEven(*number);
  if (rule.step > 1) {
    const double quotient = std::floor(whole / rule.step);
    const double maxQuotient = static_cast<double>(rule.high / rule.step);
    if (quotient > maxQuotient) return rule.high / rule.step * rule.step;
    if (quotient < 0) return rule.replacement;
    return static_cast<int>(quotient) * rule.step;
  }
  if (whole > rule.high) return rule.high;
  if (whole < rule.low) return rule.replacement;
  return static_cast<int>(whole);
}

}  // namespace zr4
