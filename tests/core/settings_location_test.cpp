#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/dropped_folder.h"
#include "resource_fixtures.h"
#include "settings/game_resources.h"
#include "settings/recent_folders.h"
#include "settings/settings_file.h"
#include "settings/program_location.h"
#include "settings/settings_location.h"
#include "settings/sound_name_lists.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using test::TempFolder;

TEST(SettingsLocation, OnlyAPortableCopyKeepsItsFilesBesideItself) {
  struct Case {
    ProgramFolderFacts facts;  // system prefix, owned by the user, settings file, portable marker
    bool portable;
  };
  const std::vector<Case> cases = {
      {{false, true, true, false}, true},    // a copy the user unpacked and set up
      {{false, true, false, true}, true},    // unpacked as a portable copy, not set up yet
      {{false, true, false, false}, false},  // a user's own folder holding only the program
      {{false, false, true, true}, false},   // someone else's folder, whatever it holds
      {{true, true, true, true}, false},     // /usr/bin run as root, after root left a settings file there
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPortableCopy(c.facts), c.portable)
        << c.facts.inSystemPrefix << c.facts.ownedByUser << c.facts.holdsSettingsFile << c.facts.holdsPortableMarker;
  }
  EXPECT_EQ(settingsFolderFor("/opt/zr4", true, "/home/u/.config/zr4"), "/opt/zr4");
  EXPECT_EQ(settingsFolderFor("/opt/zr4", false, "/home/u/.config/zr4"), "/home/u/.config/zr4");
  EXPECT_EQ(settingsFolderFor("/opt/zr4", false, ""), "/opt/zr4");  // no user folder known: nowhere else to go
}

TEST(SettingsLocation, SystemPrefixes) {
  const std::vector<std::string> programFiles = {"C:\\Program Files", "C:\\Program Files (x86)", ""};
  struct Case {
    std::string folder;
    bool windows;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"/usr/bin", false, true},
      {"/usr/local/bin/", false, true},
      {"/usr/lib/zr4", false, true},
      {"/bin", false, true},
      {"/opt/zr4/bin", false, true},  // the configured install folder
      {"/opt/zr4", false, false},
      {"/usrx/bin", false, false},
      {"/home/u/zr4", false, false},
      {"/home/u/build/src/app", false, false},
      {"C:\\Program Files\\ZR4", true, true},
      {"c:/program files (x86)/zr4/", true, true},
      {"C:\\Program Files2\\ZR4", true, false},
      {"D:\\Games\\ZR4 editor", true, false},
      {"C:\\OPT\\ZR4\\BIN", true, true},
  };
  for (const Case& c : cases) {
    const std::string configured = c.windows ? "C:\\opt\\zr4\\bin" : "/opt/zr4/bin";
    EXPECT_EQ(inSystemPrefix(c.folder, configured, c.windows ? programFiles : std::vector<std::string>{}, c.windows),
              c.expected)
        << c.folder;
  }
}

TEST(SettingsLocation, OutputsOfAnInstalledCopyGoWhereTheUserLooks) {
  const OutputFolders portable;
  const OutputFolders installed{true, "/home/u/Documents", "/home/u/.cache/zr4-equipment-editor"};
  // A portable copy keeps the places it always had.
  EXPECT_EQ(documentFolderFor(portable, "/opt/zr4", "/mods/a", true), "/opt/zr4");
  EXPECT_EQ(scratchFolderFor(portable, "/opt/zr4"), "/opt/zr4");
  // An installed one: the work folder when it may write there, else the documents folder.
  EXPECT_EQ(documentFolderFor(installed, "/usr/bin", "/mods/a", true), "/mods/a");
  EXPECT_EQ(documentFolderFor(installed, "/usr/bin", "/cdrom/mod", false), "/home/u/Documents");
  EXPECT_EQ(documentFolderFor(installed, "/", "", true), "/home/u/Documents");  // nothing loaded yet
  EXPECT_EQ(scratchFolderFor(installed, "/usr/bin"), "/home/u/.cache/zr4-equipment-editor");
}

// A real folder: the facts the program finds out about itself.
TEST(SettingsLocation, FolderFactsOfAUsersOwnFolder) {
  TempFolder temp;
  ProgramFolderFacts facts = programFolderFacts(temp.path());
  EXPECT_TRUE(facts.ownedByUser);
  EXPECT_FALSE(facts.inSystemPrefix);
  EXPECT_FALSE(facts.holdsSettingsFile);
  EXPECT_FALSE(facts.holdsPortableMarker);
  EXPECT_FALSE(isPortableCopy(facts));
  temp.write("ZR4_PORTABLE.TXT", "");
  EXPECT_TRUE(isPortableCopy(programFolderFacts(temp.path())));
  temp.write("zr4_equipment.ini", "");
  EXPECT_TRUE(programFolderFacts(temp.path()).holdsSettingsFile);
#ifndef _WIN32
  EXPECT_TRUE(programFolderFacts("/usr/bin").inSystemPrefix);
#endif
}

