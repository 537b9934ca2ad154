// Saves on a failing disk: every write-side step of each save fails in turn through the I/O seam, and
// the old files must survive whole, the error must name the file and the reason, and nothing temporary
// may stay behind.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/document_edit.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "model/csv_export.h"
#include "model/document.h"
#include "model/equipment_file.h"
#include "model/icon_usage.h"
#include "settings/settings_file.h"
#include "sound/sound_files.h"
#include "sound/wav_file.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using io::IoStep;

constexpr const char* kInjected = "Input/output error (injected)";

// Installs a hook that fails the failAt-th step (from 1) the seam is asked about, and records every step.
class FaultPlan {
 public:
  explicit FaultPlan(int failAt) {
    io::setIoFaultHook([this, failAt](IoStep step, const std::string& path) -> std::optional<std::string> {
      steps.push_back(step);
      if (static_cast<int>(steps.size()) != failAt) return std::nullopt;
      failedPath = path;
      return std::string(kInjected);
    });
  }
  ~FaultPlan() { io::setIoFaultHook(nullptr); }
  FaultPlan(const FaultPlan&) = delete;
  FaultPlan& operator=(const FaultPlan&) = delete;

  std::vector<IoStep> steps;
  std::string failedPath;
};

std::string toUpperForTest(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Document with `count` units whose names and values depend on `seed`, changed flag set.
Document makeDocument(int count, int seed) {
  Document document;
  DocumentEdit edit(document, "Test edit");
  edit.setUnitCount(count);
  for (int u = 0; u < count; ++u) {
    edit.setName(u, "Unit " + std::to_string(seed) + "-" + std::to_string(u));
    UnitRecord& r = edit.record(u);
    r.soft_attack = static_cast<uint8_t>(seed + u);
    r.Index = static_cast<int16_t>(u);  // as a save numbers them
    r.setIconName(u % 2 ? "pz4" : "tig", '\0');
  }
  edit.commit();
  return document;
}

struct SaveCase {
  const char* name;
  std::vector<std::string> targets;  // file names in the folder that the save replaces
  std::function<void(const std::string& folder)> writeOld;
  std::function<Status(const std::string& folder, Document& document)> save;
  bool keepsChangedFlag;  // the save owns the document's changed flag
};

std::vector<SaveCase> saveCases() {
  return {
      {"equipment pair",
       {"EQUIP97.EQP", "EQUIP97.TXT"},
       [](const std::string& folder) {
         Document old = makeDocument(3, 1);
         ASSERT_TRUE(saveEquipmentFile(old, folder, folder, "txt"));
       },
       [](const std::string& folder, Document& d) { return saveEquipmentFile(d, folder, folder, "txt"); },
       true},
      {"equipment pair over a pair in lower case",
       {"equip97.eqp", "equip97.txt"},
       [](const std::string& folder) {
         Document old = makeDocument(3, 1);
         test::TempFolder elsewhere;
         ASSERT_TRUE(saveEquipmentFile(old, elsewhere.path(), elsewhere.path(), "txt"));
         std::filesystem::copy_file(elsewhere.file("EQUIP97.EQP"), folder + "/equip97.eqp");
         std::filesystem::copy_file(elsewhere.file("EQUIP97.TXT"), folder + "/equip97.txt");
       },
       [](const std::string& folder, Document& d) { return saveEquipmentFile(d, folder, folder, "txt"); },
       true},
      {"settings file",
       {kSettingsFileName},
       [](const std::string& folder) {
         ASSERT_TRUE(writeSettingsFile(folder, Settings{"a", "b", "c", "d", "e", "txt"}));
       },
       [](const std::string& folder, Document&) {
         return writeSettingsFile(folder, Settings{"new", "new", "new", "new", "new", "deu"});
       },
       false},
      {"CSV export",
       {kCsvFileName},
       [](const std::string& folder) { ASSERT_TRUE(exportCsv(makeDocument(2, 1), folder + "/" + kCsvFileName)); },
       [](const std::string& folder, Document& d) { return exportCsv(d, folder + "/" + kCsvFileName); },
       false},
      {"icon report",
       {kReportFileName},
       [](const std::string& folder) {
         Document old = makeDocument(2, 1);
         ASSERT_TRUE(writeReportFile(folder + "/" + kReportFileName, numberIcons(old, "Show Stats")));
       },
       [](const std::string& folder, Document& d) {
         Document copy = d;
         return writeReportFile(folder + "/" + kReportFileName, numberIcons(copy, "Show Stats"));
       },
       false},
      {"test.wav",
       {kTestWavName},
       [](const std::string& folder) {
         test::TempFolder mel;
         ASSERT_TRUE(convertMelToWav(mel.write("1001.mel", std::string(24, 'h') + std::string(4000, 'o')),
                                     folder + "/" + kTestWavName));
       },
       [](const std::string& folder, Document&) {
         test::TempFolder mel;
         // Large enough for several write chunks.
         return convertMelToWav(mel.write("1002.mel", std::string(24, 'h') + std::string(300 * 1024, 'n')),
                                folder + "/" + kTestWavName);
       },
       false},
  };
}

class FailingDisk : public ::testing::TestWithParam<size_t> {};

TEST_P(FailingDisk, EveryFailingStepKeepsTheOldFilesAndSaysWhatFailed) {
  const SaveCase c = saveCases()[GetParam()];
  SCOPED_TRACE(c.name);

  int steps = 0;
  {
    test::TempFolder probe;
    Document document = makeDocument(60, 2);
    FaultPlan plan(0);
    ASSERT_TRUE(c.save(probe.path(), document));
    steps = static_cast<int>(plan.steps.size());
    // Create, at least one write, flush and close per file, then one rename per file.
    ASSERT_GE(steps, 5 * static_cast<int>(c.targets.size()));
  }

  for (int failAt = 1; failAt <= steps; ++failAt) {
    SCOPED_TRACE("failing step " + std::to_string(failAt));
    test::TempFolder dir;
    c.writeOld(dir.path());
    std::vector<std::string> oldBytes;
    for (const std::string& t : c.targets) oldBytes.push_back(dir.read(t));
    const std::vector<std::string> oldNames = dir.names();

    Document document = makeDocument(60, 2);
    Status saved = Status::success();
    IoStep failedStep = IoStep::Create;
    {
      FaultPlan plan(failAt);
      saved = c.save(dir.path(), document);
      failedStep = plan.steps.at(static_cast<size_t>(failAt - 1));
    }
    if (failedStep == IoStep::Cleanup || (saved && failedStep == IoStep::SyncFolder)) {
      // Steps after the last change (removing the kept copies or the journal, syncing the folder after a
      // single rename): the save stands, and the next save of the same files clears what was left.
      ASSERT_TRUE(saved) << saved.error();
      for (const std::string& t : c.targets) {
        EXPECT_NE(io::findFileNoCase(dir.path(), t), std::nullopt) << t;
      }
      Document again = makeDocument(60, 2);
      ASSERT_TRUE(c.save(dir.path(), again));
      for (const std::string& name : dir.names()) EXPECT_EQ(name.find(".zr4"), std::string::npos) << name;
      continue;
    }
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find(kInjected), std::string::npos) << saved.error();
    // The message names a target the user knows, never a hidden temporary.
    EXPECT_EQ(saved.error().find(io::kTempMarker), std::string::npos) << saved.error();
    EXPECT_EQ(saved.error().find(io::kJournalSuffix), std::string::npos) << saved.error();
    const bool namesATarget = std::any_of(c.targets.begin(), c.targets.end(), [&](const std::string& t) {
      // As the caller gave it, or as the program joined it (with "\\" on Windows).
      for (const std::string& name : {t, toUpperForTest(t)}) {
        if (saved.error().find(dir.path() + "/" + name) != std::string::npos) return true;
        if (saved.error().find(dir.file(name)) != std::string::npos) return true;
      }
      return false;
    });
    EXPECT_TRUE(namesATarget) << saved.error();
    for (size_t i = 0; i < c.targets.size(); ++i) EXPECT_EQ(dir.read(c.targets[i]), oldBytes[i]) << c.targets[i];
    EXPECT_EQ(dir.names(), oldNames) << "a temporary file was left behind";
    if (c.keepsChangedFlag) {
      EXPECT_TRUE(document.changed());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, FailingDisk, ::testing::Range<size_t>(0, 6));

// The content a save gives `target` (found in any letter case), from a save into a fresh folder.
std::string savedContent(const SaveCase& c, const std::string& target) {
  test::TempFolder probe;
  c.writeOld(probe.path());
  Document document = makeDocument(60, 2);
  EXPECT_TRUE(c.save(probe.path(), document));
  std::optional<std::string> path = io::findFileNoCase(probe.path(), target);
  return path ? probe.read(std::filesystem::path(*path).filename().string()) : std::string();
}

class WriteInto : public ::testing::TestWithParam<size_t> {};

// A target that is a symbolic link: the file it names gets the new bytes and the link stays a link.
TEST_P(WriteInto, ASymbolicLinkIsFollowedToItsFile) {
  if (test::kOnWindows) GTEST_SKIP() << "symbolic links need administrator rights on Windows";
  const SaveCase c = saveCases()[GetParam()];
  SCOPED_TRACE(c.name);
  test::TempFolder dir;
  c.writeOld(dir.path());
  for (const std::string& t : c.targets) {
    dir.write("real/" + t, dir.read(t));
    std::filesystem::remove(dir.file(t));
    std::filesystem::create_symlink("real/" + t, dir.file(t));
  }
  Document document = makeDocument(60, 2);
  ASSERT_TRUE(c.save(dir.path(), document));
  for (const std::string& t : c.targets) {
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(t))) << t << " was replaced by a file";
    EXPECT_EQ(dir.read("real/" + t), savedContent(c, t)) << t;
  }
  for (const std::string& name : dir.names()) EXPECT_EQ(name.find(".zr4"), std::string::npos) << name;
}

