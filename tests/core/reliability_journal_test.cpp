// The pair save's journal against what happens to a folder between a stopped save and the next load: a user
// who puts other files in place, a folder moved or copied, journals made by someone else, and lower-case names.
// A save is stopped at step k by a hook that throws out of the I/O seam: nothing of the save runs after that
// step, as after a kill, and it works the same under Windows.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "equipment_builder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "io/safe_write.h"
#include "model/document.h"
#include "model/equipment_file.h"
#include "run_cli.h"
#include "temp_folder.h"
#include "util/text.h"

namespace fs = std::filesystem;

namespace zr4 {
namespace {

struct Stopped {};

// Runs `body`, stopping it dead just before its stopAt-th file-system step. Returns the steps it got through.
int stopAt(int step, const std::function<void()>& body) {
  int steps = 0;
  io::setIoFaultHook([&](io::IoStep, const std::string&) -> std::optional<std::string> {
    if (++steps == step) throw Stopped{};
    return std::nullopt;
  });
  try {
    body();
  } catch (const Stopped&) {
    --steps;
  }
  io::setIoFaultHook(nullptr);
  return steps;
}

const Document& oldDocument() {
  static const Document d = test::numberedDocument(5, 1);
  return d;
}
const Document& newDocument() {
  static const Document d = test::numberedDocument(9, 2);
  return d;
}

bool isJournalName(const std::string& name) {
  const size_t n = std::string(io::kJournalSuffix).size();
  return name.size() > n && equalsNoCase(name.substr(name.size() - n), io::kJournalSuffix);
}

bool hasJournal(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(io::fsPath(folder))) {
    if (isJournalName(io::pathText(entry.path().filename()))) return true;
  }
  return false;
}
bool hasJournal(const test::TempFolder& dir) { return hasJournal(dir.path()); }

// How a stopped save of the pair is made: by the editor's save, or by a writer that names the files in lower
// case (as the demo generator does).
enum class Saver { Editor, LowerCaseWriter };

std::function<void()> saveNew(const std::string& folder, Saver saver) {
  return [folder, saver] {
    Document document = newDocument();
    if (saver == Saver::Editor) {
      saveEquipmentFile(document, folder, folder, "txt");
    } else {
      io::writeFilesSafely({{io::joinPath(folder, "equip97.eqp"), eqpFileBytes(document)},
                            {io::joinPath(folder, "equip97.txt"), namesFileBytes(document)}});
    }
  };
}

int stepsOfSave(Saver saver) {
  test::TempFolder probe;
  probe.write("equip97.eqp", eqpFileBytes(oldDocument()));
  probe.write("equip97.txt", namesFileBytes(oldDocument()));
  return stopAt(0, saveNew(probe.path(), saver));
}

// Loads the folder and checks that it gives the old or the new pair whole, says which when a journal was
// left, and leaves only the pair.
void expectWholePair(const std::string& folder, bool journalWasLeft, size_t filesInFolder = 2) {
  Document loaded;
  LoadResult load = loadEquipmentFile(loaded, folder, folder, "txt");
  ASSERT_TRUE(load.loaded) << (load.messages.empty() ? "" : load.messages.back());
  const bool isNew = eqpFileBytes(loaded) == eqpFileBytes(newDocument());
  const Document& want = isNew ? newDocument() : oldDocument();
  EXPECT_EQ(eqpFileBytes(loaded), eqpFileBytes(want));
  EXPECT_EQ(namesFileBytes(loaded), namesFileBytes(want)) << "the names do not belong to the records";
  if (journalWasLeft) {
    const char* said = isNew ? "It has now been finished" : "It has been undone";
    EXPECT_TRUE(load.messages.size() == 1 && load.messages.front().find(said) != std::string::npos)
        << ::testing::PrintToString(load.messages);
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(io::fsPath(folder))) left.push_back(io::pathText(entry.path().filename()));
  EXPECT_EQ(left.size(), filesInFolder) << ::testing::PrintToString(left);
}

class StoppedSave : public ::testing::TestWithParam<Saver> {};

// A stopped save is finished or undone by the next load, whatever letter case the files were written in.
TEST_P(StoppedSave, TheNextLoadFinishesOrUndoesIt) {
  const int total = stepsOfSave(GetParam());
  ASSERT_GT(total, 5);
  for (int step = 1; step <= total; ++step) {
    SCOPED_TRACE("stopped before step " + std::to_string(step));
    test::TempFolder dir;
    dir.write("equip97.eqp", eqpFileBytes(oldDocument()));
    dir.write("equip97.txt", namesFileBytes(oldDocument()));
    stopAt(step, saveNew(dir.path(), GetParam()));
    expectWholePair(dir.path(), hasJournal(dir));
  }
}

// The folder is moved, or copied elsewhere, before the next load: the save is still finished or undone there.
TEST_P(StoppedSave, AMovedOrCopiedFolderStillRecovers) {
  const int total = stepsOfSave(GetParam());
  int journals = 0;
  for (int step = 1; step <= total; ++step) {
    SCOPED_TRACE("stopped before step " + std::to_string(step));
    test::TempFolder root;
    const std::string original = root.file("before");
    fs::create_directory(original);
    root.write("before/equip97.eqp", eqpFileBytes(oldDocument()));
    root.write("before/equip97.txt", namesFileBytes(oldDocument()));
    stopAt(step, saveNew(original, GetParam()));
    const bool journal = hasJournal(original);
    journals += journal ? 1 : 0;
    fs::copy(original, root.file("copy"), fs::copy_options::recursive);
    fs::rename(original, root.file("moved"));
    for (const char* where : {"copy", "moved"}) {
      SCOPED_TRACE(where);
      expectWholePair(root.file(where), journal);
    }
  }
  EXPECT_GT(journals, 0);
}

INSTANTIATE_TEST_SUITE_P(Savers, StoppedSave, ::testing::Values(Saver::Editor, Saver::LowerCaseWriter));

// What a user does to the folder after a save was stopped, before anything loads it again.
struct UserChange {
  const char* name;
  std::function<void(const test::TempFolder&)> apply;
};

std::vector<UserChange> userChanges() {
  const std::string userEqp = eqpFileBytes(test::numberedDocument(7, 3));
  const std::string userNames = namesFileBytes(test::numberedDocument(7, 3));
  auto removePair = [](const test::TempFolder& dir) {
    for (const std::string& name : dir.names()) {
      if (equalsNoCase(name, "equip97.eqp") || equalsNoCase(name, "equip97.txt")) fs::remove(dir.file(name));
    }
  };
  return {
      {"a restored pair under the same names",
       [=](const test::TempFolder& dir) {
         for (const std::string& name : dir.names()) {
           if (equalsNoCase(name, "equip97.eqp")) {
             fs::remove(dir.file(name));
             dir.write(name, userEqp);
           } else if (equalsNoCase(name, "equip97.txt")) {
             fs::remove(dir.file(name));
             dir.write(name, userNames);
           }
         }
       }},
      {"an unpacked pair in upper case",
       [=](const test::TempFolder& dir) {
         removePair(dir);
         dir.write("EQUIP97.EQP", userEqp);
         dir.write("EQUIP97.TXT", userNames);
       }},
      {"an unpacked pair in lower case",
       [=](const test::TempFolder& dir) {
         removePair(dir);
         dir.write("equip97.eqp", userEqp);
         dir.write("equip97.txt", userNames);
       }},
      {"the pair deleted", removePair},
      {"only the names file restored",
       [=](const test::TempFolder& dir) {
         for (const std::string& name : dir.names()) {
           if (equalsNoCase(name, "equip97.txt")) {
             fs::remove(dir.file(name));
             dir.write(name, userNames);
           }
         }
       }},
  };
}

// The pair-named files (any letter case) and their bytes.
std::vector<std::pair<std::string, std::string>> pairFiles(const test::TempFolder& dir) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& name : dir.names()) {
    if (equalsNoCase(name, "equip97.eqp") || equalsNoCase(name, "equip97.txt")) files.emplace_back(name, dir.read(name));
  }
  return files;
}

