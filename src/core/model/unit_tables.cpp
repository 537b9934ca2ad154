/*
 * Maps class numbers to a display-order key and to names, and finds a class by the short name that
 * begins its full name.
 */
#include "model/unit_tables.h"

#include "util/text.h"

namespace zr4 {

namespace {
constexpr std::array<int, 22> kClassOrder = {0, 5, 7, 6, 3, 2, 14, 11, 4, 1, 8, 9, 10, 12, 21, 15, 19, 20, 13, 18, 17, 16};
}

// Classes outside 0..50 all sort as 0. Classes 22..50 use their own number as the key.
int classOrder(int unitClass) {
  if (unitClass < 0 || unitClass > 50) return 0;
  if (unitClass < static_cast<int>(kClassOrder.size())) return kClassOrder[static_cast<size_t>(unitClass)];
  return unitClass;
}

std::string_view className(int unitClass) {
  if (unitClass < 0 || unitClass >= static_cast<int>(kClassNames.size())) return {};
  return kClassNames[static_cast<size_t>(unitClass)];
}

std::string_view classShortName(int unitClass) {
  std::string_view full = className(unitClass);
  // The short name is the text before the first blank, or the whole name when there is no blank.
  // For example, a name "TK Tank" would give "TK".
  return full.substr(0, full.find(' '));
}

// Returns the lowest class whose short name matches without regard to case, or −1 when none does.
int classByShortName(std::string_view shortName) {
  for (int c = 0; c < static_cast<int>(kClassNames.size()); ++c) {
    if (equalsNoCase(classShortName(c), shortName)) return c;
  }
  return -1;
}

}  // namespace zr4
