/*
 * Tests the list and edit commands: --where selects units, --fields picks CSV columns, and --set
 * changes fields with =, +=, -= or *=P%, optionally only as a --dry-run. The writePair helper
 * builds a four-unit pair with known attack and cost values, so each printed "unit N field: old ->
 * new" line and each count can be traced. Refusals must leave the record file byte-identical and
 * print nothing to standard output. Counts and messages go to standard error for list and to
 * standard output for edit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "equipment_builder.h"
#include "model/equipment_file.h"
#include "temp_folder.h"
#include "tool_run.h"

namespace zr4 {
namespace {

using test::TempFolder;
using test::unitRecord;

using test::runTool;
using test::ToolRun;

// temp/pair: the dummy, two tanks (hard attack 20 and 250) and an infantry unit with a blank-padded icon.
std::string writePair(const TempFolder& temp) {
  // Both tanks are built with first argument 2, which class=TK selects just as class=2 does in the
  // demo test.
  UnitRecord tiger = unitRecord(2, "tank01");
  tiger.hard_attack = 20;
  tiger.prestige_cost = 25;
  UnitRecord maus = unitRecord(2, "tank02");
  maus.hard_attack = 250;
  maus.prestige_cost = 15;
  UnitRecord infantry = unitRecord(1);
  // The icon name is padded with blanks; icon=INF must still find this unit, regardless of letter
  // case and padding.
  infantry.setIconName("inf", ' ');
  infantry.hard_attack = 2;
  // Each Index equals its unit number, so saving renumbers nothing and edit prints no "also:"
  // line.
  tiger.Index = 1;
  maus.Index = 2;
  infantry.Index = 3;
  temp.write("pair/equip97.eqp", test::eqpBytes(4, {unitRecord(0), tiger, maus, infantry}));
  temp.write("pair/equip97.txt", test::namesBytes({"Not Used", "Tiger", "Maus \"big\"", "Grenadiers"}));
  return temp.file("pair");
}

TEST(QueryCli, ListPrintsTheMatchingUnitsInTheExportsFormat) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  // hard_attack>10 keeps the tanks (20 and 250) and drops the infantry (2).
  ToolRun run = runTool(temp, "list " + pair + " --where 'class=TK hard_attack>10' --fields Index,name,icon_name");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "\"Index\",\"Name\",\"icon_name\"\r\n1,\"Tiger\",\"tank01\"\r\n2,\"Maus \"\"big\"\"\",\"tank02\"\r\n");
  // The count goes to standard error, so standard output stays pure CSV.
  EXPECT_EQ(run.err, "2 units\n");

  ToolRun icon = runTool(temp, "list " + pair + " --where icon=INF --fields Name");
  EXPECT_EQ(icon.exitCode, 0) << icon.err;
  EXPECT_EQ(icon.out, "\"Name\"\r\n\"Grenadiers\"\r\n");

  // A condition matching no unit still prints the header and exits 0.
  ToolRun none = runTool(temp, "list " + pair + " --where zebra --fields Name");
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out, "\"Name\"\r\n");
  EXPECT_EQ(none.err, "0 units\n");

  ToolRun all = runTool(temp, "list " + pair);
  EXPECT_EQ(all.exitCode, 0);
  // Without --fields, all columns are printed, starting with Index and Name.
  EXPECT_EQ(all.out.substr(0, 16), "\"Index\",\"Name\",\"");
  EXPECT_EQ(all.err, "4 units\n");
}

TEST(QueryCli, EditPrintsEachChangedFieldAndSavesOnlyWithoutDryRun) {
  TempFolder temp;
  const std::string pair = writePair(temp);
  const std::string eqpBefore = temp.read("pair/equip97.eqp");
  // 20+5 gives 25 and 250+5 gives 255. 25×110% is 27.5 and shows as 28, while 15×110% is 16.5 and
  // shows as 16, so a half is not always rounded up.
  const std::string args = "edit " + pair + " --where class=TK --set hard_attack+=5 --set 'prestige_cost*=110%'";
  const std::string lines =
      "unit 1 hard_attack: 20 -> 25\nunit 1 prestige_cost: 25 -> 28\n"
      "unit 2 hard_attack: 250 -> 255\nunit 2 prestige_cost: 15 -> 16\n";

  ToolRun dry = runTool(temp, args + " --dry-run");
  EXPECT_EQ(dry.exitCode, 0) << dry.err;
  EXPECT_EQ(dry.out, lines + "2 units to change (2 matching); dry run, nothing written.\n");
  // The dry run leaves the record file unchanged.
  EXPECT_EQ(temp.read("pair/equip97.eqp"), eqpBefore);

  ToolRun run = runTool(temp, args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, lines + "2 units changed (2 matching); the pair is saved.\n");
  Document document;
  ASSERT_TRUE(loadEquipmentFile(document, pair, pair, "txt").loaded);
  EXPECT_EQ(document.record(1).hard_attack, 25);
  EXPECT_EQ(document.record(2).prestige_cost, 16);
  EXPECT_EQ(document.record(3).hard_attack, 2);
  // A name with quotes survives the save unchanged.
  EXPECT_EQ(document.name(2), "Maus \"big\"");

  ToolRun none = runTool(temp, "edit " + pair + " --where zebra --set hard_attack=1");
  EXPECT_EQ(none.exitCode, 0) << none.err;
  EXPECT_EQ(none.out, "0 units changed (0 matching); nothing to save.\n");
}

// What the save changes beyond the listed fields is said, dry run or not: a record whose Index is not its
// unit number and a name with blanks around it in the names file.
TEST(QueryCli, EditSaysWhatTheSaveRenumbersAndTrimsAndCountsInTheSingular) {
  TempFolder temp;
  UnitRecord tiger = unitRecord(2, "tank01");
  // Unit 1's Index of 7 differs from its unit number, but the infantry's 2 matches, so exactly one
  // Index is renumbered.
  tiger.Index = 7;
  UnitRecord infantry = unitRecord(1, "inf");
  infantry.Index = 2;
  temp.write("pair/equip97.eqp", test::eqpBytes(3, {unitRecord(0), tiger, infantry}));
  // Only the blank-padded name is trimmed, giving "1 name trimmed".
  temp.write("pair/equip97.txt", test::namesBytes({"Not Used", "Tiger", "  Grenadiers "}));
  const std::string args = "edit " + temp.file("pair") + " --where class=TK --set hard_attack=5";
  const std::string lines =
      "unit 1 hard_attack: 0 -> 5\nalso: 1 Index value renumbered to its unit number; 1 name trimmed\n";

  ToolRun dry = runTool(temp, args + " --dry-run");
  EXPECT_EQ(dry.exitCode, 0) << dry.err;
  EXPECT_EQ(dry.out, lines + "1 unit to change (1 matching); dry run, nothing written.\n");
  ToolRun run = runTool(temp, args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, lines + "1 unit changed (1 matching); the pair is saved.\n");
  // Saved, nothing is left to say.
  ToolRun again = runTool(temp, "edit " + temp.file("pair") + " --where class=TK --set hard_attack=6 --dry-run");
  // After the save, Index and names already fit, so no "also:" line remains.
  EXPECT_EQ(again.out, "unit 1 hard_attack: 5 -> 6\n1 unit to change (1 matching); dry run, nothing written.\n");

  ToolRun list = runTool(temp, "list " + temp.file("pair") + " --where class=TK --fields Index");
  // A single match uses the singular "unit".
  EXPECT_EQ(list.err, "1 unit\n");
}

// A save that fails leaves no line claiming that units changed. The folder is made immutable (root may
// write anywhere else), which needs chattr on a file system that has the flag.
TEST(QueryCli, AnEditWhoseSaveFailsDoesNotSayUnitsChanged) {
  if (test::kOnWindows) GTEST_SKIP() << "chattr is a Linux tool";
  TempFolder temp;
  const std::string pair = writePair(temp);
  // An immutable folder refuses new files and renames in it, even for root. The test skips when
  // chattr or the flag is unavailable.
  if (std::system(("chattr +i " + pair + " 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "chattr +i is not available";
  // The destructor lifts the flag again. Being declared after temp, it is destroyed before temp,
  // so the folder can then be removed.
  struct Unlock {
    std::string folder;
    ~Unlock() { [[maybe_unused]] int ignored = std::system(("chattr -i " + folder).c_str()); }
  } unlock{pair};
  ToolRun run = runTool(temp, "edit " + pair + " --where class=TK --set hard_attack=3");
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  // The change lines are still printed, but no "units changed" summary follows.
  EXPECT_EQ(run.out, "unit 1 hard_attack: 20 -> 3\nunit 2 hard_attack: 250 -> 3\n");
  EXPECT_NE(run.err.find("Nothing was changed."), std::string::npos) << run.err;
}

TEST(QueryCli, RefusalsAndUsageErrorsWriteNothing) {
  struct Case {
    std::string arguments;
    int exitCode;
    std::string inError;
  };
  const std::vector<Case> cases = {
      {"--where class=TK --set hard_attack+=10", 1,
       "Unit 2 \"Maus \"big\"\": hard_attack would become 260, outside 0..255. Nothing was changed."},
      {"--where 'hard_atack>2' --set hard_attack=1", 1, "no field \"hard_atack\""},
      {"--where country=Kestmoor --set hard_attack=1", 1, "--game GDIR"},
      {"--where '' --set hard=1", 1, "there is no field \"hard\" to change"},
      {"--where '' --set icon_name=abcdefg", 1,
       "In the change \"icon_name=abcdefg\": \"abcdefg\" is longer than the 6 characters of an icon name.\n"},
      {"--where '' --set month_avail=13", 1, "month_avail would become 13, outside 1..12."},
      {"--where ''", 2, "needs at least one --set"},
      {"--set hard_attack=1", 2, "needs --where"},
      {"--where '' --set hard_attack=1 --bogus", 2, "unknown option --bogus"},
  };
  for (const Case& c : cases) {
    // A fresh folder per case keeps one case's result from affecting another.
    TempFolder temp;
    const std::string pair = writePair(temp);
    const std::string eqpBefore = temp.read("pair/equip97.eqp");
    ToolRun run = runTool(temp, "edit " + pair + " " + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.inError), std::string::npos) << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(temp.read("pair/equip97.eqp"), eqpBefore) << c.arguments;
    // Messages that end in a full stop must not get a second one appended.
    EXPECT_EQ(run.err.find("..\n"), std::string::npos) << "a doubled full stop: " << run.err;
    // The hint on --game belongs to refusals about country names only.
    EXPECT_EQ(run.err.find("--game GDIR") != std::string::npos, c.inError == "--game GDIR") << run.err;
  }
  TempFolder temp;
  ToolRun badFields = runTool(temp, "list " + writePair(temp) + " --fields Name,colour");
  // Unknown columns are refused with 1, and the message lists the columns that exist.
  EXPECT_EQ(badFields.exitCode, 1);
  EXPECT_NE(badFields.err.find("There is no column \"colour\". Columns: Index, Name, class"), std::string::npos)
      << badFields.err;
}

TEST(QueryCli, CountryNamesComeFromTheGameTextOfTheDemo) {
  TempFolder temp;
  ASSERT_EQ(runTool(temp, "demo " + temp.file("demo")).exitCode, 0);
  const std::string base = "list " + temp.file("demo/data") + " --game " + temp.file("demo/game") + " --fields Index ";
  // Kestmoor is the demo's country 11, \xC3\x96stmark (UTF-8 on the command line) its country 15.
  for (const auto& [byName, byNumber] : {std::pair{"country=Kestmoor", "country=11"},
                                         std::pair{"'country=\xC3\x96stmark class=TK'", "'country=15 class=2'"},
                                         std::pair{"'country=\xC3\xB6STMARK class=tk'", "'country=15 class=2'"}}) {
    ToolRun named = runTool(temp, base + "--where " + byName);
    ToolRun numbered = runTool(temp, base + "--where " + byNumber);
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out, numbered.out) << byName;
    // The output must be longer than the header alone, so the country actually matched units.
    EXPECT_GT(named.out.size(), std::string("\"Index\"\r\n").size()) << byName << ": the demo has such units";
  }
  ToolRun help = runTool(temp, "edit --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("prestige_cost*=110%"), std::string::npos);
  EXPECT_NE(help.out.find("FIELD OP VALUE"), std::string::npos);
  // Each field with the operators it takes and its range.
  const size_t numbers = help.out.find("  = += -= *=P%:\n");
  const size_t lists = help.out.find("  = only");
  ASSERT_NE(numbers, std::string::npos) << help.out;
  ASSERT_NE(lists, std::string::npos) << help.out;
  const std::string numberFields = help.out.substr(numbers, lists - numbers);
  for (const char* field : {"hard_attack 0..255", "month_avail 1..12", "nn_prestige 0..32767"}) {
    EXPECT_NE(numberFields.find(field), std::string::npos) << field;
  }
  // The list fields run from "= only" up to the unit_special entries.
  const std::string listFields = help.out.substr(lists, help.out.find("unit_special(1), ", lists) - lists);
  for (const char* field : {"class 0..21", "target_type 0..3", "movement_method 0..12", "attack_sound 0..255"}) {
    EXPECT_NE(listFields.find(field), std::string::npos) << field;
  }
  EXPECT_NE(help.out.find("Exit status: 0 success, 1 input refused"), std::string::npos);
}

}  // namespace
}  // namespace zr4