// The replaced file keeps its permission bits and its group.
TEST_P(WriteInto, TheReplacedFileKeepsItsBitsAndGroup) {
  if (test::kOnWindows) GTEST_SKIP() << "Windows files have no permission bits or group";
#ifndef _WIN32
  const SaveCase c = saveCases()[GetParam()];
  SCOPED_TRACE(c.name);
  for (unsigned mode : {0600u, 0660u, 0640u}) {
    test::TempFolder dir;
    c.writeOld(dir.path());
    const gid_t group = ::getuid() == 0 ? 65534 : ::getgid();
    for (const std::string& t : c.targets) {
      ASSERT_EQ(::chmod(dir.file(t).c_str(), mode), 0);
      ASSERT_EQ(::chown(dir.file(t).c_str(), static_cast<uid_t>(-1), group), 0);
    }
    Document document = makeDocument(60, 2);
    ASSERT_TRUE(c.save(dir.path(), document));
    for (const std::string& t : c.targets) {
      std::optional<std::string> path = io::findFileNoCase(dir.path(), t);
      ASSERT_TRUE(path) << t;
      struct stat st {};
      ASSERT_EQ(::stat(path->c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, mode) << *path;
      EXPECT_EQ(st.st_gid, group) << *path;
      EXPECT_EQ(dir.read(std::filesystem::path(*path).filename().string()), savedContent(c, t));
    }
  }
#endif
}

// A file marked read-only is refused with its path and the reason, even where the folder is writable.
TEST_P(WriteInto, AReadOnlyFileIsRefused) {
  const SaveCase c = saveCases()[GetParam()];
  SCOPED_TRACE(c.name);
  test::TempFolder dir;
  c.writeOld(dir.path());
  const std::string readOnly = c.targets.back();
  // 0444: on Windows the read-only attribute.
  std::filesystem::permissions(dir.file(readOnly), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
  std::vector<std::string> oldBytes;
  for (const std::string& t : c.targets) oldBytes.push_back(dir.read(t));
  Document document = makeDocument(60, 2);
  Status saved = c.save(dir.path(), document);
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().find(dir.path()), std::string::npos) << saved.error();
  EXPECT_NE(saved.error().find("is read-only"), std::string::npos) << saved.error();
  for (size_t i = 0; i < c.targets.size(); ++i) EXPECT_EQ(dir.read(c.targets[i]), oldBytes[i]) << c.targets[i];
  if (c.keepsChangedFlag) {
    EXPECT_TRUE(document.changed());
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, WriteInto, ::testing::Range<size_t>(0, 6));

TEST(WriteInto, ANamesTargetThatIsAFolderIsRefusedClearly) {
  test::TempFolder dir;
  Document old = makeDocument(3, 1);
  dir.write("EQUIP97.EQP", eqpFileBytes(old));
  std::filesystem::create_directory(dir.file("EQUIP97.TXT"));
  Document document = makeDocument(5, 2);
  Status saved = saveEquipmentFile(document, dir.path(), dir.path(), "txt");
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(),
            "Unable to save equipment-file. Cannot write " + dir.file("EQUIP97.TXT") + ": it is a folder, not a file.");
  EXPECT_EQ(dir.read("EQUIP97.EQP"), eqpFileBytes(old));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"EQUIP97.EQP"});
}

