/*
 * Runs the built command-line tool's mel2wav command through the shell and checks its exit codes,
 * output text and the files it leaves. Each test writes a synthetic .mel sound into a fresh
 * temporary folder. The expected WAV bytes come from zr4::wavFromMel on the same bytes, so the
 * tool is held to agree with the library. In these tests exit code 1 marks input that cannot be
 * read as a sound, and 2 marks a bad command line.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "run_cli.h"
#include "sound/wav_file.h"
#include "temp_folder.h"

namespace {

struct CliRun {
  int code;
  std::string out;
};

CliRun run(const std::string& arguments) {
  // Arguments go to the shell as given, so callers wrap each path in single quotes.
  zr4::test::CommandRun done = zr4::test::runCommandLine(zr4::test::toolCommand(ZR4_CLI_PATH) + " " + arguments);
  return CliRun{done.exitCode, done.out};
}

// A header of kMelHeaderSize 'H' bytes, then 500 sample bytes; i * 13 wraps when cast, e.g. i = 20
// gives 260, stored as 4.
std::string melBytes() {
  std::string mel(zr4::kMelHeaderSize, 'H');
  for (int i = 0; i < 500; ++i) mel.push_back(static_cast<char>(i * 13));
  return mel;
}

TEST(Mel2WavCli, WritesTheWavBesideTheSoundOrWhereAsked) {
  zr4::test::TempFolder dir;
  const std::string mel = dir.write("2012.mel", melBytes());
  const std::string expected = zr4::wavFromMel(melBytes(), mel).value();

  CliRun beside = run("mel2wav '" + mel + "'");
  ASSERT_EQ(beside.code, 0) << beside.out;
  EXPECT_EQ(dir.read("2012.wav"), expected);

  dir.write("out.wav", std::string(4000, 'x'));  // a longer file is replaced whole
  CliRun asked = run("mel2wav '" + mel + "' -o '" + dir.file("out.wav") + "'");
  ASSERT_EQ(asked.code, 0) << asked.out;
  EXPECT_EQ(dir.read("out.wav"), expected);
}

TEST(Mel2WavCli, RefusesBadInputWithAClearMessage) {
  zr4::test::TempFolder dir;
  // A 23-byte file must be refused as too short, and names() shows that no .wav was left beside
  // it.
  const std::string shortMel = dir.write("1001.mel", std::string(23, 'H'));
  CliRun tooShort = run("mel2wav '" + shortMel + "'");
  EXPECT_EQ(tooShort.code, 1);
  EXPECT_NE(tooShort.out.find("too short to be a game sound"), std::string::npos) << tooShort.out;
  EXPECT_EQ(dir.names(), std::vector<std::string>{"1001.mel"});

  CliRun missing = run("mel2wav '" + dir.file("none.mel") + "'");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.out.find("none.mel"), std::string::npos) << missing.out;

  // No input, two inputs and a dangling -o are usage errors.
  EXPECT_EQ(run("mel2wav").code, 2);
  EXPECT_EQ(run("mel2wav a.mel b.mel").code, 2);
  EXPECT_EQ(run("mel2wav a.mel -o").code, 2);
  // A file already named .wav would be written over by its own output, so the tool refuses with
  // code 2 and leaves its bytes unchanged.
  const std::string same = dir.write("same.wav", melBytes());
  EXPECT_EQ(run("mel2wav '" + same + "'").code, 2);
  EXPECT_EQ(dir.read("same.wav"), melBytes());
}

}  // namespace
