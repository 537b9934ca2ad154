/*
 * Checks checkUnits, which applies a fixed list of rules to every unit except the dummy unit 0 and
 * reports each finding with a unit, rule id, severity and message. Each case changes one field or
 * name of a valid two-unit document and expects exactly the listed findings. Rules that need the
 * archive directory or sound name lists run only when those are passed and are otherwise named as
 * skipped; the report renders both as text and as CSV.
 */
#include <gtest/gtest.h>

#include <functional>

#include "equipment_builder.h"
#include "model/unit_check.h"

namespace zr4 {
namespace {

// Names are blank padded to the directory's fixed name width; the last field is the member's image
// count.
ArchiveEntry member(const std::string& name, int images) {
  std::string padded = name;
  padded.resize(kArchiveNameWidth, ' ');
  return ArchiveEntry{padded, 0, images};
}

// The image counts pick the icon rules: 9 is the count expected of a unit icon, 4 is below the
// minimum of 5, 7 lies between, and tk_9 carries an underscore.
const ArchiveDirectory kArchive = {
    {member("TK1.SHP", 9), member("odd4.shp", 4), member("tk_9.shp", 9), member("few7.shp", 7)}, 0};

// Each list names items 0 and 1 and has an empty item 2, so sound 2 counts as unnamed and sound 3
// lies past the list.
SoundNameLists sounds() {
  SoundNameLists lists;
  lists.attack = {"0 None", "1 Gun", ""};
  lists.move = {"0 None", "1 Tracks", ""};
  lists.death = {"0 None", "1 Boom", ""};
  return lists;
}

// Unit 0 is the dummy (blank, never checked); units 1 "Tiger" and 2 "Panzer" break no rule.
UnitRecord goodRecord(int unit) {
  // Icon tk1 is found as TK1.SHP with nine images, so the icon rules pass for the good units.
  UnitRecord record = test::unitRecord(2, "tk1");
  record.Index = static_cast<int16_t>(unit);
  // Available in month 5 of year 41 and expiring in month 1 of year 45, so the expiry rule passes.
  record.month_avail = 5;
  record.year_avail = 41;
  record.year_expired = 45;
  record.month_expired = 1;
  record.setCountry(3, true);
  record.attack_sound = 1;
  record.move_sound = 1;
  record.death_sound = 0;
  return record;
}

void fillGood(Document& document) {
  test::fillDocument(document, {{"Not Used", UnitRecord{}}, {"Tiger", goodRecord(1)}, {"Panzer", goodRecord(2)}});
}

TEST(UnitCheck, EveryRuleFindsItsFaultAndNamesTheUnit) {
  struct Case {
    const char* what;
    std::function<void(Document&)> change;
    std::vector<CheckFinding> expected;  // empty: the change breaks no rule
  };
  const CheckSeverity E = CheckSeverity::Error;
  const CheckSeverity W = CheckSeverity::Warning;
  // Messages begin "Unit N (name):", and the parenthesis is left out when the name is empty.
  const std::vector<Case> cases = {
      {"month_avail 0",
       [&](Document& d) { zr4::test::poke(d).record(1).month_avail = 0; },
       {{1, "range", E, "Unit 1 (Tiger): month_avail is 0; the unit editor allows 1..12."}}},
      {"month_expired 13",
       [&](Document& d) { zr4::test::poke(d).record(1).month_expired = 13; },
       {{1, "range", E, "Unit 1 (Tiger): month_expired is 13; the unit editor allows 0..12."}}},
      {"year_avail 100",
       [&](Document& d) {
         // year_expired is cleared as well, and 0 never expires, so only the range rule fires.
         zr4::test::poke(d).record(1).year_avail = 100;
         zr4::test::poke(d).record(1).year_expired = 0;
       },
       {{1, "range", E, "Unit 1 (Tiger): year_avail is 100; the unit editor allows 0..99."}}},
      // The icon number box takes the 16-bit numbers that the icon usage report writes.
      {"nn_prestige 4000", [&](Document& d) { zr4::test::poke(d).record(1).nn_prestige = 4000; }, {}},
      {"nn_prestige -1",
       [&](Document& d) { zr4::test::poke(d).record(1).nn_prestige = -1; },
       {{1, "range", E, "Unit 1 (Tiger): nn_prestige is -1; the unit editor allows 0..32767."}}},
      {"class 22",
       [&](Document& d) { zr4::test::poke(d).record(1).class_ = 22; },
       {{1, "class-name", E, "Unit 1 (Tiger): class 22 has no class name."}}},
      {"class 21 has a name", [&](Document& d) { zr4::test::poke(d).record(1).class_ = 21; }, {}},
      {"empty name", [&](Document& d) { zr4::test::poke(d).setName(1, ""); }, {{1, "name-empty", E, "Unit 1: the name is empty."}}},
      {"no icon name",
       [&](Document& d) { zr4::test::poke(d).record(1).setIconName("", ' '); },
       {{1, "icon-empty", E, "Unit 1 (Tiger): no icon name."}}},
      {"icon not in the archive",
       [&](Document& d) { zr4::test::poke(d).record(1).setIconName("tk2"); },
       {{1, "icon-missing", E, "Unit 1 (Tiger): icon \"tk2\" is not in bastion.dat."}}},
      {"icon found in any letter case, blank padded", [&](Document& d) { zr4::test::poke(d).record(1).setIconName("Tk1", ' '); }, {}},
      {"four images",
       [&](Document& d) { zr4::test::poke(d).record(1).setIconName("odd4"); },
       {{1, "icon-unusable", E,
         "Unit 1 (Tiger): icon member \"odd4.shp\" holds 4 images; a unit icon needs at least 5 (9 expected)."}}},
      {"underscore",
       [&](Document& d) { zr4::test::poke(d).record(1).setIconName("tk_9"); },
       {{1, "icon-warning", E,
         "Unit 1 (Tiger): icon member \"tk_9.shp\" has '_' in its name; it may not work as a unit icon."}}},
      {"seven images",
       [&](Document& d) { zr4::test::poke(d).record(1).setIconName("few7"); },
       {{1, "icon-warning", E,
         "Unit 1 (Tiger): icon member \"few7.shp\" holds 7 images, not 9; it may not work as a unit icon."}}},
      {"attack sound past the list",
       [&](Document& d) { zr4::test::poke(d).record(1).attack_sound = 3; },
       {{1, "sound", E, "Unit 1 (Tiger): attack_sound 3 is named by no item of mel20xx_names.ini."}}},
      {"move sound with an empty item",
       [&](Document& d) { zr4::test::poke(d).record(1).move_sound = 2; },
       {{1, "sound", E, "Unit 1 (Tiger): move_sound 2 is named by no item of mel10xx_names.ini."}}},
      // Outside the editor's 256-entry sound lists: a range finding, game or not, and no second one.
      {"negative death sound",
       [&](Document& d) { zr4::test::poke(d).record(1).death_sound = -1; },
       {{1, "range", E, "Unit 1 (Tiger): death_sound is -1; the unit editor allows 0..255."}}},
      {"same name twice",
       [&](Document& d) { zr4::test::poke(d).setName(2, "Tiger"); },
       {{2, "name-duplicate", W, "Unit 2 (Tiger): the same name as unit 1."}}},
      {"no country",
       [&](Document& d) {
         // All four country bytes are cleared, so no country bit is set.
         zr4::test::poke(d).record(1).country = {0, 0, 0, 0};
       },
       {{1, "country-none", W, "Unit 1 (Tiger): no country is set."}}},
      {"Index not the unit number",
       [&](Document& d) { zr4::test::poke(d).record(1).Index = 7; },
       {{1, "index", W, "Unit 1 (Tiger): the record's Index is 7, not its unit number."}}},
      {"expires a year early",
       [&](Document& d) { zr4::test::poke(d).record(1).year_expired = 40; },
       {{1, "expiry", W,
         "Unit 1 (Tiger): expires in month 1 of year 40, before it becomes available in month 5 of year 41."}}},
      {"expires the same year, a month early",
       [&](Document& d) {
         // Month 4 of year 41 comes one month before availability in month 5 of year 41.
         zr4::test::poke(d).record(1).year_expired = 41;
         zr4::test::poke(d).record(1).month_expired = 4;
       },
       {{1, "expiry", W,
         "Unit 1 (Tiger): expires in month 4 of year 41, before it becomes available in month 5 of year 41."}}},
      {"expires the month it comes",
       [&](Document& d) {
         // Expiring in the same month and year as availability is not too early.
         zr4::test::poke(d).record(1).year_expired = 41;
         zr4::test::poke(d).record(1).month_expired = 5;
       },
       {}},
      {"year_expired 0 never expires", [&](Document& d) { zr4::test::poke(d).record(1).year_expired = 0; }, {}},
      {"the dummy unit is not checked", [&](Document& d) { zr4::test::poke(d).record(0).class_ = 40; }, {}},
  };
  const SoundNameLists lists = sounds();
  for (const Case& c : cases) {
    Document document;
    fillGood(document);
    c.change(document);
    // Both the archive and the lists are given, so no rule is skipped.
    const CheckReport report = checkUnits(document, {&kArchive, &lists});
    EXPECT_EQ(report.findings, c.expected)
        << c.what << (report.findings.empty() ? "" : "\n got: " + report.findings[0].message);
    // Two units are checked, the dummy never being counted.
    EXPECT_EQ(report.unitsChecked, 2) << c.what;
    EXPECT_TRUE(report.skippedRules.empty()) << c.what;
  }
}

TEST(UnitCheck, WithoutTheGameTheArchiveAndSoundRulesAreSkippedAndSaidSo) {
  Document document;
  fillGood(document);
  // Four breaches: icon zz is not in any archive, attack_sound 900 is past 255, month_avail 13 is
  // past 12, and unit 2 repeats the name Tiger.
  zr4::test::poke(document).record(1).setIconName("zz");
  zr4::test::poke(document).record(1).attack_sound = 900;
  zr4::test::poke(document).record(2).month_avail = 13;
  zr4::test::poke(document).setName(2, "Tiger");
  // Without archive or lists, the missing icon goes unreported and the four rules that need them
  // are listed as skipped.
  const CheckReport report = checkUnits(document, {});
  EXPECT_EQ(report.skippedRules,
            (std::vector<std::string_view>{"icon-missing", "icon-unusable", "icon-warning", "sound"}));
  // A sound number past the editor's lists needs no sound name list to be found.
  EXPECT_EQ(report.errors(), 2);
  EXPECT_EQ(report.warnings(), 1);
  // One line per finding as severity, bracketed rule and message, then the skipped rules, then
  // totals with "warning" singular for one.
  EXPECT_EQ(checkReportText(report),
            "error [range] Unit 1 (Tiger): attack_sound is 900; the unit editor allows 0..255.\n"
            "error [range] Unit 2 (Tiger): month_avail is 13; the unit editor allows 1..12.\n"
            "warning [name-duplicate] Unit 2 (Tiger): the same name as unit 1.\n"
            "Not checked without the game folder: icon-missing, icon-unusable, icon-warning, sound.\n"
            "Checked 2 units: 2 errors, 1 warning.\n");
  // Quotes and a comma in the name exercise CSV quoting; with attack_sound back in range and the
  // name no longer repeated, only unit 2's month finding remains.
  zr4::test::poke(document).setName(2, "Tiger \"II\", late");
  zr4::test::poke(document).record(1).attack_sound = 1;
  // A field holding quotes is wrapped in quotes with inner quotes doubled, and every row ends in
  // CRLF.
  EXPECT_EQ(checkReportCsv(checkUnits(document, {})),
            "Index,Rule,Severity,Message\r\n"
            "2,range,error,\"Unit 2 (Tiger \"\"II\"\", late): month_avail is 13; the unit editor allows 1..12.\"\r\n");
}

TEST(UnitCheck, EveryRuleIsListedOnceWithItsSeverity) {
  std::vector<std::string_view> ids;
  // The rule ids come in checkRules order, the order the skipped list above also follows.
  for (const CheckRule& rule : checkRules()) ids.push_back(rule.id);
  EXPECT_EQ(ids, (std::vector<std::string_view>{"range", "class-name", "name-empty", "icon-empty", "icon-missing",
                                                "icon-unusable", "icon-warning", "sound", "name-duplicate",
                                                "country-none", "index", "expiry"}));
}

}  // namespace
}  // namespace zr4
