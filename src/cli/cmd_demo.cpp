/*
 * Writes a demo game folder with writeDemoFolder, parsing its options by hand so that numbers are
 * checked against their ranges. Unless --program-folder is given, it first decides where the
 * demo's settings file goes. Without --force it then refuses to write when the pair files, the
 * archive or the settings file already exist, and names them.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>

#include <vector>

#include "cli_args.h"
#include "commands.h"
#include "demo_folder.h"
#include "io/paths.h"
#include "io/platform.h"
#include "model/equipment_file.h"
#include "settings/program_location.h"
#include "settings/settings_file.h"

namespace zr4::cli {

namespace {

constexpr const char* kDemoUsage =
    "usage: zr4-equip demo DIR [--program-folder PDIR] [--units 1..5000] [--icons N] [--members 0..10000] [--force]\n";

// The files of a demo folder that would replace a user's own: the pairs, the archive and the settings file.
std::vector<std::string> filesTheDemoReplaces(const demo::DemoLayout& layout, const demo::DemoOptions& options) {
  // Each of the data and work folders contributes equip97.eqp and the names file under the chosen
  // extension, plus the archive and the settings file: six candidates in all.
  std::vector<std::pair<std::string, std::string>> candidates;
  for (const std::string& folder : {layout.dataFolder, layout.workFolder}) {
    candidates.emplace_back(folder, kEqpFileName);
    candidates.emplace_back(folder, kNamesFileBase + options.textExtension);
  }
  candidates.emplace_back(layout.gameFolder, "bastion.dat");
  candidates.emplace_back(layout.programFolder, kSettingsFileName);
  std::vector<std::string> found;
  for (const auto& [folder, name] : candidates) {
    if (std::optional<std::string> path = io::findEntryNoCase(folder, name)) found.push_back(*path);
  }
  return found;
}

}  // namespace

int runDemo(const Args& args) {
  demo::DemoOptions options;
  std::string dir;
  bool force = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // Consumes the next word and accepts it only if all of it parses as a base-10 number in [low,
    // high]: "--units 0" and "--units 12x" both fail.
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
    } else if (args[i] == "--force") {
      force = true;
    } else if (args[i] == "--members") {
      ok = number(options.archiveMembers, 0, 10000);
    } else if (dir.empty() && !args[i].empty() && args[i][0] != '-') {
      dir = args[i];
    } else {
      ok = false;
    }
    // The first bad word prints the usage and ends with 2, before any file is checked.
    if (!ok) {
      std::fprintf(stderr, "%s", kDemoUsage);
      return 2;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "%s", kDemoUsage);
    return 2;
  }
  if (options.programFolder.empty()) {
    // An installed zr4-equip writes the demo's settings where the installed editor reads them; a copy of
    // the tool in a folder of the user's own (a build, a portable copy) writes them into DIR.
    const ProgramFolderFacts facts = programFolderFacts(runningProgramFolder());
    const std::string userFolder = userSettingsFolderFromEnvironment();
    // Settings go to the user folder only when the program lies in a system prefix or is not owned
    // by the user, and that folder is known; otherwise programFolder stays empty.
    if ((facts.inSystemPrefix || !facts.ownedByUser) && !userFolder.empty()) {
      // An existing settings file there stops the command with 1 before anything is written, even
      // when DIR is empty.
      if (!force && io::findEntryNoCase(userFolder, kSettingsFileName)) {
        std::fprintf(stderr,
                     "zr4-equip demo: %s already holds the editor's settings; nothing was written. Give "
                     "--program-folder to put the demo's settings elsewhere, or --force to replace them.\n",
                     userFolder.c_str());
        return 1;
      }
      options.programFolder = userFolder;
      // The settings name the demo's folders, which must not depend on where the editor starts.
      std::error_code error;
      // If the absolute path cannot be formed, DIR stays as given.
      const std::filesystem::path absolute = std::filesystem::absolute(io::fsPath(dir), error);
      if (!error) dir = io::pathText(absolute);
    }
  }
  // With --force nothing is checked and writeDemoFolder overwrites whatever is there.
  if (!force) {
    const std::vector<std::string> existing = filesTheDemoReplaces(demo::demoLayout(dir, options.programFolder), options);
    if (!existing.empty()) {
      std::string listed;
      // Joins the paths as "a", "a and b" or "a, b and c".
      for (size_t i = 0; i < existing.size(); ++i) listed += (i == 0 ? "" : i + 1 == existing.size() ? " and " : ", ") + existing[i];
      return fail("demo", dir + " already holds " + listed + "; use --force to replace " +
                              (existing.size() == 1 ? "it" : "them"));
    }
  }
  Status s = demo::writeDemoFolder(dir, options);
  if (!s) {
    std::fprintf(stderr, "zr4-equip demo: %s\n", s.error().c_str());
    return 1;
  }
  std::printf("Demo game folder written to %s\n", dir.c_str());
  // Printed only when a program folder was set, either by --program-folder or by the user-folder
  // choice above.
  if (!options.programFolder.empty()) {
    std::printf("Settings file written to %s\n", io::joinPath(options.programFolder, kSettingsFileName).c_str());
  }
  return 0;
}

}  // namespace zr4::cli
