/*
 * Tests for CSV import. readCsvImport reads CSV text against a document and returns a CsvImport
 * holding the row count, counts of changed units, changed fields and added units, and a ChangeSet.
 * The document is never touched by that read. csvImportLines and csvImportSummary describe the
 * result, and applyCsvImport writes it. Cases cover refused files, which leave every slot's bytes
 * and the changed flag as they were, the choice of encoding, rows matched by stale Index values,
 * and exports rewritten the way a spreadsheet would. Those exports are imported and saved, and
 * must give back the very bytes of the original pair.
 */
#include <gtest/gtest.h>

#include <memory>

#include "demo_folder.h"
#include "equipment_builder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "model/csv_export.h"
#include "model/csv_import.h"
#include "model/equipment_file.h"
#include "model/record_fields.h"
#include "model/unit_name.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using test::fillNumbered;
using test::TempFolder;

// A document of four units: 0 "Not Used", 1 "Tiger" (icon "tk1" NUL padded), 2 "Panzer IV" (icon "tk2"
// blank padded), 3 "Flak 88".
void fillSmall(Document& document) {
  UnitRecord tiger = test::unitRecord(1, "tk1");
  tiger.soft_attack = 10;
  // Each Index equals its unit number, so rows find their units with no stale Index involved.
  tiger.Index = 1;
  UnitRecord panzer = test::unitRecord(1);
  // Blank padding here against tk1's NUL padding lets a test check that an import keeps each
  // unit's own padding bytes.
  panzer.setIconName("tk2", ' ');
  panzer.Index = 2;
  UnitRecord flak = test::unitRecord(3, "fk88");
  flak.Index = 3;
  test::fillDocument(document,
                     {{"Not Used", UnitRecord{}}, {"Tiger", tiger}, {"Panzer IV", panzer}, {"Flak 88", flak}});
}

// Encodes every one of kSlotCount slots, not only the counted units, with its name and a newline,
// then appends the count, so comparing two results catches a write to any slot, including those
// past the count.
std::string recordBytes(const Document& document) {
  std::string out;
  for (int unit = 0; unit < Document::kSlotCount; ++unit) {
    uint8_t bytes[kRecordSize];
    encodeRecord(document.record(unit), bytes);
    out.append(reinterpret_cast<const char*>(bytes), kRecordSize);
    out += document.name(unit) + '\n';
  }
  return out + std::to_string(document.unitCount());
}

