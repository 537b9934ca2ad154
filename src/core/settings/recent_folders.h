#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "util/result.h"

namespace zr4 {

// The work folders opened last, newest first. They live in a file of their own beside zr4_equipment.ini,
// so the settings file keeps exactly the lines it always had.
inline constexpr const char* kRecentFoldersFileName = "zr4_recent_folders.txt";
inline constexpr size_t kMaxRecentFolders = 8;

// The list with the folder put first. The same folder (a trailing separator aside) moves up instead of
// standing twice, the list keeps at most kMaxRecentFolders, and a folder that cannot stand on one line
// of the file is left out.
std::vector<std::string> withRecentFolder(std::vector<std::string> list, const std::string& folder);

// Reads the list from the settings folder; a missing or unreadable file is an empty list.
std::vector<std::string> readRecentFolders(const std::string& settingsFolder);

// Writes the list into the settings folder, one folder a line.
Status writeRecentFolders(const std::string& settingsFolder, const std::vector<std::string>& list);

}  // namespace zr4
