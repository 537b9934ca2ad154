// Saves of the pair stopped dead at every file-system step in turn: a child process saves and ends itself
// inside the I/O seam at step k, as a kill or a power cut would stop it. The next load must give the old
// pair whole or the new pair whole (records and names), say so when it had to finish or undo the save, and
// leave no hidden file behind.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/file_io.h"
#include "io/safe_write.h"
#include "equipment_builder.h"
#include "model/document.h"
#include "model/document_edit.h"
#include "model/equipment_file.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

// Runs `body` in a child that ends itself (without any clean-up) just before its stopAt-th file-system step.
// Returns the number of steps the child got through (all of them when it was not stopped).
int runStoppedAt(int stopAt, const std::function<void()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    int steps = 0;
    io::setIoFaultHook([&](io::IoStep, const std::string&) -> std::optional<std::string> {
      if (++steps == stopAt) {
        int done = steps - 1;
        if (::write(fds[1], &done, sizeof done) < 0) ::_exit(3);
        ::_exit(0);
      }
      return std::nullopt;
    });
    body();
    if (::write(fds[1], &steps, sizeof steps) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(fds[1]);
  int steps = -1;
  if (::read(fds[0], &steps, sizeof steps) != sizeof steps) steps = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? steps : -1;
}

struct Spelling {
  const char* eqp;
  const char* names;
};

const Spelling kSpellings[] = {
    {"EQUIP97.EQP", "EQUIP97.TXT"},  // as this program writes them
    {"equip97.eqp", "equip97.txt"},  // as another tool wrote them: the save keeps their names
    {"EQUIP97.EQP", "equip97.txt"},
};

class KilledPairSave : public ::testing::TestWithParam<Spelling> {
 protected:
  const Document oldDocument = test::numberedDocument(5, 1);
  const Document newDocument = test::numberedDocument(9, 2);

  void writeOldPair(const test::TempFolder& dir) const {
    dir.write(GetParam().eqp, eqpFileBytes(oldDocument));
    dir.write(GetParam().names, namesFileBytes(oldDocument));
  }
  std::function<void()> save(const test::TempFolder& dir) const {
    return [this, &dir] {
      Document document = newDocument;
      saveEquipmentFile(document, dir.path(), dir.path(), "txt");
    };
  }

  // The folder loads as one whole pair and holds nothing else; returns whether it was the new pair.
  bool expectOnePairLoads(const test::TempFolder& dir, bool journalWasLeft) const {
    Document loaded;
    LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
    EXPECT_TRUE(load.loaded) << (load.messages.empty() ? "" : load.messages.front());
    const bool isNew = eqpFileBytes(loaded) == eqpFileBytes(newDocument);
    const Document& want = isNew ? newDocument : oldDocument;
    EXPECT_EQ(eqpFileBytes(loaded), eqpFileBytes(want)) << "the records are neither the old nor the new ones";
    EXPECT_EQ(namesFileBytes(loaded), namesFileBytes(want)) << "the names do not belong to the records";
    if (journalWasLeft) {
      EXPECT_EQ(load.messages.size(), 1u);
      const char* said = isNew ? "It has now been finished" : "It has been undone";
      EXPECT_TRUE(!load.messages.empty() && load.messages.front().find(said) != std::string::npos)
          << (load.messages.empty() ? "nothing said" : load.messages.front());
    }
    std::vector<std::string> names = dir.names();
    EXPECT_EQ(names.size(), 2u) << "a leftover or a second copy stays: " << ::testing::PrintToString(names);
    return isNew;
  }
};

bool hasJournal(const test::TempFolder& dir) {
  const std::vector<std::string> names = dir.names();
  return std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(io::kJournalSuffix); });
}

