#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graphics/archive_directory.h"
#include "graphics/rgba_image.h"
#include "model/country_text.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "settings/sound_name_lists.h"
#include "settings/sound_names.h"

namespace zr4 {

#ifdef _WIN32
inline constexpr const char* kDefaultProgramFileName = "zr4_equip_edit.exe";
#else
inline constexpr const char* kDefaultProgramFileName = "zr4_equip_edit";
#endif

// Everything the program reads from the game and its own folder at start-up, besides the equipment file.
struct GameResources {
  std::string programFolder;  // folder of the running program; the folder check looks for it here
  // Folder of the settings file, the sound name lists and the recent folders: the program folder unless
  // start-up chose the user's own folder (settingsFolderFor).
  std::string settingsFolder;
  // Where equip97.csv, shplist001.txt and test.wav go (see documentFolderFor); the specified places for a
  // portable copy.
  OutputFolders outputs;
  std::string programFileName = kDefaultProgramFileName;  // the running program's own file name
  Settings settings;
  FolderCheck folderCheck;
  CountryNames countryNames;
  std::string versionText;                      // line 439 of the game text
  int flagCount = 0;                            // 0 until flags were read, then 26 or 31
  std::vector<std::optional<RgbaImage>> flags;  // element k-1 is the flag of country k; empty when bad
  ArchiveDirectory archive;
  bool archiveFound = false;
  SoundNameLists sounds = builtInSoundNameLists();
};

// The folder that holds the settings file: settingsFolder, or the program folder when none was chosen.
inline const std::string& settingsFolderOf(const GameResources& resources) {
  return resources.settingsFolder.empty() ? resources.programFolder : resources.settingsFolder;
}

// The steps of the start-up resource sequence; each returns the messages to show, in order.
// Reads the settings file and, when it was read, checks the folders (with the message when one fails).
std::vector<std::string> readSettings(GameResources& resources);
// Checks the folders; no message.
void runFolderCheck(GameResources& resources);
std::vector<std::string> refreshArchiveDirectory(GameResources& resources);
std::vector<std::string> refreshCountryNames(GameResources& resources);
std::vector<std::string> refreshCountryFlags(GameResources& resources);
void refreshSoundNames(GameResources& resources);

// Runs the start-up resource sequence (palette and class order are built-in): settings file with folder
// check, archive directory, country names and game version text, country flags, sound name lists.
// Returns the messages to show the user, in the order they arise.
std::vector<std::string> loadStartupResources(GameResources& resources);
// The same sequence without reading the settings file (leaving the folder settings window by Cancel).
std::vector<std::string> reloadResourcesKeepingSettings(GameResources& resources);

}  // namespace zr4