TEST(StoppedSaveThenUser, TheUsersFilesSurviveByteForByte) {
  const int total = stepsOfSave(Saver::Editor);
  int setAside = 0;
  for (const UserChange& change : userChanges()) {
    for (int step = 1; step <= total; ++step) {
      SCOPED_TRACE(std::string(change.name) + ", save stopped before step " + std::to_string(step));
      test::TempFolder dir;
      dir.write("equip97.eqp", eqpFileBytes(oldDocument()));
      dir.write("equip97.txt", namesFileBytes(oldDocument()));
      stopAt(step, saveNew(dir.path(), Saver::Editor));
      if (!hasJournal(dir)) continue;
      change.apply(dir);
      const auto before = pairFiles(dir);

      Document loaded;
      LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
      EXPECT_EQ(pairFiles(dir), before) << ::testing::PrintToString(load.messages);
      for (const std::string& message : load.messages) {
        EXPECT_EQ(message.find("It has now been finished"), std::string::npos) << message;
      }
      if (before.size() == 2) {
        EXPECT_TRUE(load.loaded) << ::testing::PrintToString(load.messages);
      }
      const bool toldNewer = std::any_of(load.messages.begin(), load.messages.end(), [](const std::string& m) {
        return m.find("newer than") != std::string::npos;
      });
      setAside += toldNewer ? 1 : 0;
      // Whatever was set aside for the user stays visible and is not taken for the pair.
      EXPECT_FALSE(hasJournal(dir)) << ::testing::PrintToString(dir.names());
      // A second load finds nothing more to do.
      Document again;
      LoadResult second = loadEquipmentFile(again, dir.path(), dir.path(), "txt");
      EXPECT_EQ(pairFiles(dir), before);
      for (const std::string& message : second.messages) {
        EXPECT_EQ(message.find("interrupted"), std::string::npos) << message;
      }
    }
  }
  EXPECT_GT(setAside, 0) << "no case left the user a choice";
}

