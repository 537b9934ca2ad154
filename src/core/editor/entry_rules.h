#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zr4 {

// Reads a number the way the editor's boxes accept one: blanks around it, an optional sign, digits with
// an optional decimal point, an optional exponent. Nothing for anything else (letters, empty text,
// "inf", thousands separators).
std::optional<double> parseNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

// How one numeric box of the unit editor cleans its text when the user leaves it.
struct EntryRule {
  std::string_view field;  // record field name (record_fields.h)
  int low;
  int high;
  int replacement;  // the value for a text that is no number or a number below low
  int step;         // 1, or 12 for the prestige cost, which the record holds in steps of 12
};

// Every numeric box of the editor, keyed by the field it edits, as the field table (record_fields.h) gives
// them; the 22 unknown6 boxes are one row each.
inline constexpr int kEntryRuleCount = 47;
const std::array<EntryRule, kEntryRuleCount>& entryRules();
// The rule of a field, or nullptr for a field without a box.
const EntryRule* entryRuleFor(std::string_view field);

// The value a box shows after leaving it. For a stepped box this is the shown value (step x quotient),
// not the stored quotient.
int normaliseEntry(std::string_view text, const EntryRule& rule);

}  // namespace zr4
