// The tool tells the user when a load finished a pair save that a crash had interrupted.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "equipment_builder.h"
#include "io/file_io.h"
#include "model/equipment_file.h"
#include "run_cli.h"
#include "temp_folder.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace zr4 {
namespace {

// The save is stopped in a forked child so that the test process itself survives. The parent then
// runs the built tool on whatever the child left in the folder.
TEST(InterruptedSaveCli, InfoFinishesTheSaveAndSaysSo) {
  test::TempFolder dir;
  // The starting pair holds two units, the dummy and one tank. A later "Units: 3" can therefore
  // only come from the child's save having been finished.
  dir.write("pair/equip97.eqp", test::eqpBytes(2, {test::unitRecord(0), test::unitRecord(1, "tank")}));
  dir.write("pair/equip97.txt", test::namesBytes({"Not Used", "Tank"}));
  const std::string pair = dir.file("pair");
#ifdef _WIN32
  GTEST_SKIP() << "the save is stopped in a forked child process, and Windows has no fork";
#else
  // A child saves three units and dies just after the first new file took its place.
  pid_t child = ::fork();
  // fork gives -1 on failure, 0 in the child and the child's pid in the parent.
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The hook is asked at each I/O step and lets the step go on by returning nullopt. _exit skips
    // destructors and exit handlers, so nothing tidies the half-done save, and status 0 marks that
    // the hook ended the child.
    io::setIoFaultHook([](io::IoStep step, const std::string& path) -> std::optional<std::string> {
      if (step == io::IoStep::Rename && std::filesystem::path(path).filename() == "equip97.txt") ::_exit(0);
      return std::nullopt;
    });
    Document document;
    // Exit codes 1 and 2 let the parent tell a failed load, or a save that never reached the hook,
    // from the planned stop at 0.
    if (!loadEquipmentFile(document, pair, pair, "txt").loaded) ::_exit(1);
    DocumentEdit edit(document, "Shorten");
    // The edit grows the document from two units to three and names the new unit 2, so the saved
    // pair differs from the old one.
    edit.setUnitCount(3);
    edit.setName(2, "Scout");
    edit.commit();
    saveEquipmentFile(document, pair, pair, "txt");
    ::_exit(2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Only a normal exit with status 0 shows that the child stopped inside the hook; a crash or
  // status 1 or 2 means the interrupted state never formed.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The path is single-quoted so that the shell passes it as one argument.
  const test::CommandRun run = test::runCommandLine(test::toolCommand(ZR4_CLI_PATH) + " info '" + pair + "'");
  const std::string& out = run.out;
  ASSERT_EQ(run.exitCode, 0) << out;
  EXPECT_NE(out.find("The last save of " + pair + "/equip97.eqp and " + pair +
                     "/equip97.txt was interrupted after both files were written. It has now been finished: the "
                     "saved pair is loaded.\n"),
            std::string::npos)
      << out;
  // Three units shows that the load took the newly saved pair, not the old two-unit one.
  EXPECT_NE(out.find("Units: 3\n"), std::string::npos) << out;
  std::vector<std::string> left;
  // Listing the folder checks that finishing the save left nothing beside the pair. Sorting makes
  // the comparison independent of directory order.
  for (const auto& entry : std::filesystem::directory_iterator(pair)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"equip97.eqp", "equip97.txt"}));
#endif
}

// A folder holding the pair twice, in two letter cases, is neither read nor written by any command; the
// refusal names both files.
TEST(CaseTwinsCli, EveryCommandThatLoadsOrSavesRefusesAndNamesBoth) {
  if (test::kOnWindows) GTEST_SKIP() << "a Windows folder cannot hold two names that differ only in letter case";
  test::TempFolder temp;
  const std::string good = temp.file("good");
  temp.write("good/equip97.eqp", test::eqpBytes(2, {test::unitRecord(0), test::unitRecord(1, "tank")}));
  temp.write("good/equip97.txt", test::namesBytes({"Not Used", "Tank"}));
  // The CSV sets fuel=3 for unit 1, which gives import-csv a valid change, so only the twins can
  // cause a refusal.
  temp.write("units.csv", "Index,fuel\r\n1,3\r\n");
  const std::string twin = temp.file("twin");
  const std::vector<std::string> commands = {
      "info " + twin,
      "edit " + twin + " --where tank --set fuel=3",
      "import-csv " + twin + " " + temp.file("units.csv"),
      "suffix add " + twin,
      "copy " + good + " " + twin + " --force",
      "merge " + good + " " + good + " " + good + " -o " + twin + " --force",
  };
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    // Each command gets a freshly built twin folder, so a write by one command cannot hide from
    // the checks on the next.
    fs::remove_all(twin);
    temp.write("twin/EQUIP97.EQP", temp.read("good/equip97.eqp"));
    // The upper-case record file is a copy of the good pair, while the lower-case one holds a
    // single unit. The two therefore differ, and a write to either would show.
    temp.write("twin/equip97.eqp", test::eqpBytes(1, {test::unitRecord(0)}));
    temp.write("twin/equip97.txt", test::namesBytes({"Not Used", "Tank"}));
    const test::ToolRun run = test::runTool(temp, command);
    EXPECT_NE(run.exitCode, 0) << run.out;
    // The error must name both clashing paths, each in its own letter case.
    EXPECT_NE(run.err.find(twin + "/EQUIP97.EQP"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(twin + "/equip97.eqp"), std::string::npos) << run.err;
    // Both record files must be byte-for-byte unchanged, showing that neither was written or
    // replaced.
    EXPECT_EQ(temp.read("twin/EQUIP97.EQP"), temp.read("good/equip97.eqp"));
    EXPECT_EQ(temp.read("twin/equip97.eqp"), test::eqpBytes(1, {test::unitRecord(0)}));
  }
}

// demo writes into a folder that holds none of its files; one that does needs --force.
TEST(DemoCli, AFolderWithAPairArchiveOrSettingsNeedsForce) {
  test::TempFolder temp;
  const std::string demo = temp.file("demo");
  // The first run goes into a folder that does not yet exist and needs no --force.
  ASSERT_EQ(test::runTool(temp, "demo " + demo + " --units 5").exitCode, 0);
  for (const char* mine : {"data/equip97.eqp", "work/equip97.txt", "game/bastion.dat", "zr4_equipment.ini"}) {
    SCOPED_TRACE(mine);
    // Each file gets content that demo never writes, so the check after the refused run can tell
    // whether the run touched it.
    temp.write(std::string("demo/") + mine, "mine\r\n");
    const test::ToolRun refused = test::runTool(temp, "demo " + demo + " --units 5");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("use --force"), std::string::npos) << refused.err;
    std::string named = mine;  // as the message names it: with the system's separator
    if (test::kOnWindows) std::replace(named.begin(), named.end(), '/', '\\');
    EXPECT_NE(refused.err.find(named), std::string::npos) << refused.err;
    EXPECT_EQ(temp.read(std::string("demo/") + mine), "mine\r\n");
  }
  // With --force, the planted files are written over.
  const test::ToolRun forced = test::runTool(temp, "demo " + demo + " --units 5 --force");
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_NE(temp.read("demo/data/equip97.eqp"), "mine\r\n");
  // The work folder must again hold a loadable pair, although its names file was overwritten with
  // "mine".
  EXPECT_EQ(test::runTool(temp, "info " + demo + "/work").exitCode, 0);
}

}  // namespace
}  // namespace zr4
