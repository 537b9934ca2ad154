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

#include "equipment_builder.h"
#include "io/file_io.h"
#include "model/equipment_file.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

TEST(InterruptedSaveCli, InfoFinishesTheSaveAndSaysSo) {
  test::TempFolder dir;
  dir.write("pair/equip97.eqp", test::eqpBytes(2, {test::unitRecord(0), test::unitRecord(1, "tank")}));
  dir.write("pair/equip97.txt", test::namesBytes({"Not Used", "Tank"}));
  const std::string pair = dir.file("pair");
#ifdef _WIN32
  GTEST_SKIP() << "the save is stopped in a forked child process, and Windows has no fork";
#else
  // A child saves three units and dies just after the first new file took its place.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    io::setIoFaultHook([](io::IoStep step, const std::string& path) -> std::optional<std::string> {
      if (step == io::IoStep::Rename && std::filesystem::path(path).filename() == "equip97.txt") ::_exit(0);
      return std::nullopt;
    });
    Document document;
    if (!loadEquipmentFile(document, pair, pair, "txt").loaded) ::_exit(1);
    DocumentEdit edit(document, "Shorten");
    edit.setUnitCount(3);
    edit.setName(2, "Scout");
    edit.commit();
    saveEquipmentFile(document, pair, pair, "txt");
    ::_exit(2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const test::CommandRun run = test::runCommandLine(test::toolCommand(ZR4_CLI_PATH) + " info '" + pair + "'");
  const std::string& out = run.out;
  ASSERT_EQ(run.exitCode, 0) << out;
  EXPECT_NE(out.find("The last save of " + pair + "/equip97.eqp and " + pair +
                     "/equip97.txt was interrupted after both files were written. It has now been finished: the "
                     "saved pair is loaded.\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Units: 3\n"), std::string::npos) << out;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(pair)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"equip97.eqp", "equip97.txt"}));
#endif
}

}  // namespace
}  // namespace zr4
