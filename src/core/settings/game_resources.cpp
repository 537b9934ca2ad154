#include "settings/game_resources.h"

namespace zr4 {

std::vector<std::string> loadStartupResources(GameResources& /*resources*/) { return {}; }

}  // namespace zr4