// The step at which a save of the pair renames its first new file over EQUIP97.EQP: everything is written
// and the commit is recorded before it.
int firstRenameStep() {
  int found = 0;
  test::TempFolder probe;
  probe.write("EQUIP97.EQP", eqpFileBytes(oldDocument()));
  probe.write("EQUIP97.TXT", namesFileBytes(oldDocument()));
  int steps = 0;
  io::setIoFaultHook([&](io::IoStep step, const std::string& path) -> std::optional<std::string> {
    ++steps;
    if (step == io::IoStep::Rename && fs::path(path).filename() == "EQUIP97.EQP" && found == 0) found = steps;
    return std::nullopt;
  });
  saveNew(probe.path(), Saver::Editor)();
  io::setIoFaultHook(nullptr);
  return found;
}

// A folder holding the old pair and a save of the new one stopped just before its first rename.
void stopBeforeFirstRename(const std::string& folder) {
  const int step = firstRenameStep();
  ASSERT_GT(step, 0);
  fs::create_directories(io::fsPath(folder));
  ASSERT_TRUE(io::writeFileSafely(io::joinPath(folder, "EQUIP97.EQP"), eqpFileBytes(oldDocument())));
  ASSERT_TRUE(io::writeFileSafely(io::joinPath(folder, "EQUIP97.TXT"), namesFileBytes(oldDocument())));
  stopAt(step, saveNew(folder, Saver::Editor));
  ASSERT_TRUE(hasJournal(folder));
}

// A load that finds the user's newer files names them and the files it kept.
TEST(StoppedSaveThenUser, TheLoadSaysWhichFilesAreNewerAndWhatWasKept) {
  test::TempFolder dir;
  stopBeforeFirstRename(dir.path());
  fs::remove(dir.file("EQUIP97.EQP"));
  dir.write("EQUIP97.EQP", "the user's own\r\n");

  Document loaded;
  LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
  ASSERT_FALSE(load.messages.empty());
  const std::string& said = load.messages.front();
  EXPECT_NE(said.find(dir.file("EQUIP97.EQP") + " is newer than that save"), std::string::npos) << said;
  EXPECT_EQ(dir.read("EQUIP97.EQP"), "the user's own\r\n");
  // The save's new files and its journal are kept under visible names, which the message gives.
  int kept = 0;
  for (const std::string& name : dir.names()) {
    if (name == "EQUIP97.EQP" || name == "EQUIP97.TXT") continue;
    EXPECT_NE(name.front(), '.') << name;
    EXPECT_NE(said.find(name), std::string::npos) << name << " is not named in: " << said;
    if (dir.read(name) == eqpFileBytes(newDocument()) || dir.read(name) == namesFileBytes(newDocument())) ++kept;
  }
  EXPECT_EQ(kept, 2) << ::testing::PrintToString(dir.names());
}

