// Exit statuses and refusals of zr4-equip on damaged input and unwritable output.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "equipment_builder.h"
#include "model/unit_name.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using test::TempFolder;
using test::unitRecord;

using ToolRun = test::CommandRun;

// Runs the tool through the shell (so that `arguments` may redirect its output); on POSIX systems a tool
// that hangs is stopped after 20 seconds and gives exit code 124.
ToolRun runTool(const TempFolder& temp, const std::string& arguments) {
  const std::string limit = test::kOnWindows ? "" : "timeout 20 ";
  return test::runCommandLine(limit + test::toolCommand(ZR4_CLI_PATH) + " " + arguments, temp.file("stderr.log"));
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string writePair(const TempFolder& temp, const std::vector<std::string>& names) {
  std::vector<UnitRecord> records;
  // Unit 0 gets 0 and no icon, and every other unit gets 1 and icon tank01, so names.size() sets
  // the record count.
  for (size_t i = 0; i < names.size(); ++i) records.push_back(unitRecord(i == 0 ? 0 : 1, i == 0 ? "" : "tank01"));
  temp.write("pair/equip97.eqp", test::eqpBytes(static_cast<int>(names.size()), records));
  temp.write("pair/equip97.txt", test::namesBytes(names));
  return temp.file("pair");
}

// Output lost on a full disk was reported as success.
TEST(ReliabilityCli, OutputThatCannotBeWrittenFailsTheCommand) {
  if (test::kOnWindows) GTEST_SKIP() << "/dev/full, a disk that is always full, is a POSIX device";
  TempFolder temp;
  const std::string pair = writePair(temp, {"Not Used", "Tank"});
  temp.write("game/bastion.dat", std::string("\x00\x00\x00\x00", 4));
  for (const std::string& command : {"info " + pair, "archive " + temp.file("game"), std::string("--version")}) {
    // Redirecting to /dev/full makes every write to standard output fail.
    ToolRun run = runTool(temp, command + " >/dev/full");
    EXPECT_EQ(run.exitCode, 1) << command;
    EXPECT_TRUE(contains(run.err, "cannot write to the standard output")) << command << ": " << run.err;
    // The same command without the redirect succeeds, so the failure comes from the output alone.
    EXPECT_EQ(runTool(temp, command).exitCode, 0) << command;
  }
}

TEST(ReliabilityCli, ARefusedArchiveFailsTheReportWithoutCallingEveryIconMissing) {
  TempFolder temp;
  const std::string pair = writePair(temp, {"Not Used", "Tank"});
  temp.write("game/bastion.dat", std::string("\x11\x27\x00\x00", 4));  // 10001 members
  ToolRun run = runTool(temp, "report " + pair + " --archive " + temp.file("game"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(contains(run.err, "Number of Iconfiles in your Bastion.dat:  10001")) << run.err;
  // A refused archive must not lead to tank01 being listed as a missing icon.
  EXPECT_FALSE(contains(run.out, "tank01")) << run.out;

  temp.write("game/bastion.dat", std::string("\x01\x00", 2));  // no whole member count: no icon can be told
  run = runTool(temp, "report " + pair + " --archive " + temp.file("game"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(contains(run.err, "is too short to be a graphics archive")) << run.err;
  EXPECT_FALSE(contains(run.out, "tank01")) << run.out;
}

TEST(ReliabilityCli, ArchiveRefusesAFileTooShortForItsDirectory) {
  TempFolder temp;
  // Each of these files is shorter than its own directory needs. Each refusal must name the
  // archive path and print nothing to standard output.
  for (const std::string& bytes : {std::string(), std::string("\x01\x00", 2), std::string("\x02\x00\x00\x00", 4)}) {
    temp.write("game/bastion.dat", bytes);
    ToolRun run = runTool(temp, "archive " + temp.file("game"));
    EXPECT_EQ(run.exitCode, 1) << bytes.size();
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_TRUE(contains(run.err, temp.file("game/bastion.dat"))) << run.err;
  }
}

// mel2wav on a folder died of std::bad_alloc; on a named pipe it waited for ever.
TEST(ReliabilityCli, WhatIsNoRegularFileIsRefusedAtOnce) {
  TempFolder temp;
  // A folder with a .mel name tests that mel2wav checks the file type before reading.
  std::filesystem::create_directories(temp.file("folder.mel"));
  // Windows has no named pipes in folders.
#ifdef _WIN32
  const std::vector<std::string> names = {"folder.mel"};
#else
  // Opening a named pipe for reading waits for a writer, so the pipe must be refused before it is
  // opened. The 20-second timeout turns a hang into exit 124.
  ASSERT_EQ(::mkfifo(temp.file("pipe.mel").c_str(), 0600), 0);
  const std::vector<std::string> names = {"folder.mel", "pipe.mel"};
#endif
  for (const std::string& name : names) {
    ToolRun run = runTool(temp, "mel2wav " + temp.file(name) + " -o " + temp.file("out.wav"));
    EXPECT_EQ(run.exitCode, 1) << name;
    EXPECT_TRUE(contains(run.err, "Cannot read " + temp.file(name) + ": it is a")) << run.err;
    // A refused input creates no output file.
    EXPECT_FALSE(std::filesystem::exists(temp.file("out.wav")));
  }

  // An archive that cannot be read is not "not found".
  std::filesystem::create_directories(temp.file("game/bastion.dat"));
  for (const std::string& command : {"archive " + temp.file("game"), "render-icon " + temp.file("game") + " tank01"}) {
    ToolRun run = runTool(temp, command);
    EXPECT_EQ(run.exitCode, 1) << command;
    // The message must say that the path is a folder, not that the archive is missing.
    EXPECT_TRUE(contains(run.err, temp.file("game/bastion.dat") + ": it is a folder, not a file")) << run.err;
    EXPECT_FALSE(contains(run.err, "not found")) << run.err;
  }
}

TEST(ReliabilityCli, NamesTooLongAreRefusedAndNothingIsWritten) {
  TempFolder temp;
  // suffix add appends " [E]" (4 characters), giving (kMaxNameLength−2)+4. This is reported as
  // 257, so the refusal fires one name character past the maximum.
  const std::string nearlyFull(kMaxNameLength - 2, 'p');
  const std::string pair = writePair(temp, {"Not Used", nearlyFull});
  const std::string before = temp.read("pair/equip97.txt");
  UnitRecord engineer = unitRecord(1, "tank01");
  // This flag is what makes suffix add lengthen the name.
  engineer.unit_special[0] = 4;
  temp.write("pair/equip97.eqp", test::eqpBytes(2, {unitRecord(0), engineer}));
  ToolRun run = runTool(temp, "suffix add " + pair);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(contains(run.err, "The name of unit 1 is 257 characters long")) << run.err;
  EXPECT_EQ(temp.read("pair/equip97.txt"), before);

  // With "xyz" added, the name is (kMaxNameLength−2)+3, reported as 256, and copy must refuse it.
  temp.write("pair/equip97.txt", test::namesBytes({"Not Used", nearlyFull + "xyz"}));
  std::filesystem::create_directories(temp.file("copy"));
  run = runTool(temp, "copy " + pair + " " + temp.file("copy"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(contains(run.err, "The name of unit 1 is 256 characters long")) << run.err;
  // The target folder stays empty, so no part of the pair was written.
  EXPECT_TRUE(std::filesystem::is_empty(temp.file("copy")));
}

}  // namespace
}  // namespace zr4
