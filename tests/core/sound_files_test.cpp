/*
 * Tests game sound handling: file names per series, missing-file messages, turning a .mel sound
 * into a WAV, and timing a WAV. wavFromMel drops the 24-byte mel header and puts a 44-byte WAV
 * header before the samples. convertMelToWav reads the .mel, converts it and writes the WAV, with
 * failures injected through the io fault hook. wavPlayingMilliseconds works out the playing time
 * from the WAV's bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "io/file_io.h"
#include "sound/sound_files.h"
#include "sound/wav_file.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

// Reads four bytes at the given offset as a little-endian 32-bit value.
uint32_t u32At(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

TEST(SoundFiles, NamesFollowTheSeriesRules) {
  struct Case {
    SoundSeries series;
    int number;
    const char* name;
  } cases[] = {
      {SoundSeries::Move, 5, "1005.mel"},     {SoundSeries::Attack, 12, "2012.mel"},
      {SoundSeries::Death, 0, "3000.mel"},    {SoundSeries::Move, 99, "1099.mel"},
      {SoundSeries::Move, 100, "1000.mel"},   {SoundSeries::Attack, 255, "2000.mel"},
      {SoundSeries::Death, 1000, "3000.mel"}, {SoundSeries::Move, -1, "10-1.mel"},
      {SoundSeries::Death, -1, "30-1.mel"},
  };
  for (const Case& c : cases) EXPECT_EQ(soundFileName(c.series, c.number), c.name) << c.number;
}

TEST(SoundFiles, Messages) {
  EXPECT_EQ(soundNotFoundMessage("/g/sfx/1005.mel"),
            "Cannot find the file: /g/sfx/1005.mel, You will have to change the Folder-Setup to point to your SFX "
            "folder.");
  EXPECT_EQ(soundVanishedMessage("/g/sfx/1005.mel"),
            "Cannot find /g/sfx/1005.mel, check your SFX folder and Folder Settings.");
}

TEST(WavFile, HeaderAndSamplesByteForByte) {
  std::string mel(1024, '\0');
  for (size_t i = 0; i < mel.size(); ++i) mel[i] = static_cast<char>(i * 7);
  auto wav = wavFromMel(mel, "x.mel");
  ASSERT_TRUE(wav.ok()) << wav.error();
  const std::string& b = *wav;
  // 44 header bytes plus 1024 - 24 sample bytes give 1044.
  ASSERT_EQ(b.size(), 1044u);
  const std::string header(
      "RIFF\x0c\x04\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00"
      "\x02\x00\x10\x00"
      "data\xe8\x03\x00\x00",
      44);
  EXPECT_EQ(b.substr(0, 44), header);
  // The RIFF size 1036 is 1044 - 8, and the data size 1000 is 1024 - 24.
  EXPECT_EQ(u32At(b, 4), 1036u);
  EXPECT_EQ(u32At(b, 40), 1000u);
  EXPECT_EQ(b.substr(44), mel.substr(24));
}

TEST(WavFile, HeaderOnlyMelGivesEmptyDataAndShortMelIsRefused) {
  // A mel of exactly 24 bytes is header only and gives a 44-byte WAV with empty data. One byte
  // less is refused.
  auto empty = wavFromMel(std::string(24, 'h'), "x.mel");
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty->size(), 44u);
  EXPECT_EQ(u32At(*empty, 40), 0u);

  auto shortMel = wavFromMel(std::string(23, 'h'), "/s/1001.mel");
  ASSERT_FALSE(shortMel.ok());
  EXPECT_EQ(shortMel.error(),
            "The sound file /s/1001.mel is too short to be a game sound: it holds 23 bytes, and a game sound has a "
            "header of 24 bytes.");
}

TEST(WavFile, ConversionReplacesALongerEarlierFileWhole) {
  test::TempFolder dir;
  const std::string wavPath = dir.file("test.wav");
  dir.write("test.wav", std::string(5000, 'x'));
  const std::string melPath = dir.write("1001.mel", std::string(24, 'h') + "abcd");
  ASSERT_TRUE(convertMelToWav(melPath, wavPath));
  const std::string written = dir.read("test.wav");
  // 44 header bytes plus the four sample bytes: the old 5000-byte file leaves no tail.
  ASSERT_EQ(written.size(), 48u);
  EXPECT_EQ(written.substr(44), "abcd");

  const Status missing = convertMelToWav(dir.file("nothere.mel"), wavPath);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("nothere.mel"), std::string::npos);
  // A missing source names the file in its error and leaves the earlier WAV untouched.
  EXPECT_EQ(dir.read("test.wav").size(), 48u);
}

TEST(WavFile, AFailedWriteIsReportedAndKeepsTheOldFile) {
  test::TempFolder dir;
  dir.write("test.wav", "old");
  const std::string melPath = dir.write("1001.mel", std::string(30, 'h'));
  io::setIoFaultHook([](io::IoStep step, const std::string&) -> std::optional<std::string> {
    if (step == io::IoStep::Write) return "disk full";
    return std::nullopt;
  });
  const Status s = convertMelToWav(melPath, dir.file("test.wav"));
  // The hook is cleared before the assertions, so a failing test does not leave it active.
  io::setIoFaultHook(nullptr);
  ASSERT_FALSE(s);
  EXPECT_NE(s.error().find("disk full"), std::string::npos);
  EXPECT_EQ(dir.read("test.wav"), "old");
}

// The end of a sound played without an end notice is timed from the file: 22050 samples of 16 bits are one
// second, whatever chunks stand between; a file cut short plays what it holds; no WAV, no time.
TEST(WavFile, PlayingTimeFromByteRateAndData) {
  // 44100 data bytes are 22050 16-bit samples, which is 1000 ms.
  const std::string second = wavFromMel(std::string(24, '\0') + std::string(44100, 'x'), "").value();
  EXPECT_EQ(wavPlayingMilliseconds(second), 1000);
  std::string withList = second;
  // The LIST chunk is put before the data chunk. Its odd size 3 plus one pad byte plus its 8-byte
  // chunk header make 12 bytes.
  withList.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));  // odd size, padded
  EXPECT_EQ(wavPlayingMilliseconds(withList), 1000);
  // Only 4410 data bytes remain, which play for 100 ms.
  EXPECT_EQ(wavPlayingMilliseconds(std::string_view(second).substr(0, 44 + 4410)), 100);
  EXPECT_EQ(wavPlayingMilliseconds(wavFromMel(std::string(24, '\0'), "").value()), 0);
  EXPECT_EQ(wavPlayingMilliseconds(std::string_view("RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", 24)), std::nullopt);  // no rate
  // Cut inside the header, the file has no time.
  EXPECT_EQ(wavPlayingMilliseconds(std::string_view(second).substr(0, 30)), std::nullopt);
  EXPECT_EQ(wavPlayingMilliseconds("not a sound"), std::nullopt);
}

}  // namespace
}  // namespace zr4
