#pragma once

#include <string>

#include "settings/settings.h"

namespace zr4 {

// The file that must lie in the folder of each checked item.
std::string checkedFileName(FolderCheck::Item item, const Settings& settings, const std::string& programFileName);

// The setting that holds the folder of a checked item, for reading or editing; null for the program
// folder, which is not part of Settings.
std::string* checkedFolderSetting(FolderCheck::Item item, Settings& settings);

// The folder text of each checked item (the program folder is not part of Settings).
std::string checkedFolder(FolderCheck::Item item, const Settings& settings, const std::string& programFolder);

// Checks each folder for its file, ignoring letter case. An empty text extension becomes "txt" first.
FolderCheck checkFolders(Settings& settings, const std::string& programFolder, const std::string& programFileName);

}  // namespace zr4
