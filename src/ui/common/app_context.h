#pragma once

#include <functional>
#include <string>

#include "model/document.h"
#include "settings/game_resources.h"
#include "settings/settings_location.h"

namespace zr4::ui {

// What every window shares for the whole run: the document and the game resources.
struct AppContext {
  Document document;
  GameResources resources;
  // The user's own settings folder, used by an installed copy of the program.
  std::string userSettingsFolder;
  // What the file system says about a program folder; tests replace it to play an installed or a
  // portable copy.
  std::function<ProgramFolderFacts(const std::string& folder)> folderFacts;
};

}  // namespace zr4::ui