// Both the link and the other files of a pair whose names file is a link into another folder.
TEST(WriteInto, APairWithLinkedFilesInAnotherCaseIsSavedThroughTheLinks) {
  if (test::kOnWindows) GTEST_SKIP() << "symbolic links need administrator rights on Windows";
  test::TempFolder dir;
  Document old = makeDocument(3, 1);
  dir.write("real/a.eqp", eqpFileBytes(old));
  dir.write("real/b.txt", namesFileBytes(old));
  std::filesystem::create_directory(dir.file("game"));
  std::filesystem::create_symlink("../real/a.eqp", dir.file("game/equip97.eqp"));
  std::filesystem::create_symlink("../real/b.txt", dir.file("game/equip97.txt"));
  Document document = makeDocument(5, 2);
  ASSERT_TRUE(saveEquipmentFile(document, dir.file("game"), dir.file("game"), "txt"));
  EXPECT_EQ(dir.read("real/a.eqp"), eqpFileBytes(document));
  EXPECT_EQ(dir.read("real/b.txt"), namesFileBytes(document));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("game/equip97.eqp")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("game/equip97.txt")));
  Document loaded;
  ASSERT_TRUE(loadEquipmentFile(loaded, dir.file("game"), dir.file("game"), "txt").loaded);
  EXPECT_EQ(namesFileBytes(loaded), namesFileBytes(document));
}

