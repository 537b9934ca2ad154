// gui97.<ext>: country names and the version line. The first byte picks the flag count and whether one
// line is stretched; the second byte picks that line, so that lines around and far past the line bound are
// covered without inputs of many kilobytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "io/file_io.h"
#include "settings/game_text.h"

namespace {

// Line `number` (from 1) of the text made `length` bytes long by repeating its own bytes (or 'x').
std::string stretchLine(std::string_view text, int number, size_t length) {
  std::vector<std::string> lines = zr4::io::splitLines(std::string(text));
  if (lines.size() < static_cast<size_t>(number)) lines.resize(static_cast<size_t>(number));
  std::string& line = lines[static_cast<size_t>(number) - 1];
  const std::string pattern = line.empty() ? std::string("x") : line;
  line.clear();
  while (line.size() < length) line += pattern;
  line.resize(length);
  return zr4::io::joinLinesCrLf(lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  if (size < 2) return 0;
  static constexpr int kFlagCounts[] = {0, 26, 31};
  const int flagCount = kFlagCounts[data[0] % 3];
  // 0: as given; 1..3: one line stretched to just under, at or just over the bound; 4: far over it.
  static constexpr size_t kStretch[] = {0, kMaxGameTextLineBytes - 1, kMaxGameTextLineBytes, kMaxGameTextLineBytes + 1,
                                        64 * 1024};
  const size_t stretch = kStretch[(data[0] / 3) % 5];
  // The lines the reader takes are 1..26 and 439..445; the others are stretched now and then too.
  const int line = data[1] % 2 == 0 ? 1 + data[1] / 2 % 26 : 430 + data[1] / 2 % 16;
  std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string text = stretch == 0 ? std::string(input) : stretchLine(input, line, stretch);
  fuzz::emptyScratch();
  fuzz::writeScratch("GUI97.TXT", text);
  Settings settings;
  settings.gameTextFolder = fuzz::scratchFolder();
  settings.textExtension = "txt";
  CountryNames names;
  names.fill("before");
  std::string version = "before";
  CountryNamesRead read = readCountryNames(settings, flagCount, names, version);
  // The file is there: it is either read or refused with a message, never silently skipped.
  ZR4_FUZZ_CHECK(read.fileFound != !read.messages.empty());
  ZR4_FUZZ_CHECK(read.lastCountryRead >= 0 && read.lastCountryRead <= 31);
  if (!read.fileFound) {
    for (const std::string& name : names) ZR4_FUZZ_CHECK(name == countryNamesNotFoundText("txt"));
    ZR4_FUZZ_CHECK(version == "before");
    return 0;
  }
  for (const std::string& name : names) ZR4_FUZZ_CHECK(name == "before" || name.size() <= kMaxGameTextLineBytes);
  ZR4_FUZZ_CHECK(version.size() <= kMaxGameTextLineBytes || version == "before");
  if (flagCount == 26) {
    for (int c = 27; c <= 31; ++c) ZR4_FUZZ_CHECK(names[static_cast<size_t>(c)] == kUnusedCountryName);
  }
  if (!read.versionRead) ZR4_FUZZ_CHECK(version == "before");
  return 0;
}
