/*
 * Builds the game's .mel file names for the three sound series, and the two messages the sound
 * preview shows when such a file is missing.
 */
#include "sound/sound_files.h"

namespace zr4 {

std::string soundFileName(SoundSeries series, int number) {
  const int seriesNumber = static_cast<int>(series);
  const std::string digits = std::to_string(number);
  // The series values are 1000, 2000 and 3000, so this yields the single leading digit 1, 2 or 3.
  const std::string seriesDigit = std::to_string(seriesNumber / 1000);
  switch (digits.size()) {
    case 1:
      return seriesDigit + "00" + digits + ".mel";
    case 2:
      return seriesDigit + "0" + digits + ".mel";
    default:
      return std::to_string(seriesNumber) + ".mel";
  }
}

std::string soundNotFoundMessage(const std::string& path) {
  return "Cannot find the file: " + path + ", You will have to change the Folder-Setup to point to your SFX folder.";
}

std::string soundVanishedMessage(const std::string& path) {
  return "Cannot find " + path + ", check your SFX folder and Folder Settings.";
}

}  // namespace zr4
