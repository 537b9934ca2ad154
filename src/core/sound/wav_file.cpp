#include "sound/wav_file.h"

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
  io::appendInt32(wav, static_cast<uint32_t>(length + 12));
  wav += "WAVEfmt ";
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

Status convertMelToWav(const std::string& melPath, const std::string& wavPath) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(io::fsPath(melPath), ec);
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
