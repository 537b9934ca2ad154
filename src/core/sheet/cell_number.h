#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zr4 {

// The number a cell's text begins with: blanks, tabs and line feeds are skipped wherever they stand; a
// sign, digits, a decimal point and an exponent are read up to the first other character; no number gives
// 0. Rounded to a whole number, a half to the even neighbour. The result is not limited to any field's
// range (a huge exponent gives an infinity), so that the caller can refuse it.
double cellNumber(std::string_view text);

// The icon name a cell stores: every blank becomes a NUL, then the text is cut or padded with blanks to
// six characters.
std::array<char, 6> cellIconName(std::string_view text);

// The unit name a cell stores: line breaks become blanks (a name must stay on one line of the names file),
// then blanks are trimmed at both ends.
std::string cellUnitName(std::string_view text);

// The entry of the "Set number of Units" box.
struct UnitCountEntry {
  enum class Kind {
    NotANumber,  // ignored
    Accepted,    // count holds the new number of unit rows
    TooMany,     // 5000 or more
    NotWhole,    // negative or fractional
  };
  Kind kind = Kind::NotANumber;
  int count = 0;
};
// At most this many units can be set through the box.
inline constexpr int kMaxSettableUnits = 4999;
UnitCountEntry readUnitCountEntry(std::string_view text);

}  // namespace zr4
