#include "sheet/cell_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "util/text.h"

namespace zr4 {

namespace {

bool skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The numeric prefix of the text with the skipped characters taken out, in the form from_chars reads:
// digits, an optional point and an optional exponent. The sign is returned apart.
struct NumberPrefix {
  std::string digits;
  bool negative = false;
  bool hasDigit = false;
  long long exponent = 0;       // the value of the exponent part, clamped
  long long leadingPlaces = 0;  // decimal places of the first non-zero digit relative to the point
  bool nonZero = false;
};

NumberPrefix numberPrefix(std::string_view text) {
  NumberPrefix p;
  enum class State { Sign, Integer, Fraction, ExponentSign, Exponent } state = State::Sign;
  std::string exponentText;
  long long integerDigits = 0;
  long long fractionZeros = 0;
  for (char c : text) {
    if (skipped(c)) continue;
    switch (state) {
      case State::Sign:
        state = State::Integer;
        if (c == '+' || c == '-') {
          p.negative = c == '-';
          continue;
        }
        [[fallthrough]];
      case State::Integer:
        if (isDigit(c)) {
          p.hasDigit = true;
          if (c != '0' || p.nonZero) {
            p.nonZero = true;
            ++integerDigits;
          }
          p.digits += c;
          continue;
        }
        if (c == '.') {
          state = State::Fraction;
          p.digits += c;
          continue;
        }
        if ((c == 'e' || c == 'E') && p.hasDigit) {
          state = State::ExponentSign;
          continue;
        }
        break;
      case State::Fraction:
        if (isDigit(c)) {
          p.hasDigit = true;
          if (!p.nonZero && c == '0') ++fractionZeros;
          if (c != '0') p.nonZero = true;
          p.digits += c;
          continue;
        }
        if ((c == 'e' || c == 'E') && p.hasDigit) {
          state = State::ExponentSign;
          continue;
        }
        break;
      case State::ExponentSign:
        state = State::Exponent;
        if (c == '+' || c == '-') {
          exponentText += c;
          continue;
        }
        [[fallthrough]];
      case State::Exponent:
        if (isDigit(c)) {
          exponentText += c;
          continue;
        }
        break;
    }
    break;
  }
  // An exponent marker without digits is not part of the number.
  bool negativeExponent = !exponentText.empty() && exponentText[0] == '-';
  for (char c : exponentText) {
    if (!isDigit(c)) continue;
    p.exponent = std::min(p.exponent * 10 + (c - '0'), 1'000'000'000LL);
  }
  if (negativeExponent) p.exponent = -p.exponent;
  p.leadingPlaces = integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1);
  return p;
}

// The value of the prefix before rounding; infinite when it lies beyond any double.
double prefixValue(const NumberPrefix& p) {
  if (!p.hasDigit || !p.nonZero) return 0.0;
  // The decimal order of magnitude decides overflow or underflow before any conversion.
  const long long magnitude = p.leadingPlaces + p.exponent;
  double value = 0.0;
  if (magnitude > 400) {
    value = std::numeric_limits<double>::infinity();
  } else if (magnitude >= -400) {
    std::string number = p.digits;
    if (p.exponent != 0) number += 'e' + std::to_string(p.exponent);
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
      value = magnitude >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
      value = 0.0;
    }
  }
  return p.negative ? -value : value;
}

}  // namespace

double cellNumber(std::string_view text) {
  // The default rounding mode rounds a half to the even neighbour.
  return std::nearbyint(prefixValue(numberPrefix(text)));
}

std::array<char, 6> cellIconName(std::string_view text) {
  std::array<char, 6> name;
  name.fill(' ');
  for (size_t i = 0; i < name.size() && i < text.size(); ++i) name[i] = text[i] == ' ' ? '\0' : text[i];
  return name;
}

std::string cellUnitName(std::string_view text) {
  std::string name(text);
  for (char& c : name) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return trimBlanks(name);
}

UnitCountEntry readUnitCountEntry(std::string_view text) {
  std::string trimmed = trimWhitespace(text);
  // The whole entry must be one number: sign, digits, point, exponent, and nothing else.
  size_t i = 0;
  if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
  bool digit = false;
  while (i < trimmed.size() && isDigit(trimmed[i])) digit = true, ++i;
  if (i < trimmed.size() && trimmed[i] == '.') {
    ++i;
    while (i < trimmed.size() && isDigit(trimmed[i])) digit = true, ++i;
  }
  if (digit && i < trimmed.size() && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
    size_t e = i + 1;
    if (e < trimmed.size() && (trimmed[e] == '+' || trimmed[e] == '-')) ++e;
    bool exponentDigit = false;
    while (e < trimmed.size() && isDigit(trimmed[e])) exponentDigit = true, ++e;
    if (exponentDigit) i = e;
  }
  if (!digit || i != trimmed.size()) return {};

  const double value = prefixValue(numberPrefix(trimmed));
  if (value < 0 || value != std::floor(value)) return {UnitCountEntry::Kind::NotWhole, 0};
  if (value > kMaxSettableUnits) return {UnitCountEntry::Kind::TooMany, 0};
  return {UnitCountEntry::Kind::Accepted, static_cast<int>(value)};
}

}  // namespace zr4
