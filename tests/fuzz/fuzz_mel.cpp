// A .mel game sound turned into test.wav.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "io/file_io.h"
#include "sound/wav_file.h"

namespace {

// Reads four bytes at `at` as a little-endian value, lowest byte first: bytes 01 02 00 00 give
// 513. The caller must leave four bytes from `at`.
uint32_t u32At(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  std::string mel(reinterpret_cast<const char*>(data), size);
  Result<std::string> wav = wavFromMel(mel, "1005.mel");
  // A result is expected exactly when the input holds at least a whole .mel header.
  ZR4_FUZZ_CHECK(wav.ok() == (size >= static_cast<size_t>(kMelHeaderSize)));
  if (!wav) {
    ZR4_FUZZ_CHECK(wav.error().find("1005.mel") != std::string::npos);
  } else {
    // The WAV is its own header followed by the .mel bytes that come after the .mel header.
    ZR4_FUZZ_CHECK(wav->size() == static_cast<size_t>(kWavHeaderSize) + size - kMelHeaderSize);
    ZR4_FUZZ_CHECK(wav->compare(0, 4, "RIFF") == 0 && wav->compare(8, 8, "WAVEfmt ") == 0);
    // The RIFF size counts everything after its first 8 bytes, and the data size at byte 40 counts
    // everything after the WAV header.
    ZR4_FUZZ_CHECK(u32At(*wav, 4) == wav->size() - 8);
    ZR4_FUZZ_CHECK(u32At(*wav, 40) == wav->size() - kWavHeaderSize);
    ZR4_FUZZ_CHECK(wav->compare(kWavHeaderSize, std::string::npos, mel, kMelHeaderSize) == 0);
  }

  // Through the files, over an older and longer test.wav that must not leave a tail behind.
  fuzz::emptyScratch();
  std::string melPath = fuzz::writeScratch("1005.mel", mel);
  // This file is 100 bytes longer than the input, so a write that did not truncate would leave a
  // tail and fail the comparison below.
  std::string wavPath = fuzz::writeScratch("test.wav", std::string(size + 100, 'x'));
  Status converted = convertMelToWav(melPath, wavPath);
  ZR4_FUZZ_CHECK(converted.ok() == wav.ok());
  if (converted) ZR4_FUZZ_CHECK(io::readFile(wavPath).value() == *wav);
  return 0;
}