TEST(CsvImport, RefusesBadFilesNamingLineColumnAndValue) {
  struct Case {
    const char* what;
    std::string csv;
    std::string message;
  };
  // The document has 4 units, so added rows must go on from unit 4: a row for 6 after 4 skips 5,
  // and a lone row for 5 skips 4. The two name-too-long cases check the start and end of one
  // message, which names 256 characters against a limit of 255.
  const std::vector<Case> cases = {
      {"empty file", "", "in.csv: the file is empty"},
      {"unknown column", "Index,soft_attak\r\n1,5\r\n", "in.csv line 1, column 2: \"soft_attak\" is not a column"},
      {"duplicate column", "Index,fuel,ammo,fuel\r\n",
       "in.csv line 1, column 4: \"fuel\" is named twice (first in column 2)"},
      {"no Index column", "Name,fuel\r\n\"A\",5\r\n", "in.csv line 1: the header row has no \"Index\" column"},
      {"value out of a byte's range", "Index,fuel\r\n1,5\r\n2,256\r\n",
       "in.csv line 3, column fuel: \"256\" is outside 0..255."},
      {"negative byte", "Index,ammo\r\n1,-1\r\n", "in.csv line 2, column ammo: \"-1\" is outside 0..255."},
      {"sound outside its list", "Index,attack_sound\r\n1,32768\r\n",
       "in.csv line 2, column attack_sound: \"32768\" is outside 0..255."},
      {"huge number", "Index,fuel\r\n1,1e300\r\n", "in.csv line 2, column fuel: \"1e300\" is outside 0..255."},
      {"non-number", "Index,fuel\r\n1,lots\r\n", "in.csv line 2, column fuel: \"lots\" is not a number."},
      {"empty number", "Index,fuel\r\n1,\r\n", "in.csv line 2, column fuel: \"\" is not a number."},
      {"fraction", "Index,fuel\r\n1,12.5\r\n", "in.csv line 2, column fuel: \"12.5\" is not a whole number."},
      {"bad Index", "Index,fuel\r\nx,1\r\n", "in.csv line 2, column Index: \"x\" is not a unit number."},
      {"Index out of range", "Index,fuel\r\n5000,1\r\n", "in.csv line 2, column Index: \"5000\" is outside 0..4999"},
      {"negative Index", "Index,fuel\r\n-1,1\r\n", "in.csv line 2, column Index: \"-1\" is outside 0..4999"},
      {"same unit twice", "Index,fuel\r\n2,1\r\n1,1\r\n2,3\r\n",
       "in.csv line 4, column Index: unit 2 is given twice (first on line 2)."},
      {"gap in added units", "Index,fuel\r\n4,1\r\n6,1\r\n",
       "in.csv line 3, column Index: unit 6 would leave a gap: the file has 4 units, so new units go on from unit 4 "
       "and "
       "unit 5 has no row."},
      {"added units start after a gap", "Index,fuel\r\n5,1\r\n",
       "in.csv line 2, column Index: unit 5 would leave a gap"},
      {"too few values", "Index,fuel,ammo\r\n1,2\r\n", "in.csv line 2: 2 values where the header row names 3 columns."},
      {"too many values", "Index,fuel\r\n1,2,3\r\n", "in.csv line 2: 3 values where the header row names 2 columns."},
      {"name with a line break", "Index,Name\r\n1,\"Ti\nger\"\r\n",
       "in.csv line 2, column Name: \"Ti\nger\" holds a line break"},
      {"name too long", "Index,Name\r\n2,\"" + std::string(kMaxNameLength + 1, 'n') + "  \"\r\n",
       "in.csv line 2, column Name: \"nnnn"},
      {"name too long, the limit named", "Index,Name\r\n2,\"" + std::string(kMaxNameLength + 1, 'n') + "\"\r\n",
       "is 256 characters long; a unit name may have at most 255 characters."},
      {"icon name too long", "Index,icon_name\r\n1,\"tiger12\"\r\n",
       "in.csv line 2, column icon_name: \"tiger12\" is longer than the 6 characters of an icon name."},
      {"unclosed quote", "Index,Name\r\n1,\"Tiger\r\n", "in.csv line 2, column 2: a quoted value is not closed."},
      {"text after a quote", "Index,Name\r\n1,\"Ti\"ger\r\n",
       "in.csv line 2, column 2: text follows the closing quote"},
      {"line numbers count lines inside quotes", "Index,Name,fuel\r\n1,\"A\nB\",1\r\n2,\"C\",x\r\n",
       "in.csv line 2, column Name"},
  };
  for (const Case& c : cases) {
    Document document;
    fillSmall(document);
    const std::string before = recordBytes(document);
    Result<CsvImport> result = readCsvImport(document, c.csv, "in.csv");
    ASSERT_FALSE(result.ok()) << c.what;
    // Messages are matched as substrings, so some cases fix only the start or the end of the text.
    EXPECT_NE(result.error().find(c.message), std::string::npos) << c.what << "\n got: " << result.error();
    // Comparing all slot bytes and the changed flag shows a refused read wrote nothing.
    EXPECT_EQ(recordBytes(document), before) << c.what;
    EXPECT_FALSE(document.changed()) << c.what;
  }
}

TEST(CsvImport, RefusesNamesThatWindows1252CannotHold) {
  Document document;
  fillSmall(document);
  // U+0100 (Latin A with macron) is not in Windows-1252; the value is shown with the character replaced.
  const std::string csv = "Index,Name\r\n1,\"Tiger \xC4\x80\"\r\n";
  Result<CsvImport> result = readCsvImport(document, csv, "in.csv", CsvEncoding::Utf8);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(),
            "in.csv line 2, column Name: \"Tiger ??\" holds a character that Windows-1252 cannot hold.");
  // Bytes that are no UTF-8 (a stray byte, an overlong form of "/") are said to be that.
  for (const std::string& csv : {std::string("\xEF\xBB\xBFIndex,icon_name\r\n1,\"t\xFF\"\r\n"),
                                 std::string("\xEF\xBB\xBFIndex,Name\r\n1,\"a\xC0\xAF\"\r\n")}) {
    result = readCsvImport(document, csv, "in.csv");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("line 2, column "), std::string::npos) << result.error();
    EXPECT_NE(result.error().find("is not valid UTF-8."), std::string::npos) << result.error();
  }
  // A NUL in a value is shown, not left to end the message early.
  result = readCsvImport(document, std::string("Index,Name\r\n1,\"a") + '\0' + "b\"\r\n", "in.csv");
  ASSERT_FALSE(result.ok());
  // The NUL must not appear raw; it is written as <NUL> inside the quoted value.
  EXPECT_EQ(result.error().find('\0'), std::string::npos);
  EXPECT_NE(result.error().find("\"a<NUL>b\" holds a line break or NUL character"), std::string::npos)
      << result.error();
}

