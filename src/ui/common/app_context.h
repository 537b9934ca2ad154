#pragma once

#include <functional>
#include <string>

#include "model/document.h"
#include "settings/game_resources.h"

namespace zr4::ui {

// What every window shares for the whole run: the document and the game resources.
struct AppContext {
  Document document;
  GameResources resources;
  // The user's own settings folder, used when the program folder is read-only (an installed program).
  std::string userSettingsFolder;
  // Tells whether a folder may be written to; tests replace it to play a read-only program folder.
  std::function<bool(const std::string& folder)> folderWritable;
};

}  // namespace zr4::ui
