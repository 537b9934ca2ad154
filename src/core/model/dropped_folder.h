#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr4 {

// The work folder that a path handed to the editor stands for (dropped on the main window or named on the
// command line): a folder stands for itself, an equip97.eqp (any letter case) for the folder holding it;
// anything else for nothing.
std::optional<std::string> workFolderForPath(std::string_view path, bool isFolder);

}  // namespace zr4
