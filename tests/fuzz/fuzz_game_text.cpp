// gui97.<ext>: country names and the version line. The first byte picks the flag count.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "settings/game_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  if (size == 0) return 0;
  static constexpr int kFlagCounts[] = {0, 26, 31};
  const int flagCount = kFlagCounts[data[0] % 3];
  fuzz::emptyScratch();
  fuzz::writeScratch("GUI97.TXT", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  Settings settings;
  settings.gameTextFolder = fuzz::scratchFolder();
  settings.textExtension = "txt";
  CountryNames names;
  names.fill("before");
  std::string version = "before";
  CountryNamesRead read = readCountryNames(settings, flagCount, names, version);
  ZR4_FUZZ_CHECK(read.fileFound);
  ZR4_FUZZ_CHECK(read.lastCountryRead >= 0 && read.lastCountryRead <= 31);
  if (flagCount == 26) {
    for (int c = 27; c <= 31; ++c) ZR4_FUZZ_CHECK(names[static_cast<size_t>(c)] == kUnusedCountryName);
  }
  if (!read.versionRead) ZR4_FUZZ_CHECK(version == "before");
  return 0;
}