TEST_P(KilledPairSave, TheNextLoadGivesTheOldOrTheNewPairWhole) {
  int total = 0;
  {
    test::TempFolder probe;
    writeOldPair(probe);
    total = runStoppedAt(0, save(probe));
    ASSERT_GT(total, 5);
  }
  bool sawOld = false;
  bool sawNew = false;
  for (int stopAt = 1; stopAt <= total + 1; ++stopAt) {
    SCOPED_TRACE("stopped before step " + std::to_string(stopAt) + " of " + std::to_string(total));
    test::TempFolder dir;
    writeOldPair(dir);
    ASSERT_EQ(runStoppedAt(stopAt, save(dir)), std::min(stopAt - 1, total));
    const bool isNew = expectOnePairLoads(dir, hasJournal(dir));
    (isNew ? sawNew : sawOld) = true;

    // The next save works as usual and leaves exactly the pair, under the names it had.
    Document again = newDocument;
    ASSERT_TRUE(saveEquipmentFile(again, dir.path(), dir.path(), "txt"));
    std::vector<std::string> want{GetParam().eqp, GetParam().names};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(dir.names(), want);
  }
  EXPECT_TRUE(sawOld && sawNew);
}

// The load that finishes or undoes an interrupted save can itself be stopped at any step; the load after it
// still gives one whole pair. Run for the spelling whose save has the most steps to undo.
class KilledRecovery : public KilledPairSave {};

TEST_P(KilledRecovery, AStoppedRecoveryIsTakenUpByTheNextLoad) {
  int total = 0;
  {
    test::TempFolder probe;
    writeOldPair(probe);
    total = runStoppedAt(0, save(probe));
  }
  auto load = [](const test::TempFolder& dir) {
    return [&dir] {
      Document d;
      loadEquipmentFile(d, dir.path(), dir.path(), "txt");
    };
  };
  int recoveries = 0;
  for (int stopAt = 1; stopAt <= total; ++stopAt) {
    int recoverySteps = 0;
    {
      test::TempFolder dir;
      writeOldPair(dir);
      runStoppedAt(stopAt, save(dir));
      if (!hasJournal(dir)) continue;
      recoverySteps = runStoppedAt(0, load(dir));
    }
    for (int stopRecoveryAt = 1; stopRecoveryAt <= recoverySteps; ++stopRecoveryAt) {
      SCOPED_TRACE("save stopped before step " + std::to_string(stopAt) + ", its recovery before step " +
                   std::to_string(stopRecoveryAt));
      test::TempFolder dir;
      writeOldPair(dir);
      runStoppedAt(stopAt, save(dir));
      ASSERT_EQ(runStoppedAt(stopRecoveryAt, load(dir)), stopRecoveryAt - 1);
      expectOnePairLoads(dir, false);
      ++recoveries;
    }
  }
  EXPECT_GT(recoveries, 0);
}

// Hidden files that interrupted saves left without a journal (a save stopped before its first change) go
// with the next load, which then has nothing to say; files of other names stay.
TEST(InterruptedSave, LeftoverTemporariesGoWithTheNextLoad) {
  test::TempFolder dir;
  Document old = test::numberedDocument(3, 1);
  dir.write("EQUIP97.EQP", eqpFileBytes(old));
  dir.write("EQUIP97.TXT", namesFileBytes(old));
  dir.write(".EQUIP97.EQP.zr4tmp123", "half");
  dir.write(".equip97.txt.zr4tmp9-abc", "half");
  dir.write("..EQUIP97.EQP.zr4journal.zr4tmp5", "half");
  dir.write(".other.zr4tmp1", "not ours");
  Document loaded;
  LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
  ASSERT_TRUE(load.loaded);
  EXPECT_TRUE(load.messages.empty()) << load.messages.front();
  EXPECT_EQ(dir.names(), (std::vector<std::string>{".other.zr4tmp1", "EQUIP97.EQP", "EQUIP97.TXT"}));
}

