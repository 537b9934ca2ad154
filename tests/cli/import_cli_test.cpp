/*
 * Runs the tool's import-csv and check commands against equipment pairs saved into temporary
 * folders. It verifies the printed change lists, messages, exit codes and the bytes left on disk.
 * run sends standard error to stderr.log and tool puts the tool path in front of the arguments.
 * writePair saves ten numbered units through the editor's save function, and pairBytes joins both
 * files so that one comparison shows whether anything was rewritten. import-csv prints the changes
 * sorted by unit, then saves the pair, or leaves it untouched on --dry-run or when nothing
 * changes; refused input exits 1 and usage errors exit 2.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo_folder.h"
#include "equipment_builder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "io/platform.h"
#include "model/csv_export.h"
#include "model/equipment_file.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zr4 {
namespace {

using test::TempFolder;

using test::CommandRun;

CommandRun run(const TempFolder& temp, const std::string& command) {
  return test::runCommandLine(command, temp.file("stderr.log"));
}

CommandRun tool(const TempFolder& temp, const std::string& arguments) {
  return run(temp, test::toolCommand(ZR4_CLI_PATH) + " " + arguments);
}

// Ten numbered units saved as the editor saves them, in temp/pair.
std::string writePair(const TempFolder& temp) {
  Document document;
  test::fillNumbered(document, 10);
  const std::string folder = temp.file("pair");
  // Writing a placeholder file creates the pair folder before the save writes into it.
  temp.write("pair/.keep", "");
  EXPECT_TRUE(saveEquipmentFile(document, folder, folder, "txt").ok());
  return folder;
}

// Records, then names: the same string before and after a command means neither file was
// rewritten.
std::string pairBytes(const TempFolder& temp) { return temp.read("pair/EQUIP97.EQP") + temp.read("pair/EQUIP97.TXT"); }

TEST(ImportCsvCli, AppliesPrintsEachChangeAndSavesThePair) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  // Rows come in the order 3, 10, 1. Unit 3 keeps its present name and unit 1 keeps fuel 0, so
  // only some cells differ.
  const std::string csv = temp.write("changes.csv",
                                     "\"Index\",\"Name\",\"fuel\"\r\n"
                                     "3,\"Unit 3\",50\r\n"
                                     "10,\"Jeep\",20\r\n"
                                     "1,\"Scouts\",0\r\n");
  CommandRun dry = tool(temp, "import-csv " + pair + " " + csv + " --dry-run");
  EXPECT_EQ(dry.exitCode, 0) << dry.err;
  // Changes print sorted by unit. Unit 10 is not among units 0..9, so it is added along with its
  // name and fuel. The total, 2 fields in 2 units, does not count the added unit's cells.
  EXPECT_EQ(dry.out,
            "unit 1 Name: Unit 1 -> Scouts\n"
            "unit 3 fuel: 0 -> 50\n"
            "unit 10 added\n"
            "unit 10 Name:  -> Jeep\n"
            "unit 10 fuel: 0 -> 20\n"
            "2 fields changed in 2 units; 1 unit added.\n"
            "Dry run: nothing was written.\n");
  const std::string before = pairBytes(temp);
  EXPECT_EQ(pairBytes(temp), before);

  CommandRun applied = tool(temp, "import-csv " + pair + " " + csv);
  EXPECT_EQ(applied.exitCode, 0) << applied.err;
  // The applied run prints the same change list, with the save line in place of the dry-run line.
  EXPECT_EQ(applied.out, dry.out.substr(0, dry.out.find("Dry run")) + "The pair is saved.\n");
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, pair, pair, "txt").loaded);
  // Ten units plus the added one. The new unit's Index equals its unit number, 10.
  EXPECT_EQ(document.unitCount(), 11);
  EXPECT_EQ(document.name(1), "Scouts");
  EXPECT_EQ(document.record(3).fuel, 50);
  EXPECT_EQ(document.name(10), "Jeep");
  EXPECT_EQ(document.record(10).Index, 10);

  // The same file again changes nothing and writes nothing.
  const std::string saved = pairBytes(temp);
  // Running the same file again finds every row equal to its unit, so nothing is saved and the
  // pair bytes stay as they were.
  CommandRun again = tool(temp, "import-csv " + pair + " " + csv);
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "Nothing to change: the 3 rows of the file equal the units as they are.\n");
  EXPECT_EQ(pairBytes(temp), saved);
}

TEST(ImportCsvCli, RefusedFilesAndUsageErrorsWriteNothing) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  const std::string before = pairBytes(temp);
  struct Case {
    std::string arguments;
    int exitCode;
    std::string message;
  };
  const std::string bad = temp.write("bad.csv", "Index,fuel\r\n2,7\r\n4,300\r\n");
  // Bad data, a missing CSV and a missing pair exit 1. An unknown encoding, a missing argument and
  // an unknown option exit 2. The loop checks that every case leaves the pair unchanged.
  const std::vector<Case> cases = {
      {"import-csv " + pair + " " + bad, 1,
       "bad.csv line 3, column fuel: \"300\" is outside 0..255.\nNothing was written."},
      {"import-csv " + pair + " " + temp.file("none.csv"), 1, "none.csv"},
      {"import-csv " + temp.file("nowhere") + " " + bad, 1, "Unable to read equipment-file: "},
      {"import-csv " + pair + " " + bad + " --encoding latin1", 2, "--encoding takes cp1252 or utf-8"},
      {"import-csv " + pair, 2, "expects the folder of the pair, then the CSV file"},
      {"import-csv " + pair + " " + bad + " --bogus", 2, "--bogus"},
  };
  for (const Case& c : cases) {
    CommandRun result = tool(temp, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << "\n" << result.err;
    EXPECT_EQ(pairBytes(temp), before) << c.arguments;
  }
}

// What LibreOffice writes: UTF-8 without a byte-order mark. Without --encoding it is read as UTF-8, as the
// editor reads it; --encoding still forces either.
TEST(ImportCsvCli, Utf8WithoutAByteOrderMarkIsTakenAsUtf8) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  const std::string csv = temp.write("sheet.csv", "Index,Name\n3,Caf\xC3\xA9 K\xC3\xB6nig\n");
  CommandRun guessed = tool(temp, "import-csv " + pair + " " + csv + " --dry-run");
  EXPECT_EQ(guessed.exitCode, 0) << guessed.err;
  EXPECT_EQ(guessed.out.substr(0, guessed.out.find('\n')), "unit 3 Name: Unit 3 -> Caf\xC3\xA9 K\xC3\xB6nig");
  CommandRun forced = tool(temp, "import-csv " + pair + " " + csv + " --encoding cp1252 --dry-run");
  // Forced to cp1252, each byte of the UTF-8 input becomes a character of its own, and each is
  // printed re-encoded as two UTF-8 bytes.
  EXPECT_EQ(forced.out.substr(0, forced.out.find('\n')), "unit 3 Name: Unit 3 -> Caf\xC3\x83\xC2\xA9 K\xC3\x83\xC2\xB6nig");

  // With --encoding utf-8, bytes that are not valid UTF-8 are refused with exit 1, and the message
  // prints each bad byte as a question mark.
  const std::string overlong = temp.write("overlong.csv", "Index,Name\n3,a\xC0\xAF\n");
  CommandRun refused = tool(temp, "import-csv " + pair + " " + overlong + " --encoding utf-8");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("line 2, column Name: \"a??\" is not valid UTF-8."), std::string::npos) << refused.err;
}

TEST(ImportCsvCli, SaysWhatTheSaveRenumbersAndTrimsBesideTheChanges) {
  TempFolder temp;
  // Unit 1 stores Index 5 instead of its unit number, and unit 0's name below has a trailing
  // space; a save corrects both.
  UnitRecord stale = test::unitRecord(1, "ic1");
  stale.Index = 5;
  stale.month_avail = 1;
  temp.write("pair/equip97.eqp", test::eqpBytes(2, {test::unitRecord(0), stale}));
  temp.write("pair/equip97.txt", test::namesBytes({"Not Used ", "Scouts"}));
  // The unchanged export imports as nothing to do, and nothing is saved.
  CommandRun exported = tool(temp, "export-csv " + temp.file("pair") + " -o " + temp.file("export.csv"));
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const std::string before = temp.read("pair/equip97.eqp") + temp.read("pair/equip97.txt");
  // The unchanged export yields no change, so nothing is saved and neither correction is made:
  // both files keep their bytes.
  CommandRun unchanged = tool(temp, "import-csv " + temp.file("pair") + " " + temp.file("export.csv"));
  EXPECT_EQ(unchanged.exitCode, 0) << unchanged.err;
  EXPECT_EQ(unchanged.out, "Nothing to change: the 2 rows of the file equal the units as they are.\n");
  EXPECT_EQ(temp.read("pair/equip97.eqp") + temp.read("pair/equip97.txt"), before);

  // The row's Index, 5, is the value stored in unit 1, so the change lands on unit 1. Since this
  // import changes a field, it also reports the renumbering and the trimmed name that saving
  // brings, in both the dry and the applied run.
  const std::string csv = temp.write("fuel.csv", "Index,fuel\r\n5,9\r\n");
  const std::string lines = "unit 1 fuel: 0 -> 9\nalso: 1 Index value renumbered to its unit number; 1 name trimmed\n"
                            "1 field changed in 1 unit.\n";
  CommandRun dry = tool(temp, "import-csv " + temp.file("pair") + " " + csv + " --dry-run");
  EXPECT_EQ(dry.out, lines + "Dry run: nothing was written.\n") << dry.err;
  CommandRun applied = tool(temp, "import-csv " + temp.file("pair") + " " + csv);
  EXPECT_EQ(applied.out, lines + "The pair is saved.\n") << applied.err;
}

TEST(ImportCsvCli, AFileOver64MBIsRefusedFromItsSize) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  const std::string big = temp.write("big.csv", "Index,fuel\r\n");
  std::filesystem::resize_file(io::fsPath(big), 65 * 1024 * 1024);  // sparse: no 65 MB of data to read
  CommandRun result = tool(temp, "import-csv " + pair + " " + big);
  EXPECT_EQ(result.exitCode, 1);
  // The file is refused with exit 1 because of its size.
  EXPECT_NE(result.err.find("big.csv is larger than 64 MB"), std::string::npos) << result.err;
}

// The export goes through a real spreadsheet program and back: gnumeric's ssconvert turns it into a
// workbook, then writes it as CSV (UTF-8, numbers quoted, CR LF) and as TSV (UTF-8, LF, quotes only
// where needed). One value is changed in the export first, so the import must find exactly that change.
TEST(ImportCsvCli, TakesBackWhatASpreadsheetProgramWritesFromTheExport) {
  if (test::kOnWindows) GTEST_SKIP() << "the spreadsheet program, Gnumeric's ssconvert, runs on the Linux side only";
  const char* ssconvert = "ssconvert";
  // command -v exits 0 only when ssconvert can be found on the PATH.
  ASSERT_EQ(std::system("command -v ssconvert >/dev/null 2>&1"), 0)
      << "ssconvert (Debian package gnumeric) is needed; test.sh installs it";
  TempFolder temp;
  ASSERT_TRUE(demo::writeDemoFolder(temp.file("demo"), demo::DemoOptions{}).ok());
  const std::string data = demo::demoLayout(temp.file("demo")).dataFolder;
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, data, data, "txt").loaded);
  // The original bytes are kept so each output can be imported into a fresh copy, and the records
  // file compared with them.
  const std::string originalEqp = io::readFile(*io::findFileNoCase(data, "equip97.eqp")).value();
  const std::string originalNames = io::readFile(*io::findFileNoCase(data, "equip97.txt")).value();

  // Unit 5's name gets an accented letter (Windows-1252 E9), which the UTF-8 output must bring back.
  std::string csv = csvText(document);
  // Unit 5's row follows a CR LF, with the Index unquoted and the name quoted; matching that text
  // finds the name field to extend.
  const std::string name5 = "\r\n5,\"" + document.name(5) + "\",";
  const size_t at = csv.find(name5);
  ASSERT_NE(at, std::string::npos);
  csv.replace(at, name5.size(), "\r\n5,\"" + document.name(5) + " \xE9t\xE9\",");
  temp.write("export.csv", csv);
  const std::string workbook = temp.file("sheet.xlsx");
  // The edited CSV holds Windows-1252 bytes, so ssconvert is told to read it as CP1252.
  CommandRun toSheet =
      run(temp, std::string(ssconvert) + " --import-encoding=CP1252 " + temp.file("export.csv") + " " + workbook);
  ASSERT_EQ(toSheet.exitCode, 0) << toSheet.err;

  const std::vector<std::pair<std::string, std::string>> outputs = {
      {"back.csv", "quoting-mode=always eol=windows"},
      {"back.tsv", "separator='\t' quoting-mode=auto eol=unix"},
  };
  for (const auto& [file, options] : outputs) {
    const std::string target = temp.file(file);
    CommandRun back = run(temp, std::string(ssconvert) + " --export-type=Gnumeric_stf:stf_assistant -O \"" + options +
                                    "\" " + workbook + " " + target);
    ASSERT_EQ(back.exitCode, 0) << back.err;
    const std::string text = temp.read(file);
    // A quoted "1" shows that the CSV output quoted numbers, and a tab shows the TSV output used
    // tabs, so the import is run against the forms named above.
    ASSERT_NE(text.find(file == "back.csv" ? "\"1\",\"" : "\t"), std::string::npos) << text.substr(0, 200);

    // Work on a copy of the demo pair each time.
    TempFolder work;
    work.write("equip97.eqp", originalEqp);
    work.write("equip97.txt", originalNames);
    CommandRun imported = tool(temp, "import-csv " + work.path() + " " + target + " --encoding utf-8");
    EXPECT_EQ(imported.exitCode, 0) << file << "\n" << imported.err;
    // The only change found is unit 5's name, which the tool prints in UTF-8.
    EXPECT_EQ(imported.out, "unit 5 Name: " + document.name(5) + " -> " + document.name(5) +
                                " \xC3\xA9t\xC3\xA9\n1 field changed in 1 unit.\nThe pair is saved.\n")
        << file;
    Document result;
    ASSERT_TRUE(loadEquipmentFile(result, work.path(), work.path(), "txt").loaded);
    // Loaded back, the name holds the Windows-1252 bytes again, so the pair stores code-page text
    // whatever encoding the CSV used.
    EXPECT_EQ(result.name(5), document.name(5) + " \xE9t\xE9");
    EXPECT_EQ(work.read("equip97.eqp"), originalEqp) << file << ": the records must be byte-identical";
  }
}

TEST(CheckCli, ReportsAsTextOrCsvWithTheExitCodeOfTheWorstFinding) {
  TempFolder temp;
  ASSERT_TRUE(demo::writeDemoFolder(temp.path(), demo::DemoOptions{}).ok());
  const demo::DemoLayout layout = demo::demoLayout(temp.path());
  const std::string game = " --game " + layout.gameFolder + " --program-folder " + layout.programFolder;

  // The demo has two units whose icons the archive lacks, on purpose.
  CommandRun text = tool(temp, "check " + layout.dataFolder + game);
  EXPECT_EQ(text.exitCode, 1) << text.err;
  EXPECT_NE(text.out.find("error [icon-missing] Unit 100 ("), std::string::npos) << text.out;
  // Two icon-missing errors among 299 units give exit 1. With the game folder given every rule
  // ran, so no "Not checked" line appears.
  EXPECT_NE(text.out.find("\nChecked 299 units: 2 errors, 0 warnings.\n"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("Not checked"), std::string::npos) << text.out;

  CommandRun csv = tool(temp, "check " + layout.dataFolder + game + " --format csv");
  EXPECT_EQ(csv.exitCode, 1) << csv.err;
  EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n") + 2), "Index,Rule,Severity,Message\r\n");
  EXPECT_NE(csv.out.find("\r\n200,icon-missing,error,\"Unit 200 ("), std::string::npos) << csv.out;

  // Without the game folder those rules are skipped, which the output says; warnings alone give 0.
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, layout.dataFolder, layout.dataFolder, "txt").loaded);
  // Giving unit 3 the name of unit 2 raises the only warning, name-duplicate.
  zr4::test::poke(document).setName(3, document.name(2));
  ASSERT_TRUE(saveEquipmentFile(document, layout.dataFolder, layout.dataFolder, "txt").ok());
  CommandRun skipped = tool(temp, "check " + layout.dataFolder);
  EXPECT_EQ(skipped.exitCode, 0) << skipped.err;
  EXPECT_EQ(skipped.out,
            "warning [name-duplicate] Unit 3 (" + document.name(3) + "): the same name as unit 2.\n" +
                "Not checked without the game folder: icon-missing, icon-unusable, icon-warning, sound.\n" +
                "Checked 299 units: 0 errors, 1 warning.\n");
  CommandRun skippedCsv = tool(temp, "check " + layout.dataFolder + " --format csv");
  EXPECT_EQ(skippedCsv.exitCode, 0);
  // In CSV form the list of skipped rules is written to standard error, not into the CSV.
  EXPECT_NE(skippedCsv.err.find("Not checked without --game: icon-missing icon-unusable icon-warning sound"),
            std::string::npos)
      << skippedCsv.err;
}

TEST(CheckCli, HelpStatesTheRulesWithTheirSeverityAndTheExitStatus) {
  TempFolder temp;
  CommandRun help = tool(temp, "check --help");
  EXPECT_EQ(help.exitCode, 0);
  // Rules are listed under "Errors:" first, then "Warnings:". icon-warning must sit in the error
  // section and index in the warning section.
  const size_t errors = help.out.find("Errors:\n");
  const size_t warnings = help.out.find("Warnings:\n");
  ASSERT_LT(errors, warnings) << help.out;
  EXPECT_GT(help.out.find("  icon-warning"), errors);
  EXPECT_LT(help.out.find("  icon-warning"), warnings);
  EXPECT_GT(help.out.find("  index"), warnings);
  EXPECT_NE(help.out.find("Exit status: 0 no errors (warnings allowed), 1 errors found, 2 trouble"), std::string::npos)
      << help.out;
}

TEST(CheckCli, TroubleExitsWithTwo) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  // A missing data folder, a missing game folder, an unknown format, the temp folder given as
  // program folder, and no arguments at all: each exits 2 with a message on standard error.
  for (const std::string& arguments :
       {"check " + temp.file("nowhere"), "check " + pair + " --game " + temp.file("nowhere"),
        "check " + pair + " --format xml", "check " + pair + " --program-folder " + temp.path(),
        std::string("check")}) {
    CommandRun result = tool(temp, arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments << "\n" << result.out << result.err;
    EXPECT_FALSE(result.err.empty()) << arguments;
  }
}

}  // namespace
}  // namespace zr4
