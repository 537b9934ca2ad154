#pragma once

#include <string>
#include <vector>

#include "util/result.h"

namespace zr4::demo {

// What the demo generator makes. The defaults give the everyday demo; benchmarks ask for more.
struct DemoOptions {
  int unitCount = 300;        // units in the equipment pair, the dummy unit 0 included (1..5000)
  int archiveIcons = 96;      // unit icons drawn into the archive (at least 80 for the demo)
  int archiveMembers = 0;     // total archive members; filler members are added up to this (0 = no filler)
  std::string textExtension = "txt";
  std::string programFolder;  // where the settings file and sound name lists go; empty = the demo root
};

// Where the demo folder keeps things, relative to its root (which is also the program folder).
struct DemoLayout {
  std::string root;
  std::string programFolder;  // settings file and sound name lists
  std::string gameFolder;   // bastion.dat, gui97.<ext>
  std::string soundFolder;  // *.mel
  std::string dataFolder;   // default equip97.eqp and names file
  std::string workFolder;   // a second pair for "Load From"
};
DemoLayout demoLayout(const std::string& root, const std::string& programFolder = {});

// Makes a whole demo game folder: archive, game text, sounds, sound name lists, an equipment pair in the
// default folders and a work copy, and the settings file.
Status writeDemoFolder(const std::string& root, const DemoOptions& options);

// The pieces, each owned by its area.
// Writes bastion.dat and returns the unit icon names (without ".shp") that units may use.
Result<std::vector<std::string>> writeDemoArchive(const std::string& archivePath, const DemoOptions& options);
// Writes equip97.eqp and equip97.<ext> into a folder; all but two units use one of the given icons.
Status writeDemoEquipment(const std::string& folder, const DemoOptions& options,
                          const std::vector<std::string>& iconNames);
// Writes gui97.<ext> with invented country names and a version line.
Status writeDemoGameText(const std::string& folder, const DemoOptions& options);
// Writes the three sound name lists into the program folder.
Status writeDemoSoundNameLists(const std::string& programFolder);
// Writes a few .mel sounds into the sound folder.
Status writeDemoSounds(const std::string& soundFolder);
// Writes zr4_equipment.ini into the layout's program folder, pointing at the layout's folders.
Status writeDemoSettings(const DemoLayout& layout, const DemoOptions& options);

}  // namespace zr4::demo
