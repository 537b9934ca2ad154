#pragma once

#include <string>

#include "settings/settings_location.h"

namespace zr4 {

// The folder of the running program, or empty when the system does not say.
std::string runningProgramFolder();

// What decides whether the copy of the program in `folder` is portable (see isPortableCopy).
ProgramFolderFacts programFolderFacts(const std::string& folder);

// This program's folder in the user's configuration area, as the editor finds it: $XDG_CONFIG_HOME (or
// ~/.config) + "/zr4-equipment-editor", on Windows %APPDATA%\zr4-equipment-editor. Empty when unknown.
std::string userSettingsFolderFromEnvironment();

}  // namespace zr4
