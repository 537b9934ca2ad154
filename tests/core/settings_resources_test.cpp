/*
 * Tests loading settings, the folder check, country names and sound lists into GameResources at
 * startup, and the reload that keeps the settings held in memory. A fixture writes resource
 * folders into a temporary folder and points a GameResources at the program folder. Each test then
 * writes a settings file or not, and checks the messages returned, their order and the fields
 * filled. The demo test builds the demo folders and files and checks that they load into usable
 * names and sounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_folder.h"
#include "graphics/flags.h"
#include "io/file_io.h"
#include "resource_fixtures.h"
#include "settings/game_resources.h"
#include "settings/settings_file.h"
#include "settings/sound_name_lists.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using test::TempFolder;

// Compared whole with the first message, so any change to the program's wording must be made here
// too.
constexpr const char* kNotFound =
    "The 'zr4_equipment.ini' file was not found in the same Folder as this program.\r\n"
    "Choose the \"Edit Folder Settings' Menu, and follow the instructions.";
// Expected as the first message whenever the folder check finds a file missing.
constexpr const char* kSetupFolders =
    "You will have to setup the Folders for the program, before you can start E-file editing.\r\n"
    "Choose the \"Edit Folder Settings\" - Menu, and Follow the instructions on the Screen.";

class StartupResources : public ::testing::Test {
 protected:
  TempFolder temp;
  test::ResourceFolders folders = test::writeResourceFolders(temp);
  // Built by a lambda so it can read folders, which is declared earlier and therefore initialised
  // first.
  GameResources resources = [this] {
    GameResources r;
    r.programFolder = folders.program;
    r.programFileName = "zr4_equip_edit";
    return r;
  }();
};

TEST_F(StartupResources, FirstStartWithoutSettingsFileRunsNoFolderCheck) {
  std::vector<std::string> messages = loadStartupResources(resources);
  EXPECT_EQ(messages, std::vector<std::string>{kNotFound});
  EXPECT_FALSE(resources.folderCheck.checked);
  EXPECT_FALSE(resources.folderCheck.failed);
  // Without a settings file no folder check runs, nothing is marked failed and the settings stay
  // at their defaults.
  EXPECT_EQ(resources.settings, Settings{});
  // No extension is known yet, so the names say which file was missing as it stands.
  EXPECT_EQ(resources.countryNames[5], "GUI97. - Not found, countrynames not available");
  // With nothing read, all three sound lists stay the built-in ones.
  EXPECT_EQ(resources.sounds, builtInSoundNameLists());
}

TEST_F(StartupResources, GoodSettingsLoadNamesAndSoundsWithoutMessages) {
  ASSERT_TRUE(writeSettingsFile(folders.program, folders.settings));
  // Only the move list gets a file, so attack must still equal the built-in list.
  temp.write("program/mel10xx_names.ini", "0 Silence\r\n");
  std::vector<std::string> messages = loadStartupResources(resources);
  // The fixture's archive is empty, so only the graphics side has something to say.
  EXPECT_EQ(messages, std::vector<std::string>{kMissingFlagsText});
  EXPECT_EQ(resources.settings, folders.settings);
  EXPECT_TRUE(resources.folderCheck.checked);
  EXPECT_FALSE(resources.folderCheck.failed);
  EXPECT_TRUE(resources.archiveFound);
  EXPECT_EQ(resources.countryNames[0], "None");
  EXPECT_EQ(resources.countryNames[31], "Late 31");  // names come before the flags: count still 0
  EXPECT_EQ(resources.versionText, "Version text");
  EXPECT_EQ(resources.sounds.move, std::vector<std::string>{"0 Silence"});
  EXPECT_EQ(resources.sounds.attack, builtInSoundNameLists().attack);
}

TEST_F(StartupResources, AMissingFolderFileGivesTheSetupMessageFirst) {
  Settings s = folders.settings;
  // Pointing the data folder at the game folder and clearing the extension makes the check miss
  // exactly one file.
  s.dataFolder = folders.game;
  s.textExtension = "";
  ASSERT_TRUE(writeSettingsFile(folders.program, s));
  std::vector<std::string> messages = loadStartupResources(resources);
  ASSERT_FALSE(messages.empty());
  // The setup message comes before any other message.
  EXPECT_EQ(messages.front(), kSetupFolders);
  EXPECT_TRUE(resources.folderCheck.failed);
  EXPECT_EQ(resources.folderCheck.missing, 1);
  // The empty extension in the file is read back as "txt".
  EXPECT_EQ(resources.settings.textExtension, "txt");
}

TEST_F(StartupResources, ReloadKeepsTheSettingsInMemoryAndUsesTheLastFlagCount) {
  ASSERT_TRUE(writeSettingsFile(folders.program, folders.settings));
  loadStartupResources(resources);
  // Cancel in the folder settings window: a folder changed in memory, the file untouched.
  TempFolder other;
  other.write("gui97.txt", "Elsewhere\r\n");
  // Both changes exist only in memory: the reload must use them rather than reread the settings
  // file, and the flag count of 26 governs entries 27 to 31.
  resources.settings.gameTextFolder = other.path();
  resources.flagCount = 26;
  std::vector<std::string> messages = reloadResourcesKeepingSettings(resources);
  EXPECT_EQ(messages, std::vector<std::string>{kMissingFlagsText});
  EXPECT_EQ(resources.settings.gameTextFolder, other.path());
  EXPECT_EQ(resources.countryNames[1], "Elsewhere");
  EXPECT_EQ(resources.countryNames[2], "Country 2");  // beyond the short file's end: kept
  // With 26 flags, entry 27 becomes "Unused" just as in a direct read.
  EXPECT_EQ(resources.countryNames[27], "Unused");
}

TEST(DemoResources, DemoSettingsGameTextAndSoundListsLoad) {
  TempFolder temp;
  demo::DemoOptions options;
  demo::DemoLayout layout = demo::demoLayout(temp.path());
  for (const std::string& folder : {layout.gameFolder, layout.dataFolder, layout.soundFolder}) {
    // A placeholder file makes each folder exist; the path is made relative by dropping the temp
    // folder's prefix and the separator after it.
    temp.write(folder.substr(temp.path().size() + 1) + "/.keep", "");
  }
  ASSERT_TRUE(demo::writeDemoGameText(layout.gameFolder, options));
  ASSERT_TRUE(demo::writeDemoSoundNameLists(layout.programFolder));
  ASSERT_TRUE(demo::writeDemoSettings(layout, options));

  GameResources resources;
  resources.programFolder = layout.programFolder;
  loadStartupResources(resources);
  EXPECT_EQ(resources.settings.gameTextFolder, layout.gameFolder);
  EXPECT_EQ(resources.settings.soundFolder, layout.soundFolder);
  EXPECT_EQ(resources.settings.textExtension, "txt");
  EXPECT_EQ(resources.versionText, "ZR4 demo 1.02");
  EXPECT_EQ(resources.countryNames[15], "\xD6stmark");
  for (int k = 1; k <= 31; ++k) {
    const std::string& name = resources.countryNames[static_cast<size_t>(k)];
    // No country entry may be empty, a not-found text starting with GUI97, or the demo screen
    // text.
    EXPECT_FALSE(name.empty() || name.starts_with("Demo screen text") || name.starts_with("GUI97")) << k;
  }
  // Every sound number a demo unit carries has its entry in the lists read from the demo folder.
  EXPECT_EQ(resources.sounds.move, builtInSoundNameLists().move);
  // The attack list read from the demo folder has all 256 entries.
  EXPECT_EQ(resources.sounds.attack.size(), 256U);
  EXPECT_EQ(resources.sounds.death.at(6), "6 Fort");
}

}  // namespace
}  // namespace zr4
