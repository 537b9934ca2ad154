#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/result.h"

namespace zr4 {

// A .mel sound is 16-bit mono samples at 22050 per second behind a header of the game's own.
inline constexpr int kMelHeaderSize = 24;
inline constexpr int kWavHeaderSize = 44;
// Game sounds are a few seconds long; a larger file is no game sound and is not read into memory.
inline constexpr int64_t kMaxMelSize = 64LL * 1024 * 1024;

// The WAV file for the bytes of a .mel file: the 44-byte header, then the samples behind the .mel
// header unchanged. Refused when the file is shorter than its header.
Result<std::string> wavFromMel(const std::string& melBytes, const std::string& melPath);

// How long a PCM WAV file plays, in milliseconds, from its "fmt " byte rate and the "data" bytes present
// (chunks walked as laid out, so further chunks are skipped). Nothing when the bytes are no such file.
// Sound output that tells nobody when it ends (PlaySound) is timed by this.
std::optional<int64_t> wavPlayingMilliseconds(std::string_view wav);

// Reads a .mel file and writes the whole WAV file to wavPath safely (a complete new file replaces the
// old one, so no tail of an earlier, longer sound stays behind). The error names the file and reason.
Status convertMelToWav(const std::string& melPath, const std::string& wavPath);

}  // namespace zr4