TEST(CsvImport, ColumnsInAnyOrderRowsInAnyOrderAndAddedUnits) {
  Document document;
  fillSmall(document);
  // Tab-separated, with the columns and rows both out of order. Rows 4 and 5 lie past the count of
  // 4 and together leave no gap, so the count becomes 6.
  const std::string csv =
      "fuel\tIndex\tName\ticon_name\r\n"
      "\"40\"\t5\tStuka\t\"ju87\"\r\n"
      "7\t2\t  Panzer IV  \ttk2\r\n"
      "0\t1\tTiger II\t\"tk1   \"\r\n"
      "9\t4\tOpel Blitz\ttruck\r\n";
  Result<CsvImport> result = readCsvImport(document, csv, "in.csv");
  ASSERT_TRUE(result.ok()) << result.error();
  const CsvImport& import = *result;
  EXPECT_EQ(import.rows, 4);
  // Units 1 and 2 change one field each: Tiger's name and Panzer IV's fuel. Panzer IV's
  // blank-surrounded name and Tiger's blank-padded icon match what the units hold, so they count
  // as no change.
  EXPECT_EQ(import.changedUnits, 2);
  EXPECT_EQ(import.addedUnits, 2);
  EXPECT_EQ(import.changedFields, 2);
  EXPECT_EQ(import.changes.unitCount, 6);
  const std::string blankIcon(6, ' ');
  // Lines go by unit. An added unit gets an "added" line, then one line per field that differs
  // from a default record, with icon names shown as six blank-padded characters.
  EXPECT_EQ(csvImportLines(document, import),
            (std::vector<std::string>{
                "unit 1 Name: Tiger -> Tiger II", "unit 2 fuel: 0 -> 7", "unit 4 added", "unit 4 Name:  -> Opel Blitz",
                "unit 4 fuel: 0 -> 9", "unit 4 icon_name: " + blankIcon + " -> truck ", "unit 5 added",
                "unit 5 Name:  -> Stuka", "unit 5 fuel: 0 -> 40", "unit 5 icon_name: " + blankIcon + " -> ju87  "}));
  EXPECT_EQ(csvImportSummary(import), "2 fields changed in 2 units; 2 units added.");

  // Unit 3 has no row, so its record must come through the apply byte for byte.
  const UnitRecord flak = document.record(3);
  ASSERT_TRUE(applyCsvImport(document, import).ok());
  EXPECT_EQ(document.unitCount(), 6);
  EXPECT_TRUE(document.changed());
  EXPECT_EQ(document.name(1), "Tiger II");
  EXPECT_EQ(document.record(1).iconNameRaw(), std::string("tk1\0\0\0", 6));  // unchanged padding
  EXPECT_EQ(document.record(2).iconNameRaw(), "tk2   ");
  EXPECT_EQ(document.record(2).fuel, 7);
  EXPECT_EQ(document.name(2), "Panzer IV");
  EXPECT_EQ(document.name(4), "Opel Blitz");
  EXPECT_EQ(document.record(4).Index, 4);
  EXPECT_EQ(document.record(4).fuel, 9);
  // A newly written icon name is NUL-padded, and an added unit's Index is set to its unit number.
  EXPECT_EQ(document.record(4).iconNameRaw(), std::string("truck\0", 6));
  EXPECT_EQ(document.record(5).iconNameRaw(), std::string("ju87\0\0", 6));
  EXPECT_EQ(document.record(5).fuel, 40);
  EXPECT_EQ(document.record(3), flak);
}

