// Saves on a failing disk: every write-side step of each save fails in turn through the I/O seam, and
// the old files must survive whole, the error must name the file and the reason, and nothing temporary
// may stay behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/document_edit.h"
#include "io/file_io.h"
#include "model/csv_export.h"
#include "model/document.h"
#include "model/equipment_file.h"
#include "model/icon_usage.h"
#include "settings/settings_file.h"
#include "sound/sound_files.h"
#include "sound/wav_file.h"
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
      {"settings file",
       {kSettingsFileName},
       [](const std::string& folder) { ASSERT_TRUE(writeSettingsFile(folder, Settings{"a", "b", "c", "d", "e", "txt"})); },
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
    std::string failedPath;
    {
      FaultPlan plan(failAt);
      saved = c.save(dir.path(), document);
      failedPath = plan.failedPath;
    }
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find(kInjected), std::string::npos) << saved.error();
    EXPECT_NE(saved.error().find(failedPath), std::string::npos) << saved.error();
    for (size_t i = 0; i < c.targets.size(); ++i) EXPECT_EQ(dir.read(c.targets[i]), oldBytes[i]) << c.targets[i];
    EXPECT_EQ(dir.names(), oldNames) << "a temporary file was left behind";
    if (c.keepsChangedFlag) {
      EXPECT_TRUE(document.changed());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, FailingDisk, ::testing::Range<size_t>(0, 5));

// Both files of a pair are complete on disk before the first of them replaces its target.
TEST(FailingDisk, BothTemporariesOfAPairAreCompleteBeforeEitherReplacesItsTarget) {
  test::TempFolder dir;
  Document document = makeDocument(40, 3);
  const std::string wantEqp = eqpFileBytes(document);
  const std::string wantNames = namesFileBytes(document);

  std::vector<std::string> tempContents;
  bool sawRename = false;
  io::setIoFaultHook([&](IoStep step, const std::string&) -> std::optional<std::string> {
    if (step == IoStep::Rename && !sawRename) {
      sawRename = true;
      for (const std::string& name : dir.names())
        if (name.find(io::kTempMarker) != std::string::npos) tempContents.push_back(dir.read(name));
    }
    EXPECT_TRUE(step == IoStep::Rename || !sawRename) << "a file was still being written after a rename";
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