// An interrupted save that cannot be finished (the folder became read-only) is no pair to load: the load
// refuses with the reason instead of reading a mix, and a later load where it can be finished loads the new
// pair.
TEST(InterruptedSave, ALoadThatCannotFinishItRefusesAndSaysWhy) {
  test::TempFolder dir;
  const Document oldDocument = test::numberedDocument(5, 1);
  const Document newDocument = test::numberedDocument(9, 2);
  dir.write("equip97.eqp", eqpFileBytes(oldDocument));
  dir.write("equip97.txt", namesFileBytes(oldDocument));
  std::vector<std::pair<io::IoStep, std::string>> steps;
  {
    test::TempFolder probe;
    probe.write("equip97.eqp", eqpFileBytes(oldDocument));
    probe.write("equip97.txt", namesFileBytes(oldDocument));
    io::setIoFaultHook([&](io::IoStep step, const std::string& path) -> std::optional<std::string> {
      steps.emplace_back(step, std::filesystem::path(path).filename().string());
      return std::nullopt;
    });
    Document document = newDocument;
    ASSERT_TRUE(saveEquipmentFile(document, probe.path(), probe.path(), "txt"));
    io::setIoFaultHook(nullptr);
  }
  // Stopped right after the new equip97.eqp took its place, before equip97.txt did.
  auto firstRename =
      std::find(steps.begin(), steps.end(), std::make_pair(io::IoStep::Rename, std::string("equip97.eqp")));
  ASSERT_NE(firstRename, steps.end());
  const int stopAt = static_cast<int>(firstRename - steps.begin()) + 2;
  runStoppedAt(stopAt, [&dir, &newDocument] {
    Document document = newDocument;
    saveEquipmentFile(document, dir.path(), dir.path(), "txt");
  });
  ASSERT_TRUE(hasJournal(dir));
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);

  // As a user without root's right to write into a read-only folder.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    Document loaded;
    LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
    std::string said = (load.loaded ? "loaded|" : "refused|") + (load.messages.empty() ? "" : load.messages.front());
    if (::write(fds[1], said.data(), said.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string said;
  char buffer[1024];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  EXPECT_EQ(said, "refused|Unable to read equipment-file: " + dir.file("equip97.eqp") + "\r\nThe last save of " +
                      dir.file("equip97.eqp") + " and " + dir.file("equip97.txt") +
                      " was interrupted, and it could not be finished (Permission denied).");

  Document loaded;
  LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
  ASSERT_TRUE(load.loaded);
  EXPECT_EQ(load.messages,
            std::vector<std::string>{"The last save of " + dir.file("equip97.eqp") + " and " + dir.file("equip97.txt") +
                                     " was interrupted after both files were written. It has now been "
                                     "finished: the saved pair is loaded."});
  EXPECT_EQ(namesFileBytes(loaded), namesFileBytes(newDocument));
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"equip97.eqp", "equip97.txt"}));
}

