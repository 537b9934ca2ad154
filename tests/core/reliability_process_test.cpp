// Saves against a real read-only folder and a save process killed at random moments.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/document_edit.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "equipment_builder.h"
#include "model/document.h"
#include "model/equipment_file.h"
#include "settings/settings_file.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace zr4 {
namespace {

// Runs `body` where file permissions hold: in a child process without root's right to ignore them when
// the tests run as root (as they do in CI containers). The body's failures become the child's exit code.
::testing::AssertionResult runWithoutPrivileges(const std::function<std::string()>& body) {
  if (::geteuid() != 0) {
    std::string problem = body();
    if (problem.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problem;
  }
  int fds[2];
  if (::pipe(fds) != 0) return ::testing::AssertionFailure() << "pipe failed";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::string problem;
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
      problem = "cannot drop privileges";
    } else {
      problem = body();
    }
    if (!problem.empty() && ::write(fds[1], problem.data(), problem.size()) < 0) ::_exit(3);
    ::_exit(problem.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  std::string problem;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << (problem.empty() ? "child failed" : problem);
}

TEST(ReadOnlyFolder, SavesFailWithTheReasonAndKeepTheOldFiles) {
  test::TempFolder dir;
  Document old = test::numberedDocument(4, 1);
  ASSERT_TRUE(saveEquipmentFile(old, dir.path(), dir.path(), "txt"));
  ASSERT_TRUE(writeSettingsFile(dir.path(), Settings{"a", "b", "c", "d", "e", "txt"}));
  const std::string oldEqp = dir.read("EQUIP97.EQP");
  const std::string oldSettings = dir.read(kSettingsFileName);
  const std::vector<std::string> oldNames = dir.names();
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // The files themselves stay writable for the unprivileged user: only the folder stops the save.
  for (const std::string& name : oldNames) {
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(dir.file(name).c_str(), 65534, 65534), 0);
    }
  }

  EXPECT_TRUE(runWithoutPrivileges([&]() -> std::string {
    Document document = test::numberedDocument(9, 2);
    Status saved = saveEquipmentFile(document, dir.path(), dir.path(), "txt");
    if (saved) return "the pair was saved into a read-only folder";
    if (saved.error().find(dir.path()) == std::string::npos) return "the error names no file: " + saved.error();
    if (saved.error().find("ermission denied") == std::string::npos) return "the error gives no reason: " + saved.error();
    if (!document.changed()) return "the changed flag was cleared";
    Status settings = writeSettingsFile(dir.path(), Settings{"x", "x", "x", "x", "x", "deu"});
    if (settings) return "the settings were saved into a read-only folder";
    if (settings.error().find(kSettingsFileName) == std::string::npos) return "settings error: " + settings.error();
    return "";
  }));
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(dir.read("EQUIP97.EQP"), oldEqp);
  EXPECT_EQ(dir.read(kSettingsFileName), oldSettings);
  EXPECT_EQ(dir.names(), oldNames);
}

// A file the user may not write is refused with its path and the reason even where the folder is writable,
// so that a save never quietly replaces another user's file.
TEST(ReadOnlyFile, ASaveRefusesAFileTheUserMayNotWrite) {
  test::TempFolder dir;
  Document old = test::numberedDocument(4, 1);
  ASSERT_TRUE(saveEquipmentFile(old, dir.path(), dir.path(), "txt"));
  ASSERT_TRUE(writeSettingsFile(dir.path(), Settings{"a", "b", "c", "d", "e", "txt"}));
  const std::vector<std::string> oldNames = dir.names();
  std::vector<std::string> oldBytes;
  for (const std::string& name : oldNames) oldBytes.push_back(dir.read(name));
  fs::permissions(dir.path(), fs::perms::all);
  if (::geteuid() != 0) GTEST_SKIP() << "needs a file owned by another user";

  EXPECT_TRUE(runWithoutPrivileges([&]() -> std::string {
    Document document = test::numberedDocument(9, 2);
    Status saved = saveEquipmentFile(document, dir.path(), dir.path(), "txt");
    if (saved) return "the pair of another user was replaced";
    if (saved.error().find(dir.file("EQUIP97.EQP")) == std::string::npos) return "no path: " + saved.error();
    if (saved.error().find("ermission denied") == std::string::npos) return "no reason: " + saved.error();
    Status settings = writeSettingsFile(dir.path(), Settings{"x", "x", "x", "x", "x", "deu"});
    if (settings) return "the settings file of another user was replaced";
    if (settings.error().find(dir.file(kSettingsFileName)) == std::string::npos) return "settings: " + settings.error();
    return "";
  }));
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(dir.names(), oldNames);
  for (size_t i = 0; i < oldNames.size(); ++i) EXPECT_EQ(dir.read(oldNames[i]), oldBytes[i]) << oldNames[i];
}

