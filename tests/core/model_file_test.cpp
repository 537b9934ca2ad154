/*
 * Tests reading and writing the equipment pair: a binary .eqp file that starts with a two-byte
 * unit count followed by fixed-size records, and a text names file whose extension the caller
 * chooses. Test folders are filled through TempFolder with bytes made by eqpBytes and namesBytes.
 * Files are loaded with loadEquipmentFile from separate data and names folders, while a
 * DocumentObserver counts list resets. Saves are checked byte for byte, and a write failure is
 * forced through io::setIoFaultHook. Several tests first load a known pair and mark it changed, to
 * show that a refused load leaves the document, its flag and its observers untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "equipment_builder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "model/equipment_file.h"
#include "model/unit_operations.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using test::eqpBytes;
using test::namesBytes;
using test::TempFolder;
using test::unitRecord;

// Counts list resets and per-unit notifications, so a test can tell whether a load replaced the
// list.
class CountingObserver : public DocumentObserver {
 public:
  void listReset() override { ++resets; }
  void unitChanged(int) override { ++units; }
  int resets = 0;
  int units = 0;
};

// A loaded document to show that a refused load leaves it alone.
void loadKnownPair(Document& document, const TempFolder& temp) {
  // Two units; unit 1 is named "Known" and has the icon "tank".
  temp.write("known/equip97.eqp", eqpBytes(2, {unitRecord(0), unitRecord(2, "tank")}));
  temp.write("known/equip97.txt", namesBytes({"Not Used", "Known"}));
  ASSERT_TRUE(loadEquipmentFile(document, temp.file("known"), temp.file("known"), "txt").loaded);
  // Marked changed so a refused load can be shown to keep the flag.
  test::markChanged(document);
}

TEST(EquipmentFileRead, ReadsTrimmedNamesWithAnyLineEndAndKeepsIconPadding) {
  TempFolder temp;
  UnitRecord padded = unitRecord(1, "ab");
  padded.move_sound = 17;
  UnitRecord blankPadded = unitRecord(2);
  blankPadded.setIconName("cd", ' ');
  // The file names are in mixed case, yet loading with "txt" finds them.
  temp.write("EQUIP97.EQP", eqpBytes(4, {unitRecord(0), padded, blankPadded, unitRecord(3)}));
  // The names file mixes CRLF, a lone CR, a lone LF and a last line with no end. The first line is
  // unit 0's name, and the blanks around "Two Blanks" are trimmed.
  temp.write("Equip97.TXT", "Not Used\r\n  Two Blanks  \rLF only\nlast without end");
  Document document;
  // Marked changed before loading, to show that a successful load clears the flag.
  test::markChanged(document);
  CountingObserver observer;
  document.addObserver(&observer);

  LoadResult result = loadEquipmentFile(document, temp.path(), temp.path(), "txt");

  ASSERT_TRUE(result.loaded);
  EXPECT_TRUE(result.messages.empty());
  ASSERT_EQ(document.unitCount(), 4);
  EXPECT_EQ(document.name(1), "Two Blanks");
  EXPECT_EQ(document.name(2), "LF only");
  EXPECT_EQ(document.name(3), "last without end");
  EXPECT_EQ(document.record(1), padded);
  // The icon's blank padding is kept as read, not normalized to NULs.
  EXPECT_EQ(document.record(2).iconNameRaw(), std::string("cd    "));
  EXPECT_EQ(document.workFolder(), temp.path());
  EXPECT_FALSE(document.changed());
  // One successful load gives exactly one list reset.
  EXPECT_EQ(observer.resets, 1);
}

TEST(EquipmentFileRead, MissingFileMessageFollowsTheJoinRule) {
  TempFolder temp;
  Document document;
  const std::string names = temp.path() + "/";
  // The names folder is given with a trailing slash.
  LoadResult result = loadEquipmentFile(document, temp.path(), names, "deu");
  EXPECT_FALSE(result.loaded);
  ASSERT_EQ(result.messages.size(), 1u);
  // The data folder gets the system's separator; the names folder keeps the one it ends in.
  EXPECT_EQ(result.messages[0], "Unable to read equipment-file: " + temp.file("equip97.eqp") + "\r\nor " +
                                    temp.path() + "/equip97.deu. Check the FolderSettings.");
  // Backslash folders that already end in a separator get no second one.
  EXPECT_EQ(
      missingFileMessage("C:\\game\\", "C:\\names\\", "txt"),
      "Unable to read equipment-file: C:\\game\\equip97.eqp\r\nor C:\\names\\equip97.txt. Check the FolderSettings.");
}

TEST(EquipmentFileRead, WorkFolderNeedsBothFilesOfThePair) {
  TempFolder temp;
  const std::string refusal = "You MUST have both Equip97.eqp AND Equip97.fra in the Folder you are choosing.";
  EXPECT_EQ(workFolderRefusal(temp.path(), "fra"), refusal);
  temp.write("EQUIP97.EQP", std::string(2, '\0'));
  // The .eqp alone is not enough.
  EXPECT_EQ(workFolderRefusal(temp.path(), "fra"), refusal);
  // The names file is found whatever the case of its name.
  temp.write("Equip97.Fra", "");
  EXPECT_EQ(workFolderRefusal(temp.path(), "fra"), std::nullopt);
}

// Every refused file leaves the document as it was, changed flag included.
TEST(EquipmentFileRead, RefusedFilesLeaveTheLoadedDocumentUntouched) {
  struct Case {
    const char* what;
    std::string eqp;
    std::string expectedStart;
    std::string expectedDetail;
  };
  std::vector<UnitRecord> three(3, unitRecord(1, "x"));
  // The cases are: a count over the 5000 accepted elsewhere, a negative count, 3 records where 5
  // are announced, a file cut 40 bytes into its third record, and a single byte that cannot hold
  // the two-byte count.
  const std::vector<Case> cases = {
      {"too many units", eqpBytes(5001, {}), kTooManyUnitsMessage, ""},
      {"negative count", eqpBytes(-3, {}), "Unable to read equipment-file: ", "negative number of units (-3)"},
      {"short file", eqpBytes(5, three), "Unable to read equipment-file: ", "announces 5 units but holds only 3"},
      {"half record", eqpBytes(3, three).substr(0, 2 + 2 * kRecordSize + 40),
       "Unable to read equipment-file: ", "announces 3 units but holds only 2"},
      {"no count", std::string(1, '\0'), "Unable to read equipment-file: ", "too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    Document document;
    loadKnownPair(document, temp);
    temp.write("bad/equip97.eqp", c.eqp);
    temp.write("bad/equip97.txt", namesBytes({"a", "b", "c", "d", "e"}));
    CountingObserver observer;
    document.addObserver(&observer);

    LoadResult result = loadEquipmentFile(document, temp.file("bad"), temp.file("bad"), "txt");

    EXPECT_FALSE(result.loaded);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].rfind(c.expectedStart, 0), 0u) << result.messages[0];
    EXPECT_NE(result.messages[0].find(c.expectedDetail), std::string::npos) << result.messages[0];
    // The too-many-units message is fixed text without the folder. Every other refusal names the
    // folder that was read.
    if (c.expectedStart != kTooManyUnitsMessage) {
      EXPECT_NE(result.messages[0].find(temp.file("bad")), std::string::npos) << "names the folder";
    }
    // The earlier pair is still loaded, with its name, its NUL-padded icon, its folder and its
    // changed flag, and observers saw no reset.
    EXPECT_EQ(document.unitCount(), 2);
    EXPECT_EQ(document.name(1), "Known");
    EXPECT_EQ(document.record(1).iconNameRaw(), std::string("tank\0\0", 6));
    EXPECT_EQ(document.workFolder(), temp.file("known"));
    EXPECT_TRUE(document.changed());
    EXPECT_EQ(observer.resets, 0);
  }
}

TEST(EquipmentFileRead, OversizedNamesFileIsRefusedAndTrailingEqpBytesIgnored) {
  TempFolder temp;
  Document document;
  loadKnownPair(document, temp);
  // Bytes after the announced records are ignored.
  temp.write("big/equip97.eqp", eqpBytes(1, {unitRecord(0)}) + std::string(100000, 'x'));
  // A names file of 17 MiB is over the 16 MB limit and is refused.
  temp.write("big/equip97.txt", "Not Used\r\n" + std::string(17 * 1024 * 1024, 'n'));
  LoadResult refused = loadEquipmentFile(document, temp.file("big"), temp.file("big"), "txt");
  EXPECT_FALSE(refused.loaded);
  ASSERT_EQ(refused.messages.size(), 1u);
  EXPECT_NE(refused.messages[0].find("larger than 16 MB"), std::string::npos);
  EXPECT_EQ(document.name(1), "Known");

  temp.write("big/equip97.txt", "Not Used\r\n");
  // The same .eqp with a small names file loads, so the trailing bytes alone cause no refusal.
  EXPECT_TRUE(loadEquipmentFile(document, temp.file("big"), temp.file("big"), "txt").loaded);
  EXPECT_EQ(document.unitCount(), 1);
}

TEST(EquipmentFileRead, AcceptsTheLargestFile) {
  TempFolder temp;
  std::vector<UnitRecord> records(5000, unitRecord(2, "tk"));
  std::vector<std::string> names(5000, "Tank");
  temp.write("equip97.eqp", eqpBytes(5000, records));
  temp.write("equip97.txt", namesBytes(names));
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, temp.path(), temp.path(), "txt").loaded);
  EXPECT_EQ(document.unitCount(), 5000);
  // The display order holds one entry per unit.
  EXPECT_EQ(document.order().size(), 5000u);
}

TEST(EquipmentFileRead, TooFewNamesLoadWithEmptyNamesAndANote) {
  TempFolder temp;
  temp.write("equip97.eqp", eqpBytes(4, std::vector<UnitRecord>(4)));
  temp.write("equip97.txt", namesBytes({"Not Used", "One"}));
  Document document;
  LoadResult result = loadEquipmentFile(document, temp.path(), temp.path(), "txt");
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(document.unitCount(), 4);
  EXPECT_EQ(document.name(1), "One");
  EXPECT_EQ(document.name(3), "");
  ASSERT_EQ(result.messages.size(), 1u);
  // With 4 units and 2 names, units 2 and 3 get empty names, and the note gives that count.
  EXPECT_NE(result.messages[0].find("2 names were missing"), std::string::npos) << result.messages[0];
}

TEST(EquipmentFileWrite, OverwriteQuestionNamesTheFilesThatExist) {
  TempFolder temp;
  const std::string a = temp.file("a");
  const std::string b = temp.file("b");
  const std::string tail = " - Does already exist. Do you want to overwrite the existing file?";
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  // Returns no question when neither file exists.
  EXPECT_EQ(overwriteQuestion(a, b, "deu"), std::nullopt);
  temp.write("b/equip97.deu", "x\r\n");
  // Existing files are named in upper-case form with the full path.
  EXPECT_EQ(overwriteQuestion(a, b, "deu"), temp.file("b/EQUIP97.DEU") + tail);
  temp.write("a/Equip97.Eqp", "x");
  // When both exist, they are joined with " and ".
  EXPECT_EQ(overwriteQuestion(a, b, "deu"), temp.file("a/EQUIP97.EQP") + " and " + temp.file("b/EQUIP97.DEU") + tail);
  // With a/ as the names folder, no equip97.deu exists there, so only the .eqp is named.
  EXPECT_EQ(overwriteQuestion(a, a + "/", "deu"), temp.file("a/EQUIP97.EQP") + tail);
}

TEST(EquipmentFileWrite, RoundTripIsByteIdenticalApartFromIndexAndNameBlanks) {
  TempFolder temp;
  UnitRecord odd = unitRecord(9, "ab");
  for (int i = 0; i < 22; ++i) odd.unknown6[static_cast<size_t>(i)] = static_cast<uint8_t>(200 + i);
  odd.Index = 77;
  odd.attack_sound = -5;
  UnitRecord zero = unitRecord(0);
  UnitRecord two = unitRecord(3, "tank  ");
  two.Index = 2;
  const std::string original = eqpBytes(3, {zero, odd, two});
  temp.write("in/equip97.eqp", original);
  temp.write("in/equip97.txt", namesBytes({"Not Used", "  Padded  ", "Plain"}));
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, temp.file("in"), temp.file("in"), "txt").loaded);
  std::filesystem::create_directories(temp.file("out"));

  ASSERT_TRUE(saveEquipmentFile(document, temp.file("out"), temp.file("out"), "txt"));

  std::string expected = original;
  // The byte after the two-byte count and one whole record is unit 1's Index, rewritten from 77 to
  // its unit number 1. Unit 2's Index is already 2 and stays.
  expected[2 + kRecordSize] = 1;  // unit 1's Index renumbered from 77
  EXPECT_EQ(temp.read("out/EQUIP97.EQP"), expected);
  // The names file is written with the blanks trimmed and CRLF after every name.
  EXPECT_EQ(temp.read("out/EQUIP97.TXT"), "Not Used\r\nPadded\r\nPlain\r\n");
}

TEST(EquipmentFileWrite, SaveRestoresUnitOrderKeepsTheExistingNamesAndClearsTheFlag) {
  TempFolder temp;
  temp.write("equip97.eqp", "old");
  temp.write("equip97.txt", "old");
  Document document;
  newEquipmentFile(document);
  // The display order is changed first, so the save must put units back in unit order.
  test::setOrder(document, {0});
  test::markChanged(document);

  ASSERT_TRUE(saveEquipmentFile(document, temp.path(), temp.path(), "txt"));

  EXPECT_TRUE(document.inUnitOrder());
  EXPECT_FALSE(document.changed());
  // The pair is replaced under the names it had.
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"equip97.eqp", "equip97.txt"}));
  std::string eqp = temp.read("equip97.eqp");
  // The two-byte count 1, then 73 bytes of one zero-filled record.
  EXPECT_EQ(eqp.size(), 75u);
  EXPECT_EQ(eqp, std::string("\x01\x00", 2) + std::string(73, '\0'));
  EXPECT_EQ(temp.read("equip97.txt"), "Not Used\r\n");
}

TEST(EquipmentFileWrite, EmptyStoreWritesACountOfZeroAndAnEmptyNamesFile) {
  TempFolder temp;
  Document document;
  ASSERT_TRUE(saveEquipmentFile(document, temp.path(), temp.path(), "fra"));
  // An empty document writes only a zero count and an empty names file, and a new pair gets
  // upper-case names.
  EXPECT_EQ(temp.read("EQUIP97.EQP"), std::string(2, '\0'));
  EXPECT_EQ(temp.read("EQUIP97.FRA"), "");
}

TEST(EquipmentFileWrite, NameWithALineBreakStaysOnOneLine) {
  Document document;
  test::fillDocument(document, {{"Not Used", {}}, {"Two\r\nLines", {}}, {"Next", {}}});
  // The CRLF inside a name becomes two blanks, so the names file keeps one line per unit.
  EXPECT_EQ(namesFileBytes(document), "Not Used\r\nTwo  Lines\r\nNext\r\n");
}

TEST(EquipmentFileWrite, FailedWriteKeepsOldFilesAndTheChangedFlag) {
  TempFolder temp;
  temp.write("EQUIP97.EQP", "old eqp");
  temp.write("EQUIP97.TXT", "old names");
  Document document;
  newEquipmentFile(document);
  test::markChanged(document);
  // Fails only the write of the names file, after the .eqp has been handled.
  io::setIoFaultHook([](io::IoStep step, const std::string& path) -> std::optional<std::string> {
    if (step == io::IoStep::Write && path.find("EQUIP97.TXT") != std::string::npos) return "disk full";
    return std::nullopt;
  });

  Status saved = saveEquipmentFile(document, temp.path(), temp.path(), "txt");
  // The hook is cleared before any assertion can stop the test, so later tests run without it.
  io::setIoFaultHook(nullptr);

  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().find("disk full"), std::string::npos) << saved.error();
  EXPECT_NE(saved.error().find(temp.path()), std::string::npos) << saved.error();
  EXPECT_EQ(temp.read("EQUIP97.EQP"), "old eqp");
  EXPECT_EQ(temp.read("EQUIP97.TXT"), "old names");
  // Both old files keep their contents, and the folder holds only the original two files.
  EXPECT_EQ(temp.names().size(), 2u) << "no temporary file left behind";
  EXPECT_TRUE(document.changed());
}

TEST(EquipmentFileWrite, RefusesAnExtensionThatCouldNotNameANamesFile) {
  TempFolder temp;
  Document document;
  newEquipmentFile(document);
  // The data file's own extension in either case, an empty extension, and ones with path
  // separators are refused for both saving and loading.
  for (const std::string ext : {"eqp", "EQP", "", "../x", "t/t"}) {
    EXPECT_FALSE(saveEquipmentFile(document, temp.path(), temp.path(), ext)) << ext;
    EXPECT_FALSE(loadEquipmentFile(document, temp.path(), temp.path(), ext).loaded) << ext;
  }
  // No refused call created any file.
  EXPECT_TRUE(temp.names().empty());
}

}  // namespace
}  // namespace zr4
