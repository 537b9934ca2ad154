#include "model/unit_tables.h"

namespace zr4 {

namespace {
constexpr std::array<int, 22> kClassOrder = {0, 5, 7, 6, 3, 2, 14, 11, 4, 1, 8, 9, 10, 12, 21, 15, 19, 20, 13, 18, 17, 16};
}

int classOrder(int unitClass) {
  if (unitClass < 0 || unitClass > 50) return 0;
  if (unitClass < static_cast<int>(kClassOrder.size())) return kClassOrder[static_cast<size_t>(unitClass)];
  return unitClass;
}

std::string_view className(int unitClass) {
  if (unitClass < 0 || unitClass >= static_cast<int>(kClassNames.size())) return {};
  return kClassNames[static_cast<size_t>(unitClass)];
}

}  // namespace zr4
