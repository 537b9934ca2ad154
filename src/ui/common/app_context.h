#pragma once

#include "model/document.h"
#include "settings/game_resources.h"

namespace zr4::ui {

// What every window shares for the whole run: the document and the game resources.
struct AppContext {
  Document document;
  GameResources resources;
};

}  // namespace zr4::ui
