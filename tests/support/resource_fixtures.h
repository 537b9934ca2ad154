#pragma once

#include <string>

#include "settings/settings.h"
#include "temp_folder.h"

namespace zr4::test {

// A game text file of the given number of lines: "Country k" on lines 1-26, "Version text" on line 439,
// "Late k" for countries 27-31 on lines 441-445, "Line n" everywhere else.
std::string gameTextBytes(int lineCount, const std::string& lineEnd = "\r\n");

// A complete set of folders under a temporary folder, each holding the file the folder check looks for:
// game/ (bastion.dat with an empty directory, gui97.<ext>), data/ (equip97.eqp, equip97.<ext>),
// sfx/, and program/ (the program file, no settings file).
struct ResourceFolders {
  std::string game;
  std::string data;
  std::string sound;
  std::string program;
  Settings settings;  // pointing at the folders above
};
ResourceFolders writeResourceFolders(const TempFolder& temp, const std::string& extension = "txt",
                                     const std::string& programFileName = "zr4_equip_edit");

}  // namespace zr4::test
