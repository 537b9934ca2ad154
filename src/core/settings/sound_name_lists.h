#pragma once

#include <string>
#include <vector>

#include "settings/sound_names.h"

namespace zr4 {

inline constexpr const char* kMoveSoundListFile = "mel10xx_names.ini";
inline constexpr const char* kAttackSoundListFile = "mel20xx_names.ini";
inline constexpr const char* kDeathSoundListFile = "mel30xx_names.ini";

// The 256 items each list holds when its file is missing.
SoundNameLists builtInSoundNameLists();

// The items of one list file's text: "/*" lines skipped, tabs turned into spaces, blanks trimmed.
std::vector<std::string> parseSoundNameList(const std::string& text);

// Replaces each list whose file lies in the program folder; a missing file keeps its list.
SoundNameLists readSoundNameLists(const std::string& programFolder, SoundNameLists current);

}  // namespace zr4