// The journal of a save stopped before its first rename, in a scratch folder beside `dir`'s.
std::string realJournal(const test::TempFolder& dir) {
  const std::string scratch = dir.file("scratch");
  stopBeforeFirstRename(scratch);
  for (const auto& entry : fs::directory_iterator(io::fsPath(scratch))) {
    if (isJournalName(io::pathText(entry.path().filename()))) {
      Result<std::string> text = io::readFile(io::pathText(entry.path()));
      // The scratch folder goes with `dir` in any case; under Wine a file of the stopped save can still be
      // pending deletion here, so its removal now may fail.
      std::error_code ignored;
      fs::remove_all(io::fsPath(scratch), ignored);
      return text ? *text : std::string();
    }
  }
  return {};
}

// Every length-prefixed field holding exactly `name` holds `replacement` instead.
std::string withNameReplaced(std::string journal, const std::string& name, const std::string& replacement) {
  const std::string from = std::to_string(name.size()) + ":" + name + "\n";
  const std::string to = std::to_string(replacement.size()) + ":" + replacement + "\n";
  size_t replaced = 0;
  for (size_t at = 0; (at = journal.find(from, at)) != std::string::npos; at += to.size(), ++replaced) {
    journal.replace(at, from.size(), to);
  }
  EXPECT_GT(replaced, 0u) << "the journal names no " << name;
  return journal;
}

// A save of the equipment file with one names file, stopped between its renames, is left for a load of that
// pair when the folder is loaded with another names file; that load then finishes it.
TEST(StoppedSave, ALoadWithAnotherNamesFileLeavesItForItsOwnPair) {
  test::TempFolder dir;
  dir.write("EQUIP97.EQP", eqpFileBytes(oldDocument()));
  dir.write("EQUIP97.TXT", namesFileBytes(oldDocument()));
  dir.write("EQUIP97.DEU", namesFileBytes(oldDocument()));
  stopAt(firstRenameStep() + 1, saveNew(dir.path(), Saver::Editor));
  ASSERT_TRUE(hasJournal(dir));
  ASSERT_EQ(dir.read("EQUIP97.EQP"), eqpFileBytes(newDocument())) << "not stopped between the renames";

  Document other;
  LoadResult otherLoad = loadEquipmentFile(other, dir.path(), dir.path(), "deu");
  ASSERT_FALSE(otherLoad.messages.empty());
  EXPECT_NE(otherLoad.messages.front().find("load those files to finish or undo it"), std::string::npos)
      << otherLoad.messages.front();
  EXPECT_TRUE(hasJournal(dir));
  expectWholePair(dir.path(), true, 3);
}

