#pragma once

#include <string>

namespace zr4 {

// The three sound series of a unit and the file numbers they use (10xx.mel, 20xx.mel, 30xx.mel).
enum class SoundSeries { Move = 1000, Attack = 2000, Death = 3000 };

// The game's file name for sound number n of a series: the series digit, n padded to three characters
// with zeros ("1005.mel", "2012.mel", "3000.mel"); a number of three or more characters gives the
// series' own file ("2000.mel"), and -1 (no selection) gives "10-1.mel".
std::string soundFileName(SoundSeries series, int number);

// Messages of the sound preview, by the path of the .mel file that was looked for.
std::string soundNotFoundMessage(const std::string& path);  // before trying to play
std::string soundVanishedMessage(const std::string& path);  // when the file is gone at play time

// The temporary file that the preview plays, in the program folder.
inline constexpr const char* kTestWavName = "test.wav";

}  // namespace zr4
