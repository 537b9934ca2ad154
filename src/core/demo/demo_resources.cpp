/*
 * Writes the text resources of a demo game: a game text with invented country names, three sound
 * name lists, and a settings file that points at the demo folders. The game text puts the first 26
 * countries at its start and the last five right after the version line and the line that follows
 * it. Every other slot is numbered filler, up to exactly 448 lines. Each function returns the
 * status of the safe write helpers.
 */
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "demo/demo_folder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "settings/game_text.h"
#include "settings/settings_file.h"
#include "settings/sound_name_lists.h"

namespace fs = std::filesystem;

namespace zr4::demo {

namespace {

// Total line count of the written game text; the last loop pads up to it.
constexpr int kGameTextLines = 448;

// Invented countries; the bytes are Windows-1252 like the game's own text ("\xD6" is O with diaeresis).
const std::vector<std::string>& demoCountries() {
  // Thirty-one names, one per country number 1 to 31, built once on first use.
  static const std::vector<std::string> names = {
      "Aldoria",   "Brevany",  "Caldmark",  "Dunmere",   "Estravia", "Fenwold",   "Galmont",    "Harrowin",
      "Istrel",    "Jorvania", "Kestmoor",  "Lundrevia", "Marrick",  "Norvale",   "\xD6stmark", "Pellinor",
      "Quenshire", "Rostavia", "Sarnhold",  "Tevaria",   "Ulmgard",  "Valdoran",  "Westrevia",  "Xandor",
      "Yselmoor",  "Zarvonia", "Corvennia", "Highmarch", "Lothmere", "Saltreach", "Verdany"};
  return names;
}

// Absolute, so that the settings still point at the demo when the program runs from another folder.
std::string absoluteFolder(const std::string& folder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  // If the absolute path cannot be formed, the folder text is kept as given.
  return ec ? folder : absolute.lexically_normal().string();
}

}  // namespace

Status writeDemoGameText(const std::string& folder, const DemoOptions& options) {
  const std::vector<std::string>& countries = demoCountries();
  std::vector<std::string> lines;
  lines.reserve(kGameTextLines);
  for (int k = 1; k <= 26; ++k) lines.push_back(countries[static_cast<size_t>(k - 1)]);
  while (static_cast<int>(lines.size()) < kVersionTextLine - 1) {
    // Filler names its own 1-based line number, e.g. the 27th line reads "Demo screen text 27".
    lines.push_back("Demo screen text " + std::to_string(lines.size() + 1));
  }
  // Lands on line kVersionTextLine, since the loop above stopped one line short of it.
  lines.emplace_back("ZR4 demo 1.02");
  lines.emplace_back("Demo screen text 440");
  // Countries 27 to 31 follow directly after the two fixed lines.
  for (int k = 27; k <= 31; ++k) lines.push_back(countries[static_cast<size_t>(k - 1)]);
  while (static_cast<int>(lines.size()) < kGameTextLines) {
    lines.push_back("Demo screen text " + std::to_string(lines.size() + 1));
  }
  // Lines are joined with CR LF, and the file name takes the chosen text extension.
  return io::writeFileSafely(io::joinPath(folder, gameTextFileName(options.textExtension)), io::joinLinesCrLf(lines));
}

Status writeDemoSoundNameLists(const std::string& programFolder) {
  const std::vector<std::string> move = {"/* Move sounds of the demo game, one line per sound number",
                                         "0 None",
                                         "1 Tracks",
                                         "2 Boots",
                                         "3 Wheels",
                                         "4 Engine",
                                         "5 Propeller",
                                         "6 Jet",
                                         "7 Ship"};
  const std::vector<std::string> attack = {"/* Attack sounds of the demo game, one line per sound number",
                                           "0 None",
                                           "1 Rifle",
                                           "2 Machine gun",
                                           "3 Cannon",
                                           "4 Howitzer",
                                           "5 Bombs",
                                           "6 Naval gun"};
  const std::vector<std::string> death = {"/* Death sounds of the demo game, one line per sound number",
                                          "0 None",
                                          "1 Scream",
                                          "2 Explosion",
                                          "3 Crash",
                                          "4 Sinking"};
  // All three lists go through a single writeFilesSafely call, each with CR LF line ends.
  return io::writeFilesSafely({
      {io::joinPath(programFolder, kMoveSoundListFile), io::joinLinesCrLf(move)},
      {io::joinPath(programFolder, kAttackSoundListFile), io::joinLinesCrLf(attack)},
      {io::joinPath(programFolder, kDeathSoundListFile), io::joinLinesCrLf(death)},
  });
}

Status writeDemoSettings(const DemoLayout& layout, const DemoOptions& options) {
  Settings settings;
  // Archive and game text both point at the game folder; data and names share the data folder.
  settings.archiveFolder = absoluteFolder(layout.gameFolder);
  settings.gameTextFolder = absoluteFolder(layout.gameFolder);
  settings.dataFolder = absoluteFolder(layout.dataFolder);
  settings.namesFolder = absoluteFolder(layout.dataFolder);
  settings.soundFolder = absoluteFolder(layout.soundFolder);
  settings.textExtension = options.textExtension;
  return writeSettingsFile(layout.programFolder, settings);
}

}  // namespace zr4::demo
