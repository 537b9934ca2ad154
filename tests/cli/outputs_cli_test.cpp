// Where the tool's -o outputs may go: never over an input (by any path, link or letter case), into named
// pipes and devices as a stream, and never as a cut file when the disk refuses part of it.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "equipment_builder.h"
#include "model/csv_export.h"
#include "model/equipment_file.h"
#include "run_cli.h"
#include "sound/wav_file.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

struct ShellRun {
  int code = -1;
  std::string out;  // standard output and error together
};

// Runs a shell command (sh, or cmd.exe on Windows) in `folder`, where `$T` stands for the tool.
ShellRun shell(const std::string& folder, const std::string& script) {
  std::string line = script;
  const std::string tool = test::toolCommand(ZR4_CLI_PATH);
  for (size_t at = line.find("$T"); at != std::string::npos; at = line.find("$T", at + tool.size()))
    line.replace(at, 2, tool);
  const std::string enter = test::kOnWindows ? "cd /d \"" + folder + "\" && " : "cd '" + folder + "' && ";
  test::CommandRun run = test::runCommandLine(enter + line);
  return ShellRun{run.exitCode, run.out};
}

void writePair(const test::TempFolder& dir) {
  dir.write("pair/equip97.eqp", test::eqpBytes(2, {test::unitRecord(0), test::unitRecord(1, "tank")}));
  dir.write("pair/equip97.txt", test::namesBytes({"Not Used", "Tank"}));
  dir.write("pair/sub/keep", "");
}

std::string melBytes() {
  std::string mel(kMelHeaderSize, 'H');
  for (int i = 0; i < 300; ++i) mel.push_back(static_cast<char>(i * 7));
  return mel;
}

TEST(CliOutputs, AnOutputThatIsAnInputByAnotherPathIsRefused) {
  test::TempFolder dir;
  writePair(dir);
  dir.write("sound.mel", melBytes());
  std::filesystem::create_hard_link(dir.file("pair/equip97.eqp"), dir.file("hard.eqp"));
  std::filesystem::create_hard_link(dir.file("sound.mel"), dir.file("hard.mel"));
  const std::string eqp = dir.read("pair/equip97.eqp");
  const std::string names = dir.read("pair/equip97.txt");

  const std::vector<std::string> commands = {
      "$T export-csv pair -o ./pair/equip97.eqp",
      "$T export-csv pair -o pair/sub/../equip97.eqp",
      "$T export-csv pair -o " + dir.file("pair/equip97.txt"),
      "$T export-csv pair -o hard.eqp",
      "$T export-csv pair -o pair/EQUIP97.TXT",  // a new name in upper case would replace equip97.txt
      "$T report pair --archive pair -o pair/sub/../equip97.txt",
      "$T mel2wav sound.mel -o hard.mel",
      "$T mel2wav sound.mel -o ./sound.mel",
  };
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    ShellRun run = shell(dir.path(), command);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(" is the input "), std::string::npos) << run.out;
    EXPECT_EQ(dir.read("pair/equip97.eqp"), eqp);
    EXPECT_EQ(dir.read("pair/equip97.txt"), names);
    EXPECT_EQ(dir.read("sound.mel"), melBytes());
    // (On a case-blind disk that name is equip97.txt itself.)
    if (!test::kOnWindows) {
      EXPECT_FALSE(std::filesystem::exists(dir.file("pair/EQUIP97.TXT")));
    }
  }
}

TEST(CliOutputs, ANamedPipeIsWrittenIntoAsAStream) {
  if (test::kOnWindows) GTEST_SKIP() << "Windows has no named pipes in its folders";
#ifndef _WIN32
  test::TempFolder dir;
  writePair(dir);
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, dir.file("pair"), dir.file("pair"), "txt").loaded);
  ASSERT_EQ(::mkfifo(dir.file("out.fifo").c_str(), 0600), 0);

  ShellRun run =
      shell(dir.path(), "(timeout 20 cat out.fifo > got.csv &) && $T export-csv pair -o out.fifo && sleep 0.2");
  EXPECT_EQ(run.code, 0) << run.out;
  struct stat st {};
  ASSERT_EQ(::lstat(dir.file("out.fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced by a file";
  EXPECT_EQ(dir.read("got.csv"), csvText(document));
#endif
}

TEST(CliOutputs, DevicesAndTheStandardOutputAreWrittenIntoAsStreams) {
  if (test::kOnWindows) GTEST_SKIP() << "/dev/stdout, /dev/null and /dev/full are POSIX devices";
#ifndef _WIN32
  test::TempFolder dir;
  dir.write("sound.mel", melBytes());
  const std::string wav = wavFromMel(melBytes(), dir.file("sound.mel")).value();

  ShellRun toStdout = shell(dir.path(), "$T mel2wav sound.mel -o /dev/stdout | cat");
  EXPECT_EQ(toStdout.code, 0) << toStdout.out;
  EXPECT_EQ(toStdout.out.substr(0, wav.size()), wav);

  ShellRun toNull = shell(dir.path(), "$T mel2wav sound.mel -o /dev/null");
  EXPECT_EQ(toNull.code, 0) << toNull.out;
  struct stat st {};
  ASSERT_EQ(::lstat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  ShellRun toFull = shell(dir.path(), "$T mel2wav sound.mel -o /dev/full");
  EXPECT_EQ(toFull.code, 1) << toFull.out;
  EXPECT_NE(toFull.out.find("Cannot write /dev/full: No space left on device"), std::string::npos) << toFull.out;
#endif
}

// A disk that refuses the rest of a file part-way (here a file size limit) leaves the old output whole.
TEST(CliOutputs, AnOutputCutShortLeavesTheOldFileWhole) {
  if (test::kOnWindows) GTEST_SKIP() << "the file size limit comes from the POSIX shell's ulimit";
  test::TempFolder dir;
  ShellRun demo = shell(dir.path(), "$T demo demo");
  ASSERT_EQ(demo.code, 0) << demo.out;
  const std::string old(3000, 'o');
  dir.write("tank.png", old);
  // 4 blocks of 512 bytes (dash counts -f in those) are far less than the scaled icon needs.
  ShellRun run =
      shell(dir.path(), "ulimit -f 4 && trap '' XFSZ && $T render-icon demo/game tank01 --scale 32 -o tank.png");
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_NE(run.out.find("Cannot write tank.png: File too large"), std::string::npos) << run.out;
  EXPECT_EQ(dir.read("tank.png"), old);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"tank.png"});
}

}  // namespace
}  // namespace zr4
