#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "demo_folder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "io/platform.h"
#include "settings/game_text.h"
#include "settings/settings_file.h"
#include "settings/sound_name_lists.h"

namespace fs = std::filesystem;

namespace zr4::demo {

namespace {

constexpr int kGameTextLines = 448;

// Invented countries; the bytes are Windows-1252 like the game's own text ("\xD6" is O with diaeresis).
const std::vector<std::string>& demoCountries() {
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
  fs::path absolute = fs::absolute(io::fsPath(folder), ec);
  return ec ? folder : io::pathText(absolute.lexically_normal());
}

}  // namespace

Status writeDemoGameText(const std::string& folder, const DemoOptions& options) {
  const std::vector<std::string>& countries = demoCountries();
  std::vector<std::string> lines;
  lines.reserve(kGameTextLines);
  for (int k = 1; k <= 26; ++k) lines.push_back(countries[static_cast<size_t>(k - 1)]);
  while (static_cast<int>(lines.size()) < kVersionTextLine - 1) {
    lines.push_back("Demo screen text " + std::to_string(lines.size() + 1));
  }
  lines.emplace_back("ZR4 demo 1.02");
  lines.emplace_back("Demo screen text 440");
  for (int k = 27; k <= 31; ++k) lines.push_back(countries[static_cast<size_t>(k - 1)]);
  while (static_cast<int>(lines.size()) < kGameTextLines) {
    lines.push_back("Demo screen text " + std::to_string(lines.size() + 1));
  }
  return io::writeFileSafely(io::joinPath(folder, gameTextFileName(options.textExtension)), io::joinLinesCrLf(lines));
}

Status writeDemoSoundNameLists(const std::string& programFolder) {
  // The demo's sounds follow the game's own numbering, so its lists are the built-in ones, each behind a
  // comment line; all 256 items stay, so every sound number a unit can carry has its entry.
  const SoundNameLists lists = builtInSoundNameLists();
  auto withComment = [](const std::string& comment, const std::vector<std::string>& items) {
    std::vector<std::string> lines{comment};
    lines.insert(lines.end(), items.begin(), items.end());
    return io::joinLinesCrLf(lines);
  };
  return io::writeFilesSafely({
      {io::joinPath(programFolder, kMoveSoundListFile),
       withComment("/* Move sounds of the demo game, one line per sound number", lists.move)},
      {io::joinPath(programFolder, kAttackSoundListFile),
       withComment("/* Attack sounds of the demo game, one line per sound number", lists.attack)},
      {io::joinPath(programFolder, kDeathSoundListFile),
       withComment("/* Death sounds of the demo game, one line per sound number", lists.death)},
  });
}

Status writeDemoSettings(const DemoLayout& layout, const DemoOptions& options) {
  Settings settings;
  settings.archiveFolder = absoluteFolder(layout.gameFolder);
  settings.gameTextFolder = absoluteFolder(layout.gameFolder);
  settings.dataFolder = absoluteFolder(layout.dataFolder);
  settings.namesFolder = absoluteFolder(layout.dataFolder);
  settings.soundFolder = absoluteFolder(layout.soundFolder);
  settings.textExtension = options.textExtension;
  return writeSettingsFile(layout.programFolder, settings);
}

}  // namespace zr4::demo
