#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "util/result.h"

namespace zr4 {

inline constexpr const char* kSettingsFileName = "zr4_equipment.ini";

// The keys of zr4_equipment.ini; each is 16 characters, "=" included, so a value starts at character 17.
inline constexpr const char* kArchiveKey = "zr4-bastion.dat=";
inline constexpr const char* kNamesKey = "zr4-equip97.txt=";
inline constexpr const char* kDataKey = "zr4-equip97.eqp=";
inline constexpr const char* kGameTextKey = "zr4---gui97.txt=";
inline constexpr const char* kSoundKey = "zr4--sounds.mel=";
inline constexpr const char* kExtensionKey = "zr4_suffix_text=";

// Where the settings file lies: the bare file name when the program folder is blank.
std::string settingsFilePath(const std::string& programFolder);

struct SettingsReadResult {
  enum class Outcome { Read, NotFound, ReadError };
  Outcome outcome = Outcome::NotFound;
  Settings settings;                  // the settings passed in, with every key found applied
  std::vector<std::string> messages;  // what to tell the user, in order
};

// Reads zr4_equipment.ini from the program folder over the current settings (a key missing from the
// file keeps its current value). The folder check is not part of this; see readSettings.
SettingsReadResult readSettingsFile(const std::string& programFolder, Settings current);

// The message for an installed copy whose settings file is missing from the user's settings folder.
std::string settingsNotFoundInMessage(const std::string& folder);

// The settings as the file holds them, CR LF line ends.
std::string settingsFileText(const Settings& settings);

// The refusal of a program folder that names no folder (empty or only blanks): the settings file must
// never land in whatever folder the program happens to run in. Nothing when the folder text is usable.
std::optional<std::string> programFolderRefusal(const std::string& programFolder);

// Writes zr4_equipment.ini into the program folder without ever leaving a half-written file.
Status writeSettingsFile(const std::string& programFolder, const Settings& settings);

// The confirmation after a successful write.
std::string savedSettingsMessage(const std::string& programFolder);

}  // namespace zr4