// An export is written in pieces as it is made; a piece that cannot be written stops it, and the old file
// stays whole whichever piece fails.
TEST(FailingDisk, AnExportMadeInPiecesIsWholeOrNotWrittenAtAll) {
  test::TempFolder dir;
  const std::string target = dir.file(kCsvFileName);
  const Document document = makeDocument(3000, 4);
  const std::string whole = csvText(document);
  ASSERT_GT(whole.size(), 3u * 64 * 1024) << "the export must take several pieces";
  std::vector<std::string> pieces;
  writeCsvText(document, [&pieces](std::string_view piece) {
    pieces.emplace_back(piece);
    return pieces.size() < 2;
  });
  EXPECT_EQ(pieces.size(), 2u) << "a piece that could not be written stops the export";

  for (int failingWrite = 1; failingWrite <= 4; ++failingWrite) {
    dir.write(kCsvFileName, "old export\r\n");
    int writes = 0;
    io::setIoFaultHook([&](IoStep step, const std::string&) -> std::optional<std::string> {
      if (step == IoStep::Write && ++writes == failingWrite) return std::string(kInjected);
      return std::nullopt;
    });
    Status exported = exportCsv(document, target);
    io::setIoFaultHook(nullptr);
    ASSERT_FALSE(exported) << "write " << failingWrite;
    EXPECT_NE(exported.error().find(target), std::string::npos) << exported.error();
    EXPECT_EQ(writes, failingWrite) << "nothing is written after the failed piece";
    EXPECT_EQ(dir.read(kCsvFileName), "old export\r\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{kCsvFileName});
  }
  ASSERT_TRUE(exportCsv(document, target));
  EXPECT_EQ(dir.read(kCsvFileName), whole);
}

// Both files of a pair are complete on disk before the first of them replaces its target.
TEST(FailingDisk, BothTemporariesOfAPairAreCompleteBeforeEitherReplacesItsTarget) {
  test::TempFolder dir;
  Document document = makeDocument(40, 3);
  const std::string wantEqp = eqpFileBytes(document);
  const std::string wantNames = namesFileBytes(document);

  std::vector<std::string> tempContents;
  bool sawRename = false;
  io::setIoFaultHook([&](IoStep step, const std::string& path) -> std::optional<std::string> {
    const bool ofATarget = path == dir.file("EQUIP97.EQP") || path == dir.file("EQUIP97.TXT");
    if (step == IoStep::Rename && ofATarget && !sawRename) {
      sawRename = true;
      for (const std::string& name : dir.names())
        if (name.find(io::kTempMarker) != std::string::npos) tempContents.push_back(dir.read(name));
    }
    const bool writes = step == IoStep::Create || step == IoStep::Write || step == IoStep::Flush;
    EXPECT_TRUE(!writes || !sawRename) << "a file was still being written after a rename";
    return std::nullopt;
  });
  Status saved = saveEquipmentFile(document, dir.path(), dir.path(), "txt");
  io::setIoFaultHook(nullptr);
  ASSERT_TRUE(saved) << saved.error();
  ASSERT_TRUE(sawRename);
  std::sort(tempContents.begin(), tempContents.end());
  std::vector<std::string> want = {wantEqp, wantNames};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(tempContents, want);
  EXPECT_FALSE(document.changed());
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"EQUIP97.EQP", "EQUIP97.TXT"}));
}

// Saving over a pair stored in lower case, with the second rename failing, leaves the old lower-case pair
// and nothing else.
TEST(FailingDisk, AFailedSecondRenameOverACaseVariantPairKeepsTheOldPair) {
  test::TempFolder dir;
  Document old = makeDocument(3, 1);
  dir.write("equip97.eqp", eqpFileBytes(old));
  dir.write("equip97.txt", namesFileBytes(old));
  Document document = makeDocument(9, 2);
  int renames = 0;
  io::setIoFaultHook([&](IoStep step, const std::string&) -> std::optional<std::string> {
    if (step == IoStep::Rename && ++renames == 2) return std::string(kInjected);
    return std::nullopt;
  });
  Status saved = saveEquipmentFile(document, dir.path(), dir.path(), "txt");
  io::setIoFaultHook(nullptr);
  ASSERT_FALSE(saved);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"equip97.eqp", "equip97.txt"}));
  EXPECT_EQ(dir.read("equip97.eqp"), eqpFileBytes(old));
  EXPECT_TRUE(document.changed());
}

}  // namespace
}  // namespace zr4