// Journals nobody here wrote, or that point outside the folder: nothing but the pair's own files is touched,
// no link is made, and the load says that it set the journal aside.
TEST(CraftedJournal, NothingOutsideThePairIsTouched) {
  struct Crafted {
    const char* name;
    std::function<std::string(const test::TempFolder& dir, const std::string& outside)> journal;
  };
  const std::string header2 = "zr4 save journal 2\ncommit\n";
  auto field = [](const std::string& s) { return std::to_string(s.size()) + ":" + s + "\n"; };
  const std::vector<Crafted> crafted = {
      {"absolute paths to outside files",
       [&](const test::TempFolder& dir, const std::string& outside) {
         return "zr4 save journal 1\ncommit\nfile\n" + field(dir.file("EQUIP97.EQP")) + field(outside + "/victim.txt") +
                field(dir.file(".EQUIP97.EQP.zr4tmp1")) + field("") + "end\n";
       }},
      {"a parent folder's name in a real journal",
       [&](const test::TempFolder& dir, const std::string&) {
         return withNameReplaced(realJournal(dir), "EQUIP97.TXT", "../outside/victim.txt");
       }},
      {"an absolute path in a real journal",
       [&](const test::TempFolder& dir, const std::string& outside) {
         return withNameReplaced(realJournal(dir), "EQUIP97.TXT", outside + "/victim.txt");
       }},
      {"binary", [](const test::TempFolder&, const std::string&) { return std::string("\x7f\x00\xff\x01journal", 11); }},
      {"truncated", [&](const test::TempFolder&, const std::string&) { return header2 + "file\n11:EQUIP"; }},
      {"huge", [&](const test::TempFolder&, const std::string&) { return header2 + std::string(3 << 20, 'x'); }},
  };
  for (const Crafted& c : crafted) {
    SCOPED_TRACE(c.name);
    test::TempFolder root;
    const std::string outside = root.file("outside");
    root.write("outside/victim.txt", "victim\r\n");
    root.write("pair/EQUIP97.EQP", eqpFileBytes(oldDocument()));
    root.write("pair/EQUIP97.TXT", namesFileBytes(oldDocument()));
    root.write("pair/.EQUIP97.EQP.zr4tmp1", eqpFileBytes(newDocument()));
    root.write("pair/.EQUIP97.EQP.zr4journal", c.journal(root, outside));
    const std::string pair = root.file("pair");

    Document loaded;
    LoadResult load = loadEquipmentFile(loaded, pair, pair, "txt");
    ASSERT_TRUE(load.loaded) << ::testing::PrintToString(load.messages);
    EXPECT_EQ(eqpFileBytes(loaded), eqpFileBytes(oldDocument()));
    EXPECT_EQ(root.read("outside/victim.txt"), "victim\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root.file("outside/victim.txt"))));
    for (const auto& entry : fs::directory_iterator(pair)) EXPECT_FALSE(fs::is_symlink(entry.symlink_status()));
    ASSERT_EQ(load.messages.size(), 1u) << ::testing::PrintToString(load.messages);
    EXPECT_NE(load.messages.front().find("set aside"), std::string::npos) << load.messages.front();
    EXPECT_FALSE(hasJournal(pair));
  }
}

// A real journal of a stopped save whose temporaries were swapped for links to other files with the very
// same bytes: links are never taken for the save's files.
TEST(CraftedJournal, LinkedTemporariesAreNeverFollowed) {
  if (test::kOnWindows) GTEST_SKIP() << "symbolic links need administrator rights on Windows";
  const int total = stepsOfSave(Saver::Editor);
  int linked = 0;
  for (int step = 1; step <= total; ++step) {
    SCOPED_TRACE("stopped before step " + std::to_string(step));
    test::TempFolder root;
    root.write("pair/EQUIP97.EQP", eqpFileBytes(oldDocument()));
    root.write("pair/EQUIP97.TXT", namesFileBytes(oldDocument()));
    const std::string pair = root.file("pair");
    stopAt(step, saveNew(pair, Saver::Editor));
    bool journal = false;
    std::vector<std::string> outsideFiles;
    for (const auto& entry : fs::directory_iterator(pair)) {
      const std::string name = entry.path().filename().string();
      journal = journal || name.ends_with(io::kJournalSuffix);
      if (name.find(io::kTempMarker) == std::string::npos || name.ends_with(io::kJournalSuffix)) continue;
      const std::string target = root.write("outside/" + name, root.read("pair/" + name));
      fs::remove(entry.path());
      fs::create_symlink(target, entry.path());
      outsideFiles.push_back(name);
    }
    if (!journal || outsideFiles.empty()) continue;
    ++linked;
    Document loaded;
    LoadResult load = loadEquipmentFile(loaded, pair, pair, "txt");
    for (const char* name : {"EQUIP97.EQP", "EQUIP97.TXT"}) {
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(root.file("pair/" + std::string(name))))) << name;
    }
    for (const std::string& name : outsideFiles) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root.file("outside/" + name)))) << name;
    }
    EXPECT_FALSE(load.messages.empty()) << "the journal was dropped without a word";
  }
  EXPECT_GT(linked, 0);
}

// Another program (one that takes no lock) changes the save's files between its steps: the save fails, says
// so, and the files on disk are the old pair or what the other program left, never a mix made by the save.
TEST(SaveUnderInterference, ChangedOrMissingFilesMakeTheSaveFail) {
  struct Interference {
    const char* name;
    std::function<void(const test::TempFolder&)> act;
    bool userNames;  // the other program put its own names file in place
  };
  const std::vector<Interference> cases = {
      {"its temporaries removed",
       [](const test::TempFolder& dir) {
         for (const std::string& name : dir.names())
           if (name.find(io::kTempMarker) != std::string::npos) fs::remove(dir.file(name));
       },
       false},
      {"a temporary rewritten",
       [](const test::TempFolder& dir) {
         for (const std::string& name : dir.names())
           if (name.starts_with(".EQUIP97.TXT") && name.find(io::kTempMarker) != std::string::npos) {
             fs::remove(dir.file(name));
             dir.write(name, "other bytes\r\n");
           }
       },
       false},
      {"the names file replaced",
       [](const test::TempFolder& dir) {
         fs::remove(dir.file("EQUIP97.TXT"));
         dir.write("EQUIP97.TXT", "the other program's\r\n");
       },
       true},
  };
  for (const Interference& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder dir;
    dir.write("EQUIP97.EQP", eqpFileBytes(oldDocument()));
    dir.write("EQUIP97.TXT", namesFileBytes(oldDocument()));
    bool acted = false;
    io::setIoFaultHook([&](io::IoStep step, const std::string& path) -> std::optional<std::string> {
      if (!acted && step == io::IoStep::Rename && fs::path(path).filename() == "EQUIP97.EQP") {
        acted = true;
        c.act(dir);
      }
      return std::nullopt;
    });
    Document document = newDocument();
    Status saved = saveEquipmentFile(document, dir.path(), dir.path(), "txt");
    io::setIoFaultHook(nullptr);
    ASSERT_TRUE(acted);
    ASSERT_FALSE(saved) << "the save said it saved";
    EXPECT_NE(saved.error().find("changed"), std::string::npos) << saved.error();
    EXPECT_TRUE(document.changed());
    EXPECT_EQ(dir.read("EQUIP97.EQP"), eqpFileBytes(oldDocument()));
    EXPECT_EQ(dir.read("EQUIP97.TXT"), c.userNames ? "the other program's\r\n" : namesFileBytes(oldDocument()));
    EXPECT_FALSE(hasJournal(dir));
  }
}