// A file written by another program may hold records whose Index is not their unit number, and the export
// writes that Index: its rows still find their units, and an Index that names no unit safely is refused.
TEST(CsvImport, RowsOfAPairWithStaleIndexValuesFindTheUnitsTheExportWrote) {
  // Builds a fresh small document, then writes the given Index values straight into units 2 and 3.
  auto withIndexes = [](int index2, int index3) {
    auto document = std::make_unique<Document>();
    fillSmall(*document);
    test::poke(*document).record(2).Index = static_cast<int16_t>(index2);
    test::poke(*document).record(3).Index = static_cast<int16_t>(index3);
    return document;
  };
  // The pairs are swapped Indexes, an Index (7) that names no unit, and one Index held twice. In
  // each case the document's own export imports with no changes.
  for (const auto& [index2, index3] : {std::pair{3, 2}, std::pair{2, 7}, std::pair{3, 3}}) {
    std::unique_ptr<Document> document = withIndexes(index2, index3);
    Result<CsvImport> unchanged = readCsvImport(*document, csvText(*document), "in.csv");
    ASSERT_TRUE(unchanged.ok()) << index2 << "," << index3 << ": " << unchanged.error();
    EXPECT_TRUE(unchanged->changes.units.empty()) << index2 << "," << index3;
  }
  // Rows in another order go by the Index each record holds.
  std::unique_ptr<Document> swapped = withIndexes(3, 2);
  // Unit 2 holds Index 3, so row 3 sets unit 2's fuel to 44. Entries are listed by unit, so
  // units[0] is unit 2 and units[1] is unit 3 with 33.
  Result<CsvImport> reordered = readCsvImport(*swapped, "Index,fuel\r\n3,44\r\n2,33\r\n", "in.csv");
  ASSERT_TRUE(reordered.ok()) << reordered.error();
  ASSERT_EQ(reordered->changes.units.size(), 2u);
  EXPECT_EQ(reordered->changes.units[0].unit, 2);
  EXPECT_EQ(reordered->changes.units[0].record.fuel, 44);
  EXPECT_EQ(reordered->changes.units[1].record.fuel, 33);
  // Two records holding one Index: a row giving it names neither safely.
  std::unique_ptr<Document> twice = withIndexes(3, 3);
  Result<CsvImport> ambiguous = readCsvImport(*twice, "Index,fuel\r\n3,5\r\n", "in.csv");
  ASSERT_FALSE(ambiguous.ok());
  EXPECT_NE(ambiguous.error().find("in.csv line 2, column Index: 3 is the record Index of units 2 and 3 (a stale Index"),
            std::string::npos)
      << ambiguous.error();
}

TEST(CsvImport, ANameOfTheLongestLengthIsTaken) {
  Document document;
  fillSmall(document);
  const std::string name(kMaxNameLength, 'n');
  // The blanks on both sides are trimmed, leaving exactly kMaxNameLength characters, which is
  // taken, where one more is refused above.
  Result<CsvImport> result = readCsvImport(document, "Index,Name\r\n2,\"  " + name + "  \"\r\n", "in.csv");
  ASSERT_TRUE(result.ok()) << result.error();
  ASSERT_TRUE(applyCsvImport(document, *result).ok());
  EXPECT_EQ(document.name(2), name);
}

TEST(CsvImport, Utf8NamesBecomeWindows1252) {
  // The first text has a byte order mark and yields UTF-8 even though Cp1252 is asked. The second,
  // with no mark, asks for Utf8 and uses bare values with LF line ends. Both must store the two
  // UTF-8 sequences as their single Windows-1252 bytes.
  for (const auto& [csv, encoding] : std::vector<std::pair<std::string, CsvEncoding>>{
           {"\xEF\xBB\xBFIndex,Name\r\n3,\"Caf\xC3\xA9 \xE2\x82\xAC\"\r\n", CsvEncoding::Cp1252},
           {"Index,Name\n3,Caf\xC3\xA9 \xE2\x82\xAC\n", CsvEncoding::Utf8}}) {
    Document document;
    fillSmall(document);
    Result<CsvImport> result = readCsvImport(document, csv, "in.csv", encoding);
    ASSERT_TRUE(result.ok()) << result.error();
    ASSERT_TRUE(applyCsvImport(document, *result).ok());
    EXPECT_EQ(document.name(3), "Caf\xE9 \x80");
  }
  // Read as Windows-1252, the same bytes are taken as they stand.
  Document document;
  fillSmall(document);
  // No encoding is given, and a lone E9 byte is no valid UTF-8, so the file counts as Windows-1252
  // and the byte is stored unchanged.
  Result<CsvImport> result = readCsvImport(document, "Index,Name\r\n3,Caf\xE9\r\n", "in.csv");
  ASSERT_TRUE(result.ok()) << result.error();
  ASSERT_TRUE(applyCsvImport(document, *result).ok());
  EXPECT_EQ(document.name(3), "Caf\xE9");
}