// A child process that saves and is held inside the seam just before its holdAt-th step until let go.
class HeldSave {
 public:
  HeldSave(int holdAt, const std::function<std::string()>& save) {
    if (::pipe(held_) != 0 || ::pipe(go_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(held_[0]);
      ::close(go_[1]);
      int steps = 0;
      io::setIoFaultHook([&](io::IoStep, const std::string&) -> std::optional<std::string> {
        if (++steps == holdAt) {
          char c = 'h';
          char reply = 0;
          if (::write(held_[1], &c, 1) != 1 || ::read(go_[0], &reply, 1) != 1) ::_exit(3);
        }
        return std::nullopt;
      });
      const std::string outcome = "r" + save();
      if (::write(held_[1], outcome.data(), outcome.size()) < 0) ::_exit(3);
      ::_exit(0);
    }
    ::close(held_[1]);
    ::close(go_[0]);
  }
  ~HeldSave() {
    if (child_ > 0) {
      letGo();
      ::waitpid(child_, nullptr, 0);
    }
    ::close(held_[0]);
  }
  HeldSave(const HeldSave&) = delete;
  HeldSave& operator=(const HeldSave&) = delete;

  // True when the save is held; false when it ended before that step.
  bool held() {
    char c = 0;
    return ::read(held_[0], &c, 1) == 1 && c == 'h';
  }
  // Lets the save go on and returns what it said: "" saved, else its error.
  std::string finish() {
    letGo();
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(held_[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return "the saving process failed";
    return out.substr(out.front() == 'h' ? 2 : 1);
  }

 private:
  void letGo() {
    if (go_[1] < 0) return;
    char c = 'g';
    if (::write(go_[1], &c, 1) < 0) {
    }
    ::close(go_[1]);
    go_[1] = -1;
  }
  int held_[2] = {-1, -1};
  int go_[2] = {-1, -1};
  pid_t child_ = -1;
};

// The first process saves and is held at step k while a second loads the same folder: the load either
// loads one whole pair without touching the save or refuses because the pair is being saved; the save then
// completes and says so, and the pair is the new one whole.
TEST(SaveAndLoad, ALoadDuringAnotherProcesssSaveNeverUndoesIt) {
  const Document oldDocument = test::numberedDocument(5, 1);
  const Document newDocument = test::numberedDocument(9, 2);
  auto save = [&newDocument](const std::string& folder) {
    return [&newDocument, folder]() -> std::string {
      Document document = newDocument;
      Status saved = saveEquipmentFile(document, folder, folder, "txt");
      return saved ? std::string() : saved.error();
    };
  };
  int total = 0;
  {
    test::TempFolder probe;
    probe.write("EQUIP97.EQP", eqpFileBytes(oldDocument));
    probe.write("EQUIP97.TXT", namesFileBytes(oldDocument));
    total = runStoppedAt(0, [&] { save(probe.path())(); });
    ASSERT_GT(total, 5);
  }
  io::setSaveLockWait(std::chrono::milliseconds(30));
  int refused = 0;
  for (int holdAt = 1; holdAt <= total; ++holdAt) {
    SCOPED_TRACE("save held before step " + std::to_string(holdAt) + " of " + std::to_string(total));
    test::TempFolder dir;
    dir.write("EQUIP97.EQP", eqpFileBytes(oldDocument));
    dir.write("EQUIP97.TXT", namesFileBytes(oldDocument));
    HeldSave saving(holdAt, save(dir.path()));
    ASSERT_TRUE(saving.held());

    Document loaded;
    LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
    if (load.loaded) {
      EXPECT_TRUE(load.messages.empty()) << load.messages.front();
      const bool isNew = eqpFileBytes(loaded) == eqpFileBytes(newDocument);
      EXPECT_EQ(namesFileBytes(loaded), namesFileBytes(isNew ? newDocument : oldDocument));
    } else {
      ++refused;
      ASSERT_EQ(load.messages.size(), 1u);
      EXPECT_NE(load.messages.front().find("is being saved by another program; try again"), std::string::npos)
          << load.messages.front();
    }
    EXPECT_EQ(saving.finish(), "") << "the save did not complete";
    Document after;
    LoadResult reload = loadEquipmentFile(after, dir.path(), dir.path(), "txt");
    ASSERT_TRUE(reload.loaded);
    EXPECT_TRUE(reload.messages.empty()) << reload.messages.front();
    EXPECT_EQ(eqpFileBytes(after), eqpFileBytes(newDocument));
    EXPECT_EQ(namesFileBytes(after), namesFileBytes(newDocument));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"EQUIP97.EQP", "EQUIP97.TXT"}));
  }
  EXPECT_GT(refused, total / 2);

  // A load that waits long enough gets the saved pair once the save has finished.
  test::TempFolder dir;
  dir.write("EQUIP97.EQP", eqpFileBytes(oldDocument));
  dir.write("EQUIP97.TXT", namesFileBytes(oldDocument));
  HeldSave saving(total / 2, save(dir.path()));
  ASSERT_TRUE(saving.held());
  io::setSaveLockWait(std::chrono::seconds(20));
  int loadedFds[2];
  ASSERT_EQ(::pipe(loadedFds), 0);
  pid_t loader = ::fork();
  if (loader == 0) {
    Document loaded;
    LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
    int count = load.loaded && load.messages.empty() ? loaded.unitCount() : -1;
    if (::write(loadedFds[1], &count, sizeof count) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(loadedFds[1]);
  ::usleep(200 * 1000);
  EXPECT_EQ(saving.finish(), "");
  int count = 0;
  ASSERT_EQ(::read(loadedFds[0], &count, sizeof count), static_cast<ssize_t>(sizeof count));
  ::close(loadedFds[0]);
  ::waitpid(loader, nullptr, 0);
  EXPECT_EQ(count, newDocument.unitCount());
  io::setSaveLockWait(std::chrono::seconds(3));
}

INSTANTIATE_TEST_SUITE_P(Spellings, KilledPairSave, ::testing::ValuesIn(kSpellings));
INSTANTIATE_TEST_SUITE_P(LowerCasePair, KilledRecovery, ::testing::Values(kSpellings[1]));

}  // namespace
}  // namespace zr4

#else

TEST(PosixProcesses, KilledSavesSkippedOnWindows) { GTEST_SKIP() << "these saves are stopped in a forked child process, and Windows has no fork"; }

#endif