// Two pairs whose names differ only in letter case: neither is loaded or replaced, and both are named.
TEST(CaseTwins, APairTwiceInOneFolderIsRefused) {
  if (test::kOnWindows) GTEST_SKIP() << "a Windows folder cannot hold two names that differ only in letter case";
  for (const char* twin : {"equip97.eqp", "Equip97.txt"}) {
    SCOPED_TRACE(twin);
    test::TempFolder dir;
    dir.write("EQUIP97.EQP", eqpFileBytes(oldDocument()));
    dir.write("EQUIP97.TXT", namesFileBytes(oldDocument()));
    dir.write(twin, std::string(twin).ends_with("eqp") ? eqpFileBytes(newDocument()) : namesFileBytes(newDocument()));
    const std::string upper = equalsNoCase(twin, "equip97.eqp") ? "EQUIP97.EQP" : "EQUIP97.TXT";
    Document loaded;
    LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
    EXPECT_FALSE(load.loaded);
    ASSERT_EQ(load.messages.size(), 1u);
    for (const std::string& name : {upper, std::string(twin)}) {
      EXPECT_NE(load.messages.front().find(dir.file(name)), std::string::npos) << load.messages.front();
    }
    Document document = newDocument();
    Status saved = saveEquipmentFile(document, dir.path(), dir.path(), "txt");
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find(dir.file(twin)), std::string::npos) << saved.error();
    EXPECT_EQ(dir.names().size(), 3u);
    EXPECT_EQ(dir.read("EQUIP97.EQP"), eqpFileBytes(oldDocument()));
  }
}

