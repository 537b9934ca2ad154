#pragma once

#include <string>

#include "common/app_context.h"

namespace zr4::ui {

// This program's folder in the user's configuration area (QStandardPaths), e.g. ~/.config/zr4-equipment-editor.
std::string defaultUserSettingsFolder();

// Whether the program may create files in the folder.
bool isFolderWritable(const std::string& folder);

// Sets resources.settingsFolder for the current program folder by the core rule, from what the file
// system says about that folder.
void locateSettingsFolder(AppContext& context);

// Creates the settings folder when it is the user's folder and does not exist yet (nothing else is
// created, so a mistyped program folder still fails to save). False when it cannot be made.
bool prepareSettingsFolder(const AppContext& context);

}  // namespace zr4::ui
