#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/country_text.h"
#include "settings/settings.h"

namespace zr4 {

// The game's text file for the extension: "gui97." + extension.
std::string gameTextFileName(const std::string& textExtension);

// Every country name when the game text is missing: "GUI97." + extension + " - Not found, ...".
std::string countryNamesNotFoundText(const std::string& textExtension);

// The name of countries 27 to 31 when the game knows only 26.
inline constexpr const char* kUnusedCountryName = "Unused";

// The game text line that holds the game version text (from 1).
inline constexpr int kVersionTextLine = 439;

// What a reading of the game text did, so that windows know which captions to refresh.
struct CountryNamesRead {
  bool fileFound = false;
  bool versionRead = false;  // line 439 was there and became the version text
  int lastCountryRead = 0;   // highest entry taken from the file (0 when none)
  // Why a game text that is there was not used (it cannot be read, or a line it needs is too long), naming
  // the file; then every entry carries the "not found" text.
  std::vector<std::string> messages;
};

// The longest line of the game text that the program takes: a country name or the version text is a few
// words; a longer line means a damaged file, and keeps memory and list drawing bounded.
inline constexpr size_t kMaxGameTextLineBytes = 1000;

// Reads the country names (entries 1 to 31, entry 0 "None") and the game version text from the game text
// folder. The flag count decides countries 27 to 31: 26 marks them "Unused"; otherwise (31, or 0 before
// the flags were read) they come from lines 441 to 445 and line 439 gives the version text. Entries and
// the version text beyond the end of a short file keep their values. A file that cannot be read, or whose
// lines used hold more than kMaxGameTextLineBytes, is refused as a whole with a message naming the file
// and the line.
CountryNamesRead readCountryNames(const Settings& settings, int flagCount, CountryNames& names,
                                  std::string& versionText);

}  // namespace zr4
