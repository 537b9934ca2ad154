#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/dropped_folder.h"
#include "resource_fixtures.h"
#include "settings/game_resources.h"
#include "settings/recent_folders.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "settings/sound_name_lists.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using test::TempFolder;

TEST(SettingsLocation, ProgramFolderKeepsTheFileUnlessReadOnlyAndEmpty) {
  struct Case {
    bool writable;
    bool fileThere;
    std::string userFolder;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {true, false, "/home/u/.config/zr4", "/opt/zr4"},  // a portable copy
      {true, true, "/home/u/.config/zr4", "/opt/zr4"},
      {false, true, "/home/u/.config/zr4", "/opt/zr4"},              // read-only, but the user put the file there
      {false, false, "/home/u/.config/zr4", "/home/u/.config/zr4"},  // installed into /usr/bin
      {false, false, "", "/opt/zr4"},                                // no user folder known: nowhere else to go
  };
  for (const Case& c : cases) {
    SettingsLocationFacts facts{c.writable, c.fileThere, c.userFolder};
    EXPECT_EQ(settingsFolderFor("/opt/zr4", facts), c.expected) << c.writable << c.fileThere << c.userFolder;
  }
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
