/*
 * Runs the command-line tool's diff and merge commands on equipment pairs generated into a
 * temporary folder, and checks their output, exit status and the files they leave behind. basePair
 * builds five units with known fuel values and names. Each test copies it and edits the copy into
 * variants, and writePair saves a variant as the EQP and TXT files of one folder whose path the
 * commands take. Diff exits 0 for identical pairs, 1 for differences and 2 for trouble. Merge
 * takes base, ours and theirs, and writes to -o only when no conflict is left or --prefer settles
 * them. It refuses an output folder or report path that would replace one of its inputs or a file
 * of the written pair.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "equipment_builder.h"
#include "temp_folder.h"
#include "tool_run.h"

namespace zr4 {
namespace {

using test::TempFolder;
using test::unitRecord;

using test::runTool;
using test::ToolRun;

// A generated pair: units as given, each record's Index its unit number (as a save leaves it).
struct PairSpec {
  // writePair stores records.size() as the unit count, so tests that add or drop a unit change
  // records and names together.
  std::vector<UnitRecord> records;
  std::vector<std::string> names;
};

// Record i carries Index i and fuel 10 * i, so units 0..4 have fuel 0, 10, 20, 30, 40; the
// expected diff lines quote these values.
PairSpec basePair() {
  PairSpec pair;
  for (int unit = 0; unit < 5; ++unit) {
    UnitRecord record = unitRecord(unit % 3, "ic" + std::to_string(unit));
    record.Index = static_cast<int16_t>(unit);
    record.fuel = static_cast<uint8_t>(10 * unit);
    pair.records.push_back(record);
    // Unit 0 is named "Not Used" and the others "Unit 1" to "Unit 4"; the expected output lines
    // quote these names.
    pair.names.push_back(unit == 0 ? "Not Used" : "Unit " + std::to_string(unit));
  }
  return pair;
}

std::string writePair(const TempFolder& temp, const std::string& folder, const PairSpec& pair) {
  temp.write(folder + "/EQUIP97.EQP", test::eqpBytes(static_cast<int>(pair.records.size()), pair.records));
  temp.write(folder + "/EQUIP97.TXT", test::namesBytes(pair.names));
  return temp.file(folder);
}

TEST(CompareCli, DiffExitStatusAndFormats) {
  TempFolder temp;
  const std::string a = writePair(temp, "a", basePair());
  PairSpec changed = basePair();
  changed.records[2].fuel = 99;
  // A name holding quotes and a comma tests quoting: CSV output doubles each quote and wraps the
  // field in quotes, while the text format prints it raw.
  changed.names[3] = "Tank \"big\", new";
  // Unit 5 copies unit 4 and is renumbered to 5. It exists only in B, so diff reports it as one
  // "(unit)" row rather than field by field.
  changed.records.push_back(changed.records[4]);
  changed.records[5].Index = 5;
  changed.names.push_back("Extra");
  const std::string b = writePair(temp, "b", changed);

  ToolRun same = runTool(temp, "diff " + a + " " + a + " --format csv");
  EXPECT_EQ(same.exitCode, 0) << same.err;
  EXPECT_EQ(same.out, "Index,Field,A,B\r\n");

  ToolRun csv = runTool(temp, "diff " + a + " " + b + " --format csv");
  EXPECT_EQ(csv.exitCode, 1) << csv.err;
  EXPECT_EQ(csv.out,
            "Index,Field,A,B\r\n"
            "2,fuel,20,99\r\n"
            "3,Name,\"Unit 3\",\"Tank \"\"big\"\", new\"\r\n"
            "5,(unit),,\"Extra\"\r\n");

  // With the arguments reversed, B is the first pair. The count reads 6 -> 5, unit 5 is "only in
  // A", and each line is labelled with the first pair's name.
  ToolRun text = runTool(temp, "diff " + b + " " + a);
  EXPECT_EQ(text.exitCode, 1) << text.err;
  EXPECT_EQ(text.out,
            "unit count: 6 -> 5\n"
            "unit 2 \"Unit 2\": fuel 99 -> 20\n"
            "unit 3 \"Tank \"big\", new\": Name Tank \"big\", new -> Unit 3\n"
            "unit 5 \"Extra\": only in A\n");

  // Each case is trouble and exits 2: a missing second pair, an unknown format, a folder holding
  // no pair, and an unknown option.
  for (const std::string& args : {"diff " + a, "diff " + a + " " + b + " --format xml",
                                  "diff " + a + " " + temp.file("nowhere"), "diff " + a + " " + b + " --bogus"}) {
    EXPECT_EQ(runTool(temp, args).exitCode, 2) << args;
  }
  ToolRun help = runTool(temp, "diff --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Exit status: 0 identical, 1 differences, 2 trouble"), std::string::npos) << help.out;
}

// The report path is matched against the output pair's file names regardless of case, so
// out/equip97.txt collides too. The refusal comes before anything is written, which info confirms
// by failing on out.
TEST(CompareCli, AReportThatWouldReplaceAFileOfTheMergedPairIsRefused) {
  TempFolder temp;
  const std::string base = writePair(temp, "base", basePair());
  const std::string merge = "merge " + base + " " + base + " " + base + " -o " + temp.file("out");
  for (const std::string& report : {temp.file("out/EQUIP97.EQP"), temp.file("out/equip97.txt")}) {
    ToolRun run = runTool(temp, merge + " --report " + report);
    EXPECT_EQ(run.exitCode, 2) << report << "\n" << run.out << run.err;
    EXPECT_NE(run.err.find("would replace"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(runTool(temp, "info " + temp.file("out")).exitCode, 1) << "no pair may be written";
  }
  // Once the pair is there, the report may still not replace it.
  ASSERT_EQ(runTool(temp, merge).exitCode, 0);
  const std::string names = temp.read("out/EQUIP97.TXT");
  // --force lets the merge replace an existing pair, but never lets the report overwrite one of
  // its files; the names file keeps its bytes.
  EXPECT_EQ(runTool(temp, merge + " --force --report " + temp.file("out/Equip97.txt")).exitCode, 2);
  EXPECT_EQ(temp.read("out/EQUIP97.TXT"), names);
}

// Ours and theirs both change unit 1's fuel away from 10, to 11 and to 12. That is exactly one
// conflict, and both the refusal and the settled message must count it in the singular.
TEST(CompareCli, OneConflictIsCountedInTheSingular) {
  TempFolder temp;
  const std::string base = writePair(temp, "base", basePair());
  PairSpec ours = basePair();
  ours.records[1].fuel = 11;
  PairSpec theirs = basePair();
  theirs.records[1].fuel = 12;
  const std::string args = "merge " + base + " " + writePair(temp, "ours", ours) + " " +
                           writePair(temp, "theirs", theirs) + " -o " + temp.file("out");
  ToolRun open = runTool(temp, args);
  EXPECT_EQ(open.exitCode, 1);
  EXPECT_EQ(open.out.substr(0, open.out.find(';')), "1 conflict");
  ToolRun settled = runTool(temp, args + " --prefer ours");
  EXPECT_EQ(settled.out, "Merged 5 units into " + temp.file("out") + " (1 conflict settled by --prefer ours).\n");
}

TEST(CompareCli, MergeOfAFileWithItselfIsIdentity) {
  TempFolder temp;
  const std::string base = writePair(temp, "base", basePair());
  ToolRun run = runTool(temp, "merge " + base + " " + base + " " + base + " -o " + temp.file("out/merged"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(temp.read("out/merged/EQUIP97.EQP"), temp.read("base/EQUIP97.EQP"));
  EXPECT_EQ(temp.read("out/merged/EQUIP97.TXT"), temp.read("base/EQUIP97.TXT"));
}

// The fuel, movement and name edits are one-sided and merge silently. The two conflicts are unit
// 2's ammo, changed by both sides, and unit 4, which ours renamed while theirs dropped it.
TEST(CompareCli, MergeWritesOnlyWhenNoConflictIsLeft) {
  TempFolder temp;
  const std::string base = writePair(temp, "base", basePair());
  PairSpec ours = basePair();
  ours.records[1].fuel = 11;    // ours only
  ours.records[2].ammo = 7;     // conflict with theirs
  ours.names[4] = "Ours four";  // ours only
  PairSpec theirs = basePair();
  theirs.records[2].ammo = 8;
  theirs.records[3].movement = 6;  // theirs only
  theirs.records.pop_back();       // unit 4 dropped, but ours renamed it: a conflict
  theirs.names.pop_back();
  const std::string oursFolder = writePair(temp, "ours", ours);
  const std::string theirsFolder = writePair(temp, "theirs", theirs);
  const std::string args = "merge " + base + " " + oursFolder + " " + theirsFolder + " -o " + temp.file("out");

  ToolRun conflicts = runTool(temp, args + " --report " + temp.file("report.txt"));
  EXPECT_EQ(conflicts.exitCode, 1) << conflicts.err;
  EXPECT_EQ(conflicts.out,
            "2 conflicts; nothing was written (--prefer ours|theirs settles them):\n"
            "unit 2 \"Unit 2\": ammo base 0, ours 7, theirs 8\n"
            "unit 4 \"Ours four\": unit base Unit 4, ours (changed), theirs (dropped)\n");
  EXPECT_TRUE(temp.names().size() == 1);  // only stderr.log: no pair, no report
  EXPECT_EQ(runTool(temp, "info " + temp.file("out")).exitCode, 1);

  // --prefer theirs settles both conflicts their way, so unit 4 is dropped and 4 units remain,
  // while ours' uncontested fuel change is still taken.
  ToolRun theirsWins = runTool(temp, args + " --prefer theirs --report " + temp.file("report.txt"));
  EXPECT_EQ(theirsWins.exitCode, 0) << theirsWins.err;
  EXPECT_EQ(theirsWins.out, "Merged 4 units into " + temp.file("out") + " (2 conflicts settled by --prefer theirs).\n");
  PairSpec expected = basePair();
  expected.records[1].fuel = 11;
  expected.records[2].ammo = 8;
  expected.records[3].movement = 6;
  expected.records.pop_back();
  expected.names.pop_back();
  const std::string expectedFolder = writePair(temp, "expected", expected);
  // Diff exiting 0 shows the merged pair equals a pair built by hand with the same changes.
  EXPECT_EQ(runTool(temp, "diff " + expectedFolder + " " + temp.file("out")).exitCode, 0);
  const std::string report = temp.read("report.txt");
  // The report uses CR LF line ends. It groups one-sided changes under the side that made them,
  // then lists each settled conflict with the side that won.
  for (const char* line : {"From ours:\r\n  unit 1 \"Unit 1\": fuel 10 -> 11\r\n",
                           "From theirs:\r\n  unit 3 \"Unit 3\": movement 0 -> 6\r\n",
                           "  unit 2 \"Unit 2\": ammo base 0, ours 7, theirs 8 -> theirs\r\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  }

  // The pair in OUT is kept unless --force.
  const std::string before = temp.read("out/EQUIP97.EQP");
  ToolRun refused = runTool(temp, args + " --prefer ours");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(temp.read("out/EQUIP97.EQP"), before);
  ToolRun forced = runTool(temp, args + " --prefer ours --force");
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  // --prefer ours keeps unit 4 with ours' name, so that name is back in the names file.
  EXPECT_NE(temp.read("out/EQUIP97.TXT").find("Ours four\r\n"), std::string::npos);

  // Nothing written may replace what the merge reads, --force or not.
  ToolRun overOurs = runTool(
      temp, "merge " + base + " " + oursFolder + " " + theirsFolder + " -o " + oursFolder + " --prefer ours --force");
  EXPECT_EQ(overOurs.exitCode, 2);
  EXPECT_NE(overOurs.err.find("is the input"), std::string::npos) << overOurs.err;
  // A report path naming an input's names file in another case is refused as well; the next two
  // checks show neither input changed.
  EXPECT_EQ(runTool(temp, args + " --prefer ours --force --report " + temp.file("theirs/equip97.txt")).exitCode, 2);
  EXPECT_EQ(temp.read("ours/EQUIP97.TXT"), test::namesBytes(ours.names));
  EXPECT_EQ(temp.read("theirs/EQUIP97.TXT"), test::namesBytes(theirs.names));

  for (const std::string& bad :
       {args.substr(0, args.find(" -o")), args + " --prefer mine",
        "merge " + base + " " + oursFolder + " " + temp.file("nowhere") + " -o " + temp.file("x")}) {
    // A missing -o, an unknown --prefer side and an absent theirs folder all end with exit 2.
    EXPECT_EQ(runTool(temp, bad).exitCode, 2) << bad;
  }
}

}  // namespace
}  // namespace zr4
