#include "settings/game_text.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "io/paths.h"
#include "settings/bounded_text.h"

namespace zr4 {

namespace {

constexpr int kFirstLateCountry = 27;
constexpr int kLastCountry = 31;
constexpr int kBaseCountries = 26;
// 445 is the last line used: the version on 439, a skipped line on 440, and countries 27 to 31 on
// 441 to 445.
constexpr size_t kLinesNeeded = 445;
// 445 real lines are a few kilobytes; this only stops a damaged file from filling memory.
constexpr size_t kMaxGameTextBytes = 8 * 1024 * 1024;

}  // namespace

std::string gameTextFileName(const std::string& textExtension) { return "gui97." + textExtension; }

std::string countryNamesNotFoundText(const std::string& textExtension) {
  return "GUI97." + textExtension + " - Not found, countrynames not available";
}

CountryNamesRead readCountryNames(const Settings& settings, int flagCount, CountryNames& names,
                                  std::string& versionText) {
  CountryNamesRead report;
  std::optional<std::string> path =
      io::findEntryNoCase(settings.gameTextFolder, gameTextFileName(settings.textExtension));
  // A missing file becomes an error with empty text, so both cases share the fill below; only a
  // file that is found but fails to read adds a message.
  Result<TextLines> text = path ? readTextLines(*path, kLinesNeeded, kMaxGameTextBytes) : Error{""};
  if (!text) {
    names.fill(countryNamesNotFoundText(settings.textExtension));
    if (path) report.messages.push_back(text.error() + "\r\nCountry names are not available.");
    return report;
  }
  const std::vector<std::string>& lines = text->lines;
  auto line = [&lines](int number) -> const std::string* {  // number counts from 1
    // Lines past the end of a short file give null, so an entry whose line is absent keeps its
    // earlier value.
    return static_cast<size_t>(number) <= lines.size() ? &lines[static_cast<size_t>(number) - 1] : nullptr;
  };
  // Only the lines used are bound; the game's other texts are none of the program's business.
  std::vector<int> used;
  for (int k = 1; k <= kBaseCountries; ++k) used.push_back(k);
  if (flagCount != kBaseCountries) {
    used.push_back(kVersionTextLine);
    // For k=27 this gives 439+1+1 = 441; for k=31 it gives 445.
    for (int k = kFirstLateCountry; k <= kLastCountry; ++k) used.push_back(kVersionTextLine + 1 + (k - kBaseCountries));
  }
  const std::string bound = std::to_string(kMaxGameTextLineBytes);
  auto refuse = [&](int number, const std::string& what) {
    names.fill(countryNamesNotFoundText(settings.textExtension));
    report.messages.push_back("The game text file " + *path + " is damaged: line " + std::to_string(number) + " " +
                              what + ".\r\nCountry names are not available.");
    // The report goes back with fileFound still false and nothing read.
    return report;
  };
  for (int number : used) {
    const std::string* l = line(number);
    if (l && l->size() > kMaxGameTextLineBytes) {
      return refuse(number, "holds " + std::to_string(l->size()) + " characters, more than the " + bound +
                                " a line of it may have");
    }
  }
  // A line that runs past the reading limit is dropped whole by the reader; it is the line after the last.
  const int cut = static_cast<int>(lines.size()) + 1;
  if (text->truncated && lines.size() < kLinesNeeded && std::find(used.begin(), used.end(), cut) != used.end()) {
    return refuse(cut, "is longer than the " + bound + " characters a line of it may have");
  }
  report.fileFound = true;
  for (int k = 1; k <= kBaseCountries; ++k) {
    if (const std::string* l = line(k)) {
      // Names are indexed from 1, matching the line numbers; entry 0 is set after the loop.
      names[static_cast<size_t>(k)] = *l;
      report.lastCountryRead = k;
    }
  }
  if (flagCount != kBaseCountries) {
    if (const std::string* l = line(kVersionTextLine)) {
      versionText = *l;
      report.versionRead = true;
    }
    // Countries 27 to 31 follow the version line and one skipped line.
    for (int k = kFirstLateCountry; k <= kLastCountry; ++k) {
      const std::string* l = line(kVersionTextLine + 1 + (k - kBaseCountries));
      // Stops at the first missing line, because every later line is missing too, so
      // lastCountryRead is the last country actually taken.
      if (!l) break;
      names[static_cast<size_t>(k)] = *l;
      report.lastCountryRead = k;
    }
  } else {
    // With 26 flags, countries 27 to 31 are always marked Unused, and the version text keeps its
    // earlier value.
    for (int k = kFirstLateCountry; k <= kLastCountry; ++k) names[static_cast<size_t>(k)] = kUnusedCountryName;
  }
  names[0] = "None";
  return report;
}

}  // namespace zr4