TEST(CsvImport, TheEditorTakesValidUtf8BeyondAsciiAsUtf8) {
  // Only a byte order mark, or complete valid sequences beyond ASCII, give Utf8. Pure ASCII, a
  // cut-off sequence, an overlong form or a surrogate give Cp1252.
  EXPECT_EQ(likelyCsvEncoding("Index,Name\r\n1,Caf\xC3\xA9\r\n"), CsvEncoding::Utf8);
  EXPECT_EQ(likelyCsvEncoding("\xEF\xBB\xBFIndex"), CsvEncoding::Utf8);
  EXPECT_EQ(likelyCsvEncoding("Index,Name\r\n1,Caf\xE9\r\n"), CsvEncoding::Cp1252);
  EXPECT_EQ(likelyCsvEncoding("Index,Name\r\n1,\xC3"), CsvEncoding::Cp1252);  // cut short
  EXPECT_EQ(likelyCsvEncoding("Index,Name\r\n1,Cafe"), CsvEncoding::Cp1252);
  EXPECT_EQ(likelyCsvEncoding("Index,Name\r\n1,a\xC0\xAF"), CsvEncoding::Cp1252);  // overlong
  EXPECT_EQ(likelyCsvEncoding("Index,Name\r\n1,\xED\xA0\x80"), CsvEncoding::Cp1252);  // a surrogate
}

// What a spreadsheet program makes of the export: every value bare or quoted at will, blanks after the
// icon name dropped, LF line ends, and the separator of its choice.
std::string spreadsheetStyle(const std::string& csv, char separator, bool quoteNumbers) {
  // Splits the text at CRLF and unquotes each cell, reading doubled quotes as one quote. It then
  // trims trailing blanks, re-quotes only cells holding a comma, tab or quote, and joins the cells
  // with the separator and an LF. If quoteNumbers is set, cells that look like numbers are quoted
  // as well.
  std::string out;
  size_t pos = 0;
  while (pos < csv.size()) {
    const size_t end = csv.find("\r\n", pos);
    const std::string line = csv.substr(pos, end - pos);
    pos = end + 2;
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') {
        // Inside quotes a doubled quote stands for one literal quote; any other quote opens or
        // closes quoting.
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          cells.back() += '"';
          ++i;
        } else {
          quoted = !quoted;
        }
      } else if (line[i] == ',' && !quoted) {
        cells.emplace_back();
      } else {
        cells.back() += line[i];
      }
    }
    for (std::string& cell : cells) {
      while (!cell.empty() && cell.back() == ' ') cell.pop_back();
      if (cell.find_first_of(",\t\"") != std::string::npos) {
        std::string quotedCell = "\"";
        for (char c : cell) quotedCell += c == '"' ? std::string("\"\"") : std::string(1, c);
        cell = quotedCell + "\"";
      }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) out += separator;
      // Only the first character decides: a digit or '-' marks a number.
      const bool number =
          !cells[i].empty() && (std::isdigit(static_cast<unsigned char>(cells[i][0])) || cells[i][0] == '-');
      out += quoteNumbers && number ? "\"" + cells[i] + "\"" : cells[i];
    }
    out += '\n';
  }
  return out;
}

