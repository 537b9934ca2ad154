/*
 * Tests the info, export-csv, suffix, report and copy commands by running the tool as a separate
 * process against pairs built in a temporary folder. The writePair helper gives most tests the
 * same four-unit pair, so names, icon counts and unit counts can be predicted. Outputs are
 * compared with what the library itself produces from the same files, such as csvText or a fresh
 * load. Exit codes are checked as 0 for success, 1 for a refused input and 2 for a usage error.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "equipment_builder.h"
#include "io/file_io.h"
#include "model/csv_export.h"
#include "model/equipment_file.h"
#include "model/window_status.h"
#include "temp_folder.h"
#include "tool_run.h"

namespace zr4 {
namespace {

using test::TempFolder;
using test::unitRecord;

using test::runTool;
using test::ToolRun;

// A pair of four units in temp/pair: two icons, one engineer.
std::string writePair(const TempFolder& temp, const std::string& ext = "txt") {
  UnitRecord engineer = unitRecord(1, "inf");
  // This flag makes suffix add append " [E]" to the unit's name, as the suffix test expects for
  // "Pioneers".
  engineer.unit_special[0] = 4;
  temp.write("pair/equip97.eqp",
             test::eqpBytes(4, {unitRecord(0), engineer, unitRecord(2, "tank"), unitRecord(2, "TANK")}));
  // The comma and quotes in a name exercise CSV quoting in export-csv.
  temp.write("pair/equip97." + ext, test::namesBytes({"Not Used", "Pioneers", "Tank, \"big\"", "Tank 2"}));
  return temp.file("pair");
}

TEST(ModelCli, InfoSummarisesThePair) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  ToolRun run = runTool(temp, "info " + pair);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const char* line :
       {"Units: 4\n", "Icons used: 2\n", "Compatibility: TRN compatible E-file,\n", "     2  Tank, \"big\"\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }

  ToolRun missing = runTool(temp, "info " + temp.file("nowhere"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("Unable to read equipment-file: "), std::string::npos) << missing.err;
  // Exit 2 marks usage errors such as an unknown extension or a missing argument, unlike the 1 of
  // an unreadable pair.
  EXPECT_EQ(runTool(temp, "info " + pair + " --ext xyz").exitCode, 2);
  EXPECT_EQ(runTool(temp, "info").exitCode, 2);
}

TEST(ModelCli, InfoWarnsAbout401Icons) {
  TempFolder temp;
  std::vector<UnitRecord> records{unitRecord(0)};
  std::vector<std::string> names{"Not Used"};
  for (int i = 1; i <= 401; ++i) {
    records.push_back(unitRecord(1, "i" + std::to_string(i)));
    names.push_back("Unit " + std::to_string(i));
  }
  // 402 records are the dummy plus 401 units, each with its own icon, one above 400.
  temp.write("pair/equip97.eqp", test::eqpBytes(402, records));
  temp.write("pair/equip97.txt", test::namesBytes(names));
  ToolRun run = runTool(temp, "info " + temp.file("pair"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& line :
       {std::string("Icons used: 401\n"), std::string("Compatibility: TRN compatible E-file,\n"),
        std::string("Status colour: orange\n"), "Warning: " + std::string(kIconWarning400) + "\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }
}

TEST(ModelCli, ExportCsvMatchesTheCoreTextOnStdoutAndInAFile) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, pair, pair, "txt").loaded);
  // The expected text comes from the library's csvText on the same pair, so the command must print
  // exactly that.
  const std::string expected = csvText(document);

  ToolRun toStdout = runTool(temp, "export-csv " + pair);
  EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, expected);

  const std::string target = temp.file("out.csv");
  ToolRun toFile = runTool(temp, "export-csv " + pair + " -o " + target);
  EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
  // The editor's text about "the equipment file" would be untrue of a CSV file.
  EXPECT_EQ(toFile.out, "Exported " + std::to_string(document.unitCount()) + " units to " + target + ".\n");
  EXPECT_EQ(temp.read("out.csv"), expected);

  // A target inside a missing folder fails with 1; no folders are made for it.
  EXPECT_EQ(runTool(temp, "export-csv " + pair + " -o " + temp.file("no/such/folder/x.csv")).exitCode, 1);
}

TEST(ModelCli, SuffixAddAndRemoveSaveThePair) {
  TempFolder temp;
  // The names file has the extension deu, which --ext then selects.
  const std::string pair = writePair(temp, "deu");
  ToolRun added = runTool(temp, "suffix add " + pair + " --ext deu");
  EXPECT_EQ(added.exitCode, 0) << added.err;
  // The pair is replaced under the names it has.
  EXPECT_EQ(temp.read("pair/equip97.deu"), "Not Used\r\nPioneers [E]\r\nTank, \"big\"\r\nTank 2\r\n");
  // The record file keeps its length: 2 header bytes plus 4 records of kRecordSize bytes.
  EXPECT_EQ(temp.read("pair/equip97.eqp").size(), 2u + 4 * kRecordSize);

  ToolRun removed = runTool(temp, "suffix remove " + pair + " --ext deu");
  EXPECT_EQ(removed.exitCode, 0) << removed.err;
  EXPECT_EQ(temp.read("pair/equip97.deu"), "Not Used\r\nPioneers\r\nTank, \"big\"\r\nTank 2\r\n");
  EXPECT_EQ(runTool(temp, "suffix flip " + pair).exitCode, 2);
}

TEST(ModelCli, ReportListsUsageAndTheMissingIconsOfTheDemo) {
  TempFolder temp;
  ASSERT_EQ(runTool(temp, "demo " + temp.file("demo")).exitCode, 0);
  const std::string data = temp.file("demo/data");
  const std::string archive = temp.file("demo/game");

  ToolRun run = runTool(temp, "report " + data + " --archive " + archive + " -o " + temp.file("shplist001.txt"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // rfind at position 0 is a prefix test: the report must start with this header and the row for
  // unit 1.
  EXPECT_EQ(temp.read("shplist001.txt").rfind("int-# Icon-name  Icon-use-count\r\n 1    ", 0), 0u);
  EXPECT_EQ(run.out.rfind("List of equip97-icons-names missing in bastion.dat\r\n", 0), 0u) << run.out;
  size_t missingLines = 0;
  // Each missing icon is printed on a line starting with ">", so each "\n>" found is counted once.
  for (size_t at = run.out.find("\n>"); at != std::string::npos; at = run.out.find("\n>", at + 1)) ++missingLines;
  EXPECT_EQ(missingLines, 2u) << "the demo points exactly two units at missing icons\n" << run.out;
  EXPECT_NE(run.out.find("You might have troubles"), std::string::npos);

  EXPECT_EQ(runTool(temp, "report " + data).exitCode, 2);
  EXPECT_EQ(runTool(temp, "report " + data + " --archive " + temp.file("nowhere")).exitCode, 1);
}

// copy writes the pair as a save does (upper-case names, Index renumbered), asks for --force before it
// replaces a pair, and refuses a bad extension as a usage error.
TEST(ModelCli, CopyWritesThePairAsTheEditorSaves) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  // Writing .keep creates the empty out folder that copy writes into.
  temp.write("out/.keep", "");
  ToolRun first = runTool(temp, "copy " + pair + " " + temp.file("out") + " --to-ext deu");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(temp.read("out/EQUIP97.DEU"), test::namesBytes({"Not Used", "Pioneers", "Tank, \"big\"", "Tank 2"}));
  Document copied;
  ASSERT_TRUE(loadEquipmentFile(copied, temp.file("out"), temp.file("out"), "deu").loaded);
  EXPECT_EQ(copied.unitCount(), 4);
  // After the copy, unit 3's Index equals its unit number.
  EXPECT_EQ(copied.record(3).Index, 3);

  ToolRun again = runTool(temp, "copy " + pair + " " + temp.file("out") + " --to-ext deu");
  // A second copy onto an existing pair is refused with 1 until --force is given.
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.err.find("--force"), std::string::npos);
  EXPECT_EQ(runTool(temp, "copy " + pair + " " + temp.file("out") + " --to-ext deu --force").exitCode, 0);
  EXPECT_EQ(runTool(temp, "copy " + pair + " " + temp.file("out") + " --to-ext eqp").exitCode, 2);
  EXPECT_EQ(runTool(temp, "copy " + pair).exitCode, 2);
}

}  // namespace
}  // namespace zr4
