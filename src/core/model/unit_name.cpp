/*
 * Builds the message that refuses a unit name longer than kMaxNameLength bytes; a name of exactly
 * that length passes.
 */
#include "model/unit_name.h"

namespace zr4 {

std::optional<std::string> nameLengthRefusal(int unit, std::string_view name) {
  if (name.size() <= kMaxNameLength) return std::nullopt;
  return "The name of unit " + std::to_string(unit) + " is " + std::to_string(name.size()) +
         " characters long; a unit name may have at most " + std::to_string(kMaxNameLength) + " characters.";
}

}  // namespace zr4
