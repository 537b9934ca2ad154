/*
 * Builds a whole demo game folder on disk. demoLayout derives every folder from the root, and
 * writeDemoFolder creates them all, writes the archive, passes the icon names it returns to both
 * equipment pairs, then writes game text, sound name lists, sounds and finally the settings file.
 * The first failure stops the run and is returned.
 */
#include "demo_folder.h"

#include <filesystem>
#include <system_error>

#include "io/paths.h"
#include "io/platform.h"

namespace fs = std::filesystem;

namespace zr4::demo {

DemoLayout demoLayout(const std::string& root, const std::string& programFolder) {
  DemoLayout layout;
  layout.root = root;
  // An empty program folder falls back to the root, so the settings file and sound lists sit
  // beside the game, data and work subfolders.
  layout.programFolder = programFolder.empty() ? root : programFolder;
  layout.gameFolder = io::joinPath(root, "game");
  layout.soundFolder = io::joinPath(layout.gameFolder, "sfx");
  layout.dataFolder = io::joinPath(root, "data");
  layout.workFolder = io::joinPath(root, "work");
  return layout;
}

Status writeDemoFolder(const std::string& root, const DemoOptions& options) {
  DemoLayout layout = demoLayout(root, options.programFolder);
  // create_directories reports no error for a folder that already exists, so the program folder
  // repeating the root is harmless.
  for (const std::string& dir : {layout.root, layout.programFolder, layout.gameFolder, layout.soundFolder, layout.dataFolder,
                                 layout.workFolder}) {
    std::error_code ec;
    fs::create_directories(io::fsPath(dir), ec);
    if (ec) return Error{"Cannot create folder " + dir + ": " + ec.message()};
  }
  // The archive is written before the equipment because its icon names are what the equipment
  // units get.
  auto icons = writeDemoArchive(io::joinPath(layout.gameFolder, "bastion.dat"), options);
  if (!icons) return Error{icons.error()};
  for (const std::string& folder : {layout.dataFolder, layout.workFolder}) {
    if (Status s = writeDemoEquipment(folder, options, *icons); !s) return s;
  }
  if (Status s = writeDemoGameText(layout.gameFolder, options); !s) return s;
  if (Status s = writeDemoSoundNameLists(layout.programFolder); !s) return s;
  if (Status s = writeDemoSounds(layout.soundFolder); !s) return s;
  return writeDemoSettings(layout, options);
}

}  // namespace zr4::demo
