#pragma once

#include <string>

#include "common/app_context.h"

namespace zr4::ui {

// This program's folder in the user's configuration area: ~/.config/zr4-equipment-editor by the XDG rules,
// %APPDATA%\zr4-equipment-editor on Windows.
std::string defaultUserSettingsFolder();

// The folders an installed copy writes into: the user's documents folder and this program's cache folder.
OutputFolders installedOutputFolders();

// Whether the program may create files in the folder.
bool isFolderWritable(const std::string& folder);

// Decides at start-up whether the running copy is installed or portable (isPortableCopy), and sets the
// settings folder and the output folders by it.
void locateProgram(AppContext& context);

// Sets resources.settingsFolder for the current program folder, which the folder settings window may have
// changed: a portable copy keeps its settings in any folder of the user's own that it is pointed at, an
// installed copy only in a portable folder.
void locateSettingsFolder(AppContext& context);

// Creates the settings folder when it is the user's folder and does not exist yet (nothing else is
// created, so a mistyped program folder still fails to save). False when it cannot be made.
bool prepareSettingsFolder(const AppContext& context);

// Creates the scratch folder of an installed copy when it is missing. False when it cannot be made.
bool prepareScratchFolder(const std::string& folder);

}  // namespace zr4::ui
