#pragma once

#include <string>

namespace zr4 {

// What decides where zr4_equipment.ini lives; the windows find these out, the rule below decides.
struct SettingsLocationFacts {
  bool programFolderWritable = false;
  bool fileInProgramFolder = false;
  std::string userFolder;  // this program's folder in the user's configuration area; empty when unknown
};

// The folder for the settings file and the sound name lists, and where the program writes its own files.
// A program folder that is writable or already holds the settings file keeps them (a portable copy, or a
// copy unpacked into the game folder); an installed program in a read-only folder uses the user's folder.
std::string settingsFolderFor(const std::string& programFolder, const SettingsLocationFacts& facts);

}  // namespace zr4