// A save replaces an existing pair under the names it has; a new pair gets the upper-case names.
TEST(PairNames, ASaveKeepsTheExistingNames) {
  struct Case {
    std::vector<std::string> existing;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {{"equip97.eqp", "equip97.txt"}, {"equip97.eqp", "equip97.txt"}},
      {{"Equip97.eqp", "EQUIP97.TXT"}, {"EQUIP97.TXT", "Equip97.eqp"}},
      {{"equip97.eqp"}, {"EQUIP97.TXT", "equip97.eqp"}},
      {{}, {"EQUIP97.EQP", "EQUIP97.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.existing));
    test::TempFolder dir;
    for (const std::string& name : c.existing) dir.write(name, "old\r\n");
    Document document = newDocument();
    ASSERT_TRUE(saveEquipmentFile(document, dir.path(), dir.path(), "txt"));
    EXPECT_EQ(dir.names(), c.after);
    Document loaded;
    ASSERT_TRUE(loadEquipmentFile(loaded, dir.path(), dir.path(), "txt").loaded);
    EXPECT_EQ(namesFileBytes(loaded), namesFileBytes(newDocument()));
  }
}

// A save stopped in a folder that held no pair, undone by the next load, says that there was none.
TEST(StoppedSave, UndoneWithoutAnEarlierPairSaysSo) {
  const int total = stepsOfSave(Saver::Editor);
  int undone = 0;
  for (int step = 1; step <= total; ++step) {
    test::TempFolder dir;
    stopAt(step, saveNew(dir.path(), Saver::Editor));
    if (!hasJournal(dir)) continue;
    Document loaded;
    LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
    ASSERT_FALSE(load.messages.empty());
    if (load.loaded) continue;  // finished: the new pair is loaded
    ++undone;
    EXPECT_NE(load.messages.front().find("It has been undone: there was no pair before that save"),
              std::string::npos)
        << load.messages.front();
    EXPECT_TRUE(dir.names().empty()) << ::testing::PrintToString(dir.names());
  }
  EXPECT_GT(undone, 0);
}

// What killed writes of other files left behind (hidden temporaries, a lock file) goes with the next write
// into the folder; what a running write holds, what is not this program's, and everything while a save
// journal waits for its load, stays.
TEST(Leftovers, AWriteIntoTheFolderRemovesStaleTemporariesOfOtherFiles) {
  for (bool journalWaits : {false, true}) {
    SCOPED_TRACE(journalWaits ? "with a journal waiting" : "without a journal");
    test::TempFolder dir;
    dir.write("units.csv", "kept\r\n");
    dir.write(".units.csv.zr4tmp123-abc", "stale");
    dir.write(".UNITS.CSV.zr4lock", "");
    dir.write(".report.txt.zr4tmp9-def", "being written");
    dir.write("other.zr4tmp1", "not hidden, not ours");
    if (journalWaits) dir.write(".EQUIP97.EQP.zr4journal", "zr4 save journal 2\n");
    const io::SaveLock running = io::lockForSave(dir.file("report.txt"), false);
    ASSERT_FALSE(running.busy());

    ASSERT_TRUE(io::writeFileSafely(dir.file("zr4_equipment.ini"), "settings\r\n"));
    std::vector<std::string> want = {".REPORT.TXT.zr4lock", ".report.txt.zr4tmp9-def", "other.zr4tmp1", "units.csv",
                                     "zr4_equipment.ini"};
    if (journalWaits) {
      want.insert(want.end(), {".EQUIP97.EQP.zr4journal", ".UNITS.CSV.zr4lock", ".units.csv.zr4tmp123-abc"});
    }
    std::sort(want.begin(), want.end());
    EXPECT_EQ(dir.names(), want);
  }
}

#ifndef _WIN32
// A group-writable pair of another user, saved by a member of the group: the owner cannot be kept by a user
// who is not root, and the save says that the files now belong to the saving user.
TEST(SaveOwner, AnOwnerThatCouldNotBeKeptIsReported) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs files owned by another user";
  test::TempFolder dir;
  dir.write("EQUIP97.EQP", eqpFileBytes(oldDocument()));
  dir.write("EQUIP97.TXT", namesFileBytes(oldDocument()));
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  for (const char* name : {"EQUIP97.EQP", "EQUIP97.TXT"}) {
    ASSERT_EQ(::chown(dir.file(name).c_str(), 65533, 65534), 0);
    ASSERT_EQ(::chmod(dir.file(name).c_str(), 0664), 0);
  }
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::string said = "cannot become another user";
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
      std::vector<std::string> notes;
      Document document = newDocument();
      Status saved = saveEquipmentFile(document, dir.path(), dir.path(), "txt", &notes);
      said = !saved ? saved.error() : notes.empty() ? "no note" : notes.front();
    }
    if (::write(fds[1], said.data(), said.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string said;
  char buffer[1024];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_NE(said.find(dir.file("EQUIP97.EQP") + " now belongs to you"), std::string::npos) << said;
  EXPECT_EQ(dir.read("EQUIP97.EQP"), eqpFileBytes(newDocument()));
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("EQUIP97.EQP").c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 0777, 0664u);
}
#endif

// Records past the count the file announces are not dropped without a word.
TEST(LoadMessages, RecordsPastTheAnnouncedCountAreReported) {
  test::TempFolder dir;
  dir.write("equip97.eqp", test::eqpBytes(2, {test::unitRecord(0), test::unitRecord(1), test::unitRecord(2),
                                              test::unitRecord(3)}));
  dir.write("equip97.txt", test::namesBytes({"Not Used", "One"}));
  Document loaded;
  LoadResult load = loadEquipmentFile(loaded, dir.path(), dir.path(), "txt");
  ASSERT_TRUE(load.loaded);
  EXPECT_EQ(load.messages, std::vector<std::string>{"The equipment file " + dir.file("equip97.eqp") +
                                                    " holds 2 unit records after the 2 units its count announces: "
                                                    "they are not used and will be left out when the file is saved."});
}

}  // namespace
}  // namespace zr4