// A child saves two different files in turn as fast as it can and is killed at random moments. Afterwards
// the pair must load, each of its files must be one complete version, and the stray temporaries must
// never be found in the place of the pair.
TEST(KilledSave, TheFolderAlwaysHoldsAPairThatLoads) {
  test::TempFolder dir;
  const Document versions[] = {test::numberedDocument(40, 1), test::numberedDocument(75, 2)};
  const std::vector<std::string> eqpVersions = {eqpFileBytes(versions[0]), eqpFileBytes(versions[1])};
  const std::vector<std::string> namesVersions = {namesFileBytes(versions[0]), namesFileBytes(versions[1])};
  {
    Document first = versions[0];
    ASSERT_TRUE(saveEquipmentFile(first, dir.path(), dir.path(), "txt"));
  }

  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  int kills = 0;
  for (int round = 0; round < 25; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 0;; ++n) {
        Document document = versions[n % 2];
        saveEquipmentFile(document, dir.path(), dir.path(), "txt");
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    kills += WIFSIGNALED(status) ? 1 : 0;

    SCOPED_TRACE("round " + std::to_string(round));
    std::optional<std::string> eqpPath = io::findFileNoCase(dir.path(), kEqpFileName);
    std::optional<std::string> namesPath = io::findFileNoCase(dir.path(), "equip97.txt");
    ASSERT_TRUE(eqpPath && namesPath);
    EXPECT_EQ(fs::path(*eqpPath).filename(), "EQUIP97.EQP");
    EXPECT_EQ(fs::path(*namesPath).filename(), "EQUIP97.TXT");
    EXPECT_NE(std::find(eqpVersions.begin(), eqpVersions.end(), dir.read("EQUIP97.EQP")), eqpVersions.end())
        << "EQUIP97.EQP is no complete version";
    EXPECT_NE(std::find(namesVersions.begin(), namesVersions.end(), dir.read("EQUIP97.TXT")), namesVersions.end())
        << "EQUIP97.TXT is no complete version";
    for (const std::string& name : dir.names()) {
      if (name != "EQUIP97.EQP" && name != "EQUIP97.TXT") {
        // A killed save leaves its temporaries, its journal and its lock file, all hidden, for the next load.
        EXPECT_TRUE(name.find(io::kTempMarker) != std::string::npos || name.ends_with(io::kJournalSuffix) ||
                    name.ends_with(io::kLockSuffix))
            << name;
      }
    }
    Document loaded;
    LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
    ASSERT_TRUE(load.loaded) << (load.messages.empty() ? "" : load.messages.front());
    const size_t version = loaded.unitCount() == 40 ? 0 : 1;
    EXPECT_EQ(eqpFileBytes(loaded), eqpVersions[version]);
    EXPECT_EQ(namesFileBytes(loaded), namesVersions[version]) << "the names are not those of the records";
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"EQUIP97.EQP", "EQUIP97.TXT"}));
  }
  EXPECT_EQ(kills, 25);
}

}  // namespace
}  // namespace zr4

#else

TEST(PosixProcesses, SavesOfForkedProcessesSkippedOnWindows) { GTEST_SKIP() << "these cases fork child processes and use POSIX folder permissions and signals"; }

#endif
