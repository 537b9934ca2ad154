#pragma once

#include <string>
#include <vector>

namespace zr4 {

// The three sound name lists of the unit editor; item k names sound number k.
struct SoundNameLists {
  std::vector<std::string> move;    // mel10xx_names.ini
  std::vector<std::string> attack;  // mel20xx_names.ini
  std::vector<std::string> death;   // mel30xx_names.ini
  bool operator==(const SoundNameLists&) const = default;
};

}  // namespace zr4
