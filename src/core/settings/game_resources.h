#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graphics/archive_directory.h"
#include "graphics/rgba_image.h"
#include "model/country_text.h"
#include "settings/settings.h"
#include "settings/sound_names.h"

namespace zr4 {

// Everything the program reads from the game and its own folder at start-up, besides the equipment file.
struct GameResources {
  std::string programFolder;  // folder of the running program; holds the settings and sound name lists
  std::string programFileName = "zr4_equip_edit";  // the running program's own file name
  Settings settings;
  FolderCheck folderCheck;
  CountryNames countryNames;
  std::string versionText;  // line 439 of the game text
  int flagCount = 0;        // 0 until flags were read, then 26 or 31
  std::vector<std::optional<RgbaImage>> flags;  // element k-1 is the flag of country k; empty when bad
  ArchiveDirectory archive;
  SoundNameLists sounds;
};

// Runs the start-up resource sequence (palette is built-in): settings file with folder check, archive
// directory, country names and game version text, country flags, sound name lists. Returns the messages
// to show the user, in the order they arise.
std::vector<std::string> loadStartupResources(GameResources& resources);

}  // namespace zr4
