/*
 * Tests the io layer: path joining, case-blind file lookup, line splitting, code-page conversion
 * and safe multi-file writes. setIoFaultHook installs a global callback that is called at each
 * write step with the step's kind and path. Returning a string fails that step with the string as
 * its reason. The hook must be reset to nullptr afterwards, or it stays active for later writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "io/code_page.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace zr4::io {
namespace {

std::string slurp(const fs::path& p) {
  auto r = readFile(p.string());
  // A missing file reads as "<missing>", so a failed comparison shows it plainly.
  return r ? r.value() : std::string("<missing>");
}

TEST(Paths, JoinRuleAcceptsEitherSeparatorAndKeepsFolderText) {
  const std::string sep(1, fs::path::preferred_separator);
  // Without a trailing separator the platform's preferred one is inserted; an existing slash or
  // backslash is kept as written.
  EXPECT_EQ(joinPath("/a/b", "x.txt"), "/a/b" + sep + "x.txt");
  EXPECT_EQ(joinPath("/a/b/", "x.txt"), "/a/b/x.txt");
  EXPECT_EQ(joinPath("C:\\game\\", "x.txt"), "C:\\game\\x.txt");
  // Trailing blanks after the folder are dropped before joining.
  EXPECT_EQ(joinPath("/a/b/  ", "x.txt"), "/a/b/x.txt");
  EXPECT_EQ(joinPath("", "x.txt"), "x.txt");
}

TEST(Paths, FindsFilesWithoutRegardToCase) {
  test::TempFolder dir;
  dir.write("EQUIP97.EQP", "x");
  auto found = findFileNoCase(dir.path(), "equip97.eqp");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(fs::path(*found).filename(), "EQUIP97.EQP");
  // A trailing slash on the folder and mixed letter case both still find the file.
  EXPECT_TRUE(fileExistsNoCase(dir.path() + "/", "Equip97.Eqp"));
  EXPECT_FALSE(fileExistsNoCase(dir.path(), "equip97.txt"));
  // A folder that does not exist simply yields false.
  EXPECT_FALSE(fileExistsNoCase(dir.path() + "/missing-folder", "equip97.eqp"));
}

TEST(Lines, AcceptEveryLineEnd) {
  // CRLF, CR and LF each end one line, and a last line without an end is kept.
  EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A final line end adds no extra empty line, so "a\r\n\r\n" gives just "a" and "".
  EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(splitLines("").empty());
  EXPECT_EQ(splitLines("a\n\rb\n\r"), (std::vector<std::string>{"a", "b"}));
  // "\n" ends one empty line, "\n\r" counts as one end for the second, and "\r\n" ends the third,
  // leaving "x".
  EXPECT_EQ(splitLines("\n\n\r\r\nx"), (std::vector<std::string>{"", "", "", "x"}));
  EXPECT_EQ(splitLines("\r"), (std::vector<std::string>{""}));
  EXPECT_EQ(splitLines("a\rb\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(joinLinesCrLf({"a", ""}), "a\r\n\r\n");
}

TEST(CodePage, RoundTripsEveryByteAndRefusesWhatItCannotHold) {
  std::string all;
  // Every byte except 0 must survive the round trip through UTF-8.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  auto back = utf8ToCp1252(cp1252ToUtf8(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
  EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(utf8ToCp1252("Pz\xC3\xA4"), std::optional<std::string>("Pz\xE4"));
  EXPECT_FALSE(utf8ToCp1252("\xE4\xB8\xAD").has_value());  // a CJK character
  EXPECT_FALSE(utf8ToCp1252("\xC3").has_value());          // cut UTF-8
}

TEST(SafeWrite, ReplacesTargetsAndAnyCaseVariant) {
  test::TempFolder dir;
  dir.write("equip97.eqp", "old");
  // Writing EQUIP97.EQP replaces the lower-case equip97.eqp instead of adding a second file.
  Status s = writeFilesSafely({{dir.file("EQUIP97.EQP"), "new"}, {dir.file("EQUIP97.TXT"), "names"}});
  ASSERT_TRUE(s) << s.error();
  // Wine's case-blind folders keep the replaced file's letter case.
  if (!test::kOnWindows) {
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"EQUIP97.EQP", "EQUIP97.TXT"}));
  }
  EXPECT_EQ(slurp(dir.file("EQUIP97.EQP")), "new");
}

// Fails every write-side step in turn and checks that the old files survive untouched, the error names
// the file and the reason, and no temporary file is left behind.
TEST(SafeWrite, AnyFailingStepLeavesTheOldFilesIntact) {
  // Two hundred KiB spans several write chunks, so there are more steps to fail.
  const std::string big(200 * 1024, 'b');  // several write chunks
  test::TempFolder probe;
  int steps = 0;
  // This first pass only counts the steps of a complete save, so the loop can fail each one in
  // turn.
  setIoFaultHook([&](IoStep, const std::string&) -> std::optional<std::string> {
    ++steps;
    return std::nullopt;
  });
  ASSERT_TRUE(writeFilesSafely({{probe.file("A.EQP"), big}, {probe.file("A.TXT"), "n"}}));
  ASSERT_GT(steps, 8);

  // Each run starts in a fresh folder with old contents and fails exactly one step.
  for (int failAt = 1; failAt <= steps; ++failAt) {
    test::TempFolder dir;
    dir.write("A.EQP", "old-eqp");
    dir.write("A.TXT", "old-txt");
    int step = 0;
    IoStep failedStep = IoStep::Create;
    setIoFaultHook([&](IoStep kind, const std::string&) -> std::optional<std::string> {
      if (++step == failAt) {
        failedStep = kind;
        return std::string("disk full");
      }
      return std::nullopt;
    });
    Status s = writeFilesSafely({{dir.file("A.EQP"), big}, {dir.file("A.TXT"), "n"}});
    setIoFaultHook(nullptr);
    // A failed cleanup comes after the save is complete, so success is expected and the new
    // contents stand.
    if (failedStep == IoStep::Cleanup) {
      // Only the removal of what a complete save no longer needs: the save stands.
      ASSERT_TRUE(s) << "step " << failAt;
      EXPECT_EQ(slurp(dir.file("A.EQP")), big);
      continue;
    }
    ASSERT_FALSE(s) << "step " << failAt;
    EXPECT_NE(s.error().find("disk full"), std::string::npos);
    // The message names a target, never the hidden temporary that failed.
    EXPECT_TRUE(s.error().starts_with("Cannot write " + dir.file("A.")) ||
                s.error().starts_with("Cannot replace " + dir.file("A.")))
        << s.error();
    EXPECT_EQ(s.error().find(kTempMarker), std::string::npos) << s.error();
    EXPECT_EQ(slurp(dir.file("A.EQP")), "old-eqp") << "step " << failAt;
    EXPECT_EQ(slurp(dir.file("A.TXT")), "old-txt") << "step " << failAt;
    // Only the two targets remain, so no temporary file was left behind.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"A.EQP", "A.TXT"})) << "step " << failAt;
  }
  setIoFaultHook(nullptr);
}

TEST(SafeWrite, ReportsAFolderThatCannotBeWritten) {
  test::TempFolder dir;
  // The error must name the missing folder in the target path.
  Status s = writeFileSafely(dir.path() + "/no-such-folder/X.EQP", "x");
  ASSERT_FALSE(s);
  EXPECT_NE(s.error().find("no-such-folder"), std::string::npos);
}

}  // namespace
}  // namespace zr4::io
