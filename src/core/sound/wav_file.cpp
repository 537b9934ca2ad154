/*
 * Turns a .mel sound into a playable WAV file and tells how long a WAV file plays. wavFromMel
 * checks the size and puts a 44-byte PCM header in front of the .mel samples. convertMelToWav
 * reads the file, converts it and writes the result, and wavPlayingMilliseconds walks the RIFF
 * chunks of finished WAV bytes.
 */
#include "sound/wav_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "io/file_io.h"
#include "io/little_endian.h"
#include "io/platform.h"

namespace zr4 {

namespace {
std::string tooShortText(const std::string& path, uint64_t size) {
  return "The sound file " + path + " is too short to be a game sound: it holds " + std::to_string(size) +
         " bytes, and a game sound has a header of " + std::to_string(kMelHeaderSize) + " bytes.";
}
}  // namespace

Result<std::string> wavFromMel(const std::string& melBytes, const std::string& melPath) {
  const uint64_t length = melBytes.size();
  if (length < static_cast<uint64_t>(kMelHeaderSize)) return Error{tooShortText(melPath, length)};
  if (length > static_cast<uint64_t>(kMaxMelSize)) {
    return Error{"The sound file " + melPath + " is too large to be a game sound (" + std::to_string(length) +
                 " bytes)."};
  }
  std::string wav;
  wav.reserve(kWavHeaderSize + length - kMelHeaderSize);
  wav += "RIFF";
  // The RIFF size counts everything after its own 8 bytes: 44 - 8 header bytes plus length - 24
  // sample bytes, which is length + 12.
  io::appendInt32(wav, static_cast<uint32_t>(length + 12));
  wav += "WAVEfmt ";
  // A 16-byte PCM format chunk: format 1, one channel, 22050 samples per second, 44100 bytes per
  // second, and 2-byte frames of 16 bits.
  io::appendInt32(wav, 16);
  io::appendInt16(wav, 1);
  io::appendInt16(wav, 1);
  io::appendInt32(wav, 22050);
  io::appendInt32(wav, 44100);
  io::appendInt16(wav, 2);
  io::appendInt16(wav, 16);
  wav += "data";
  io::appendInt32(wav, static_cast<uint32_t>(length - kMelHeaderSize));
  wav.append(melBytes, kMelHeaderSize, std::string::npos);
  return wav;
}

std::optional<int64_t> wavPlayingMilliseconds(std::string_view wav) {
  const auto number = [wav](size_t at) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(wav[at + i]);
    return value;
  };
  if (wav.size() < 12 || wav.substr(0, 4) != "RIFF" || wav.substr(8, 4) != "WAVE") return std::nullopt;
  uint32_t bytesPerSecond = 0;
  for (size_t at = 12; at + 8 <= wav.size();) {
    const std::string_view id = wav.substr(at, 4);
    const uint32_t size = number(at + 4);
    // The byte rate sits at offset 16 of the chunk, so the chunk must reach at + 20 before it is
    // read.
    if (id == "fmt " && at + 20 <= wav.size()) bytesPerSecond = number(at + 16);
    if (id == "data") {
      if (bytesPerSecond == 0) return std::nullopt;
      // A data chunk that claims more than the bytes hold is timed by the bytes present; 44100
      // bytes at 44100 bytes per second play 1000 ms.
      const uint64_t present = std::min<uint64_t>(size, wav.size() - (at + 8));
      return static_cast<int64_t>(present * 1000 / bytesPerSecond);
    }
    // RIFF pads an odd-sized chunk with one byte, so the next chunk starts at the next even
    // offset.
    at += 8 + static_cast<size_t>(size) + (size & 1u);
  }
  return std::nullopt;
}

Status convertMelToWav(const std::string& melPath, const std::string& wavPath) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(io::fsPath(melPath), ec);
  // Refuses an oversized file before reading it into memory; when the size cannot be queried, the
  // read below decides.
  if (!ec && size > static_cast<uintmax_t>(kMaxMelSize)) {
    return Error{"The sound file " + melPath + " is too large to be a game sound (" + std::to_string(size) +
                 " bytes)."};
  }
  Result<std::string> mel = io::readFile(melPath);
  if (!mel) return Error{mel.error()};
  Result<std::string> wav = wavFromMel(*mel, melPath);
  if (!wav) return Error{wav.error()};
  return io::writeFileSafely(wavPath, *wav);
}

}  // namespace zr4
