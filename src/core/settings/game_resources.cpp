/*
 * Runs the start-up sequence that fills GameResources: the settings file and folder check, then
 * the archive directory, the country names with the version text, the country flags and the sound
 * name lists. Each step writes its own part of the shared struct and returns messages for the
 * user, which are appended in the order they arise. The order matters: the names read uses the
 * flag count left by the previous flags read, and the flags read uses the archive directory
 * refreshed just before it. reloadResourcesKeepingSettings repeats every step after the settings,
 * leaving the settings as they are.
 */
#include "settings/game_resources.h"

#include <utility>

#include "graphics/archive_directory.h"
#include "graphics/flags.h"
#include "settings/folder_check.h"
#include "settings/game_text.h"
#include "settings/settings_file.h"
#include "settings/sound_name_lists.h"

namespace zr4 {

namespace {

constexpr const char* kFolderSetupMessage =
    "You will have to setup the Folders for the program, before you can start E-file editing.\r\n"
    "Choose the \"Edit Folder Settings\" - Menu, and Follow the instructions on the Screen.";

void append(std::vector<std::string>& to, std::vector<std::string> from) {
  for (std::string& m : from) to.push_back(std::move(m));
}

// Every step after the settings: archive directory, names (before the flags, with the flag count the
// last reading left), flags, sound names.
void loadGameFiles(GameResources& resources, std::vector<std::string>& messages) {
  // readCountryFlags, two steps on, takes this freshly read directory from resources.archive.
  append(messages, refreshArchiveDirectory(resources));
  append(messages, refreshCountryNames(resources));
  append(messages, refreshCountryFlags(resources));
  refreshSoundNames(resources);
}

}  // namespace

std::vector<std::string> readSettings(GameResources& resources) {
  SettingsReadResult read = readSettingsFile(settingsFolderOf(resources), resources.settings);
  // Whatever was read before a read error is kept.
  resources.settings = std::move(read.settings);
  // This applies only to an installed copy: a missing settings file there yields just this one
  // message, and the folder check is skipped.
  if (read.outcome == SettingsReadResult::Outcome::NotFound && resources.outputs.installed) {
    // An installed copy looks in the user's folder, not beside the program: say which folder that is.
    return {settingsNotFoundInMessage(settingsFolderOf(resources))};
  }
  // When the file is not found or a read error occurs, the reader's messages are returned and
  // folderCheck is left untouched.
  if (read.outcome != SettingsReadResult::Outcome::Read) return std::move(read.messages);
  runFolderCheck(resources);
  std::vector<std::string> messages;
  if (resources.folderCheck.failed) messages.emplace_back(kFolderSetupMessage);
  return messages;
}

void runFolderCheck(GameResources& resources) {
  resources.folderCheck = checkFolders(resources.settings, resources.programFolder, resources.programFileName);
}

std::vector<std::string> refreshArchiveDirectory(GameResources& resources) {
  // The previous directory's flags offset is passed in. The new directory replaces the old one
  // whether or not the archive was found.
  ArchiveReadResult read = readArchiveDirectory(resources.settings.archiveFolder, resources.archive.flagsOffset);
  resources.archive = std::move(read.directory);
  resources.archiveFound = read.archiveFound;
  return std::move(read.messages);
}

std::vector<std::string> refreshCountryNames(GameResources& resources) {
  return readCountryNames(resources.settings, resources.flagCount, resources.countryNames, resources.versionText)
      .messages;
}

std::vector<std::string> refreshCountryFlags(GameResources& resources) {
  FlagsResult read = readCountryFlags(resources.settings.archiveFolder, resources.archive, resources.flagCount);
  // When the archive is missing, the flag count and flags keep their earlier values, so the next
  // names read still sees the old count.
  if (read.archiveFound) {
    resources.flagCount = read.flagCount;
    resources.flags = std::move(read.flags);
  }
  return std::move(read.messages);
}

void refreshSoundNames(GameResources& resources) {
  // The current lists are handed over by move and replaced by the result.
  resources.sounds = readSoundNameLists(settingsFolderOf(resources), std::move(resources.sounds));
}

std::vector<std::string> loadStartupResources(GameResources& resources) {
  // Messages from the settings step come first. loadGameFiles appends its own after them, and runs
  // even when the settings read failed.
  std::vector<std::string> messages = readSettings(resources);
  loadGameFiles(resources, messages);
  return messages;
}

std::vector<std::string> reloadResourcesKeepingSettings(GameResources& resources) {
  std::vector<std::string> messages;
  loadGameFiles(resources, messages);
  return messages;
}

}  // namespace zr4
