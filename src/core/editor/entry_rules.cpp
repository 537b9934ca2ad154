/*
 * Parses and cleans the text of the unit editor's numeric boxes. The rules are built once from the
 * Box columns of the field table, with the limits scaled by each field's box step. normaliseEntry
 * parses with parseNumber and rounds half to even. It then clamps a value that is too high,
 * replaces one that is unreadable or too low, or, for a stepped field, floors it to a multiple of
 * the step.
 */
#include "editor/entry_rules.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <string>

#include "model/record_fields.h"

namespace zr4 {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One box per Box column of the field table, in column order; its limits are the column's, in the units
// the box shows.
std::array<EntryRule, kEntryRuleCount> makeRules() {
  std::array<EntryRule, kEntryRuleCount> rules{};
  size_t next = 0;
  for (const FieldInfo& field : recordFields()) {
    if (field.control != FieldControl::Box) continue;
    assert(next < rules.size());
    // Low, high and replacement are all multiplied by the step, so a stepped box holds its limits
    // in shown units, e.g. step 12 and high 10 give 120.
    rules[next++] = {field.name, field.low * field.boxStep, field.high * field.boxStep, field.low * field.boxStep,
                     field.boxStep};
  }
  assert(next == rules.size());
  return rules;
}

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
  // A sign or point with no digit, such as "-" or ".", is no number.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t expDigits = j;
    while (j < s.size() && isDigit(s[j])) ++j;
    if (j == expDigits) return std::nullopt;
    i = j;
  }
  // Any trailing character, as in "12a" or "1,000", rejects the whole text.
  if (i != s.size()) return std::nullopt;

  std::string body(s.substr(mantissaStart));
  // from_chars takes no leading point, so ".5" becomes "0.5"; the sign was removed earlier and is
  // applied at the end.
  if (!body.empty() && body[0] == '.') body.insert(body.begin(), '0');
  double value = 0;
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Beyond a double: a huge value lies above every range, a tiny one is zero.
    const size_t e = body.find_first_of("eE");
    // The exponent's sign decides: "1e-999" gives 0 and "1e999" gives HUGE_VAL.
    value = (e != std::string::npos && e + 1 < body.size() && body[e + 1] == '-') ? 0.0 : HUGE_VAL;
  } else if (ec != std::errc() || ptr != body.data() + body.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// The default rounding mode rounds a half to the even neighbour.
double roundHalfEven(double value) { return std::nearbyint(value); }

const std::array<EntryRule, kEntryRuleCount>& entryRules() {
  static const std::array<EntryRule, kEntryRuleCount> kRules = makeRules();
  return kRules;
}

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
    // With step 12 and high 1200: 130 floors to quotient 10 and shows 120, while 2000 gives
    // quotient 166, above 100, and shows 1200.
    const double quotient = std::floor(whole / rule.step);
    const double maxQuotient = static_cast<double>(rule.high / rule.step);
    if (quotient > maxQuotient) return rule.high / rule.step * rule.step;
    // Only a negative quotient takes the replacement; 0 to 11 floor to 0 whatever low is.
    if (quotient < 0) return rule.replacement;
    return static_cast<int>(quotient) * rule.step;
  }
  // E.g. with low 1, high 99 and replacement 1, "150" gives 99 and "-3" gives 1.
  if (whole > rule.high) return rule.high;
  if (whole < rule.low) return rule.replacement;
  return static_cast<int>(whole);
}

}  // namespace zr4
