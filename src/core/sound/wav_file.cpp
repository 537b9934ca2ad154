#include "sound/wav_file.h"

#include <filesystem>
#include <system_error>

#include "io/file_io.h"

namespace zr4 {

namespace {
void putU16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void putU32(std::string& out, uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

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
  putU32(wav, static_cast<uint32_t>(length + 12));
  wav += "WAVEfmt ";
  putU32(wav, 16);
  putU16(wav, 1);
  putU16(wav, 1);
  putU32(wav, 22050);
  putU32(wav, 44100);
  putU16(wav, 2);
  putU16(wav, 16);
  wav += "data";
  putU32(wav, static_cast<uint32_t>(length - kMelHeaderSize));
  wav.append(melBytes, kMelHeaderSize, std::string::npos);
  return wav;
}

Status convertMelToWav(const std::string& melPath, const std::string& wavPath) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(melPath, ec);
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
