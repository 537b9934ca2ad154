#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>

#include "commands.h"
#include "demo_folder.h"
#include "io/paths.h"
#include "io/platform.h"
#include "settings/program_location.h"
#include "settings/settings_file.h"

namespace zr4::cli {

int runDemo(const Args& args) {
  demo::DemoOptions options;
  std::string dir;
  for (size_t i = 0; i < args.size(); ++i) {
    auto number = [&](int& target, int low, int high) {
      if (i + 1 >= args.size()) return false;
      char* end = nullptr;
      long v = std::strtol(args[++i].c_str(), &end, 10);
      if (*end != '\0' || v < low || v > high) return false;
      target = static_cast<int>(v);
      return true;
    };
    bool ok = true;
    if (args[i] == "--units") {
      ok = number(options.unitCount, 1, 5000);
    } else if (args[i] == "--icons") {
      ok = number(options.archiveIcons, 1, 10000);
    } else if (args[i] == "--program-folder") {
      ok = i + 1 < args.size();
      if (ok) options.programFolder = args[++i];
    } else if (args[i] == "--members") {
      ok = number(options.archiveMembers, 0, 10000);
    } else if (dir.empty() && !args[i].empty() && args[i][0] != '-') {
      dir = args[i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "usage: zr4-equip demo DIR [--program-folder PDIR] [--units 1..5000] [--icons N] [--members 0..10000]\n");
      return 2;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: zr4-equip demo DIR [--program-folder PDIR] [--units 1..5000] [--icons N] [--members 0..10000]\n");
    return 2;
  }
  if (options.programFolder.empty()) {
    // An installed zr4-equip writes the demo's settings where the installed editor reads them; a copy of
    // the tool in a folder of the user's own (a build, a portable copy) writes them into DIR.
    const ProgramFolderFacts facts = programFolderFacts(runningProgramFolder());
    const std::string userFolder = userSettingsFolderFromEnvironment();
    if ((facts.inSystemPrefix || !facts.ownedByUser) && !userFolder.empty()) {
      if (io::findEntryNoCase(userFolder, kSettingsFileName)) {
        std::fprintf(stderr,
                     "zr4-equip demo: %s already holds the editor's settings; nothing was written. Give "
                     "--program-folder to put the demo's settings elsewhere.\n",
                     userFolder.c_str());
        return 1;
      }
      options.programFolder = userFolder;
      // The settings name the demo's folders, which must not depend on where the editor starts.
      std::error_code error;
      const std::filesystem::path absolute = std::filesystem::absolute(io::fsPath(dir), error);
      if (!error) dir = io::pathText(absolute);
    }
  }
  Status s = demo::writeDemoFolder(dir, options);
  if (!s) {
    std::fprintf(stderr, "zr4-equip demo: %s\n", s.error().c_str());
    return 1;
  }
  std::printf("Demo game folder written to %s\n", dir.c_str());
  if (!options.programFolder.empty()) {
    std::printf("Settings file written to %s\n", io::joinPath(options.programFolder, kSettingsFileName).c_str());
  }
  return 0;
}

}  // namespace zr4::cli