// Installed program: the settings and sound lists come from the user's folder, while the folder check
// still looks for the program in its own folder.
TEST(SettingsLocation, ResourcesReadFromTheSettingsFolderAndCheckTheProgramFolder) {
  TempFolder temp;
  test::ResourceFolders folders = test::writeResourceFolders(temp);
  const std::string userFolder = temp.path() + "/config";
  std::filesystem::create_directories(userFolder);
  ASSERT_TRUE(writeSettingsFile(userFolder, folders.settings));
  temp.write("config/mel30xx_names.ini", "0 Quiet\r\n1 Boom\r\n");
  temp.write("program/mel30xx_names.ini", "0 Wrong list\r\n");

  GameResources resources;
  resources.programFolder = folders.program;
  resources.programFileName = "zr4_equip_edit";
  resources.settingsFolder = userFolder;
  loadStartupResources(resources);
  EXPECT_EQ(resources.settings, folders.settings);
  EXPECT_TRUE(resources.folderCheck.checked);
  EXPECT_TRUE(resources.folderCheck.found[FolderCheck::Program]);
  EXPECT_EQ(resources.sounds.death, (std::vector<std::string>{"0 Quiet", "1 Boom"}));

  // An installed copy whose user has no settings yet is told which folder was searched; a portable one
  // keeps the message it always had.
  GameResources fresh;
  fresh.programFolder = folders.program;
  fresh.settingsFolder = temp.path() + "/empty";
  fresh.outputs.installed = true;
  EXPECT_EQ(readSettings(fresh), std::vector<std::string>{settingsNotFoundInMessage(fresh.settingsFolder)});
  EXPECT_NE(settingsNotFoundInMessage("/x/y").find("found in /x/y, the folder"), std::string::npos);
  fresh.outputs.installed = false;
  EXPECT_NE(readSettings(fresh).at(0).find("in the same Folder as this program"), std::string::npos);

  // Moving the program away fails the program box, whatever the settings folder holds.
  resources.programFolder = temp.path();
  runFolderCheck(resources);
  EXPECT_FALSE(resources.folderCheck.found[FolderCheck::Program]);
  EXPECT_TRUE(resources.folderCheck.failed);
}

TEST(RecentFolders, NewestFirstWithoutRepeatsAndAtMostEight) {
  std::vector<std::string> list;
  for (int i = 1; i <= 10; ++i) list = withRecentFolder(std::move(list), "/w/" + std::to_string(i));
  EXPECT_EQ(list, (std::vector<std::string>{"/w/10", "/w/9", "/w/8", "/w/7", "/w/6", "/w/5", "/w/4", "/w/3"}));
  list = withRecentFolder(std::move(list), "/w/6/");
  EXPECT_EQ(list, (std::vector<std::string>{"/w/6/", "/w/10", "/w/9", "/w/8", "/w/7", "/w/5", "/w/4", "/w/3"}));
  // A folder that cannot stand on one line of the file is not taken.
  EXPECT_EQ(withRecentFolder(list, "/w/two\nlines"), list);
  EXPECT_EQ(withRecentFolder(list, ""), list);
}

TEST(RecentFolders, FileRoundTripAndDamagedFiles) {
  TempFolder temp;
  EXPECT_TRUE(readRecentFolders(temp.path()).empty());  // none yet
  const std::vector<std::string> list = {"/games/zr4/mod b", "C:\\mods\\a", "/x"};
  ASSERT_TRUE(writeRecentFolders(temp.path(), list));
  EXPECT_EQ(readRecentFolders(temp.path()), list);
  // The settings file is not touched by the list.
  EXPECT_EQ(temp.names(), std::vector<std::string>{kRecentFoldersFileName});

  // Edited by hand: CR LF ends, blank lines, repeats and too many lines.
  std::string text = "/a\r\n\r\n/b\r\n/a/\r\n";
  for (int i = 0; i < 20; ++i) text += "/more/" + std::to_string(i) + "\r\n";
  temp.write(kRecentFoldersFileName, text);
  const std::vector<std::string> read = readRecentFolders(temp.path());
  ASSERT_EQ(read.size(), kMaxRecentFolders);
  EXPECT_EQ(read[0], "/a");
  EXPECT_EQ(read[1], "/b");
  EXPECT_EQ(read[2], "/more/0");
}

TEST(WorkFolderForPath, FoldersAndTheirEquipmentFile) {
  struct Case {
    std::string path;
    bool isFolder;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"/games/mod", true, "/games/mod"},
      {"/games/mod/equip97.eqp", false, "/games/mod"},
      {"/games/mod/EQUIP97.EQP", false, "/games/mod"},
      {"equip97.eqp", false, "."},
      {"/equip97.eqp", false, "/"},
      {"/games/mod/equip97.txt", false, std::nullopt},
      {"/games/mod/equip97.eqp.bak", false, std::nullopt},
      {"", true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(workFolderForPath(c.path, c.isFolder), c.expected) << c.path;
}

}  // namespace
}  // namespace zr4