// Export, import and save give the very bytes the pair had, in every form a spreadsheet may give back.
void expectByteIdenticalRoundTrip(const std::string& folder) {
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, folder, folder, "txt").loaded);
  const std::string csv = csvText(document);
  for (const std::string& text :
       {csv, spreadsheetStyle(csv, ',', true), spreadsheetStyle(csv, '\t', false), spreadsheetStyle(csv, ',', false)}) {
    Result<CsvImport> result = readCsvImport(document, text, "equip97.csv");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->rows, document.unitCount());
    // On failure the first change line shows what the import took as different.
    EXPECT_TRUE(result->changes.units.empty()) << csvImportLines(document, *result).front();
    // Applying each empty import must leave the document unchanged, which is checked once after
    // the loop.
    ASSERT_TRUE(applyCsvImport(document, *result).ok());
  }
  EXPECT_FALSE(document.changed());
  TempFolder out;
  // The saved files are compared with the originals found in folder, looked up without regard to
  // letter case against the upper-case names the save writes.
  ASSERT_TRUE(saveEquipmentFile(document, out.path(), out.path(), "txt").ok());
  for (const auto& [written, original] :
       {std::pair{"EQUIP97.EQP", "equip97.eqp"}, std::pair{"EQUIP97.TXT", "equip97.txt"}}) {
    const std::optional<std::string> path = io::findFileNoCase(folder, original);
    ASSERT_TRUE(path.has_value()) << original;
    EXPECT_EQ(out.read(written), io::readFile(*path).value()) << original;
  }
}

TEST(CsvImport, RoundTripOfTheDemoPairIsByteIdentical) {
  TempFolder temp;
  ASSERT_TRUE(demo::writeDemoFolder(temp.path(), demo::DemoOptions{}).ok());
  expectByteIdenticalRoundTrip(demo::demoLayout(temp.path()).dataFolder);
}

TEST(CsvImport, RoundTripOf5000UnitsWithBlankAndNulPaddedIconsIsByteIdentical) {
  Document document;
  fillNumbered(document, Document::kMaxUnits);
  // One edit sets every unit. Icon padding cycles through four forms by unit % 4: NUL-padded,
  // blank-padded, a mixed NUL and blank pattern, and a full six-character name.
  DocumentEdit edit(document, "Icons");
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    UnitRecord& record = edit.record(unit);
    const std::string icon = "i" + std::to_string(unit % 97);
    switch (unit % 4) {
      case 0:
        record.setIconName(icon, '\0');
        break;
      case 1:
        record.setIconName(icon, ' ');
        break;
      case 2:
        record.icon_name = {'a', '\0', ' ', '\0', ' ', ' '};
        break;
      default:
        record.setIconName("tank12");
        break;
    }
    // Sound and prestige values differ per unit, so no two rows carry the same numbers.
    record.attack_sound = static_cast<int16_t>(-unit);
    record.nn_prestige = static_cast<int16_t>(unit * 7);
  }
  edit.commit();

  // A name with a comma and quotes must be quoted, with its quotes doubled, in the export, and
  // then read back exactly.
  zr4::test::poke(document).setName(7, "Name, with \"quotes\" and a comma");
  TempFolder temp;
  // Saving first makes the round trip start from files on disk.
  ASSERT_TRUE(saveEquipmentFile(document, temp.path(), temp.path(), "txt").ok());
  expectByteIdenticalRoundTrip(temp.path());
}

TEST(CsvImport, OneChangedValueGivesOneChangeLineAndTheWholeNewRecord) {
  Document document;
  fillNumbered(document, 10);
  std::string csv = csvText(document);
  // Change one value in the export of unit 3: soft_attack is the fourth column.
  const std::string from = "\r\n3,\"Unit 3\",3,3,";
  const size_t at = csv.find(from);
  ASSERT_NE(at, std::string::npos);
  csv.replace(at, from.size(), "\r\n3,\"Unit 3\",3,99,");
  Result<CsvImport> result = readCsvImport(document, csv, "equip97.csv");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(csvImportLines(document, *result), std::vector<std::string>{"unit 3 soft_attack: 3 -> 99"});
  EXPECT_EQ(csvImportSummary(*result), "1 field changed in 1 unit.");
  ASSERT_EQ(result->changes.units.size(), 1U);
  UnitRecord expected = document.record(3);
  expected.soft_attack = 99;
  // The entry holds the whole record, with every field but soft_attack copied from unit 3.
  EXPECT_EQ(result->changes.units[0].record, expected);
}

}  // namespace
}  // namespace zr4
