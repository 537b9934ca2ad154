#include <gtest/gtest.h>

#include <functional>

#include "equipment_builder.h"
#include "model/unit_check.h"

namespace zr4 {
namespace {

ArchiveEntry member(const std::string& name, int images) {
  std::string padded = name;
  padded.resize(kArchiveNameWidth, ' ');
  return ArchiveEntry{padded, 0, images};
}

const ArchiveDirectory kArchive = {
    {member("TK1.SHP", 9), member("odd4.shp", 4), member("tk_9.shp", 9), member("few7.shp", 7)}, 0};

SoundNameLists sounds() {
  SoundNameLists lists;
  lists.attack = {"0 None", "1 Gun", ""};
  lists.move = {"0 None", "1 Tracks", ""};
  lists.death = {"0 None", "1 Boom", ""};
  return lists;
}

// Unit 0 is the dummy (blank, never checked); units 1 "Tiger" and 2 "Panzer" break no rule.
UnitRecord goodRecord(int unit) {
  UnitRecord record = test::unitRecord(2, "tk1");
  record.Index = static_cast<int16_t>(unit);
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
  auto record1 = [](Document& d) -> UnitRecord& { return d.recordForEdit(1); };
  const CheckSeverity E = CheckSeverity::Error;
  const CheckSeverity W = CheckSeverity::Warning;
  const std::vector<Case> cases = {
      {"month_avail 0",
       [&](Document& d) { record1(d).month_avail = 0; },
       {{1, "range", E, "Unit 1 (Tiger): month_avail is 0; the unit editor allows 1..12."}}},
      {"month_expired 13",
       [&](Document& d) { record1(d).month_expired = 13; },
       {{1, "range", E, "Unit 1 (Tiger): month_expired is 13; the unit editor allows 0..12."}}},
      {"year_avail 100",
       [&](Document& d) {
         record1(d).year_avail = 100;
         record1(d).year_expired = 0;
       },
       {{1, "range", E, "Unit 1 (Tiger): year_avail is 100; the unit editor allows 0..99."}}},
      // The icon number box takes the 16-bit numbers that the icon usage report writes.
      {"nn_prestige 4000", [&](Document& d) { record1(d).nn_prestige = 4000; }, {}},
      {"nn_prestige -1",
       [&](Document& d) { record1(d).nn_prestige = -1; },
       {{1, "range", E, "Unit 1 (Tiger): nn_prestige is -1; the unit editor allows 0..32767."}}},
      {"class 22",
       [&](Document& d) { record1(d).class_ = 22; },
       {{1, "class-name", E, "Unit 1 (Tiger): class 22 has no class name."}}},
      {"class 21 has a name", [&](Document& d) { record1(d).class_ = 21; }, {}},
      {"empty name", [&](Document& d) { d.setName(1, ""); }, {{1, "name-empty", E, "Unit 1: the name is empty."}}},
      {"no icon name",
       [&](Document& d) { record1(d).setIconName("", ' '); },
       {{1, "icon-empty", E, "Unit 1 (Tiger): no icon name."}}},
      {"icon not in the archive",
       [&](Document& d) { record1(d).setIconName("tk2"); },
       {{1, "icon-missing", E, "Unit 1 (Tiger): icon \"tk2\" is not in bastion.dat."}}},
      {"icon found in any letter case, blank padded", [&](Document& d) { record1(d).setIconName("Tk1", ' '); }, {}},
      {"four images",
       [&](Document& d) { record1(d).setIconName("odd4"); },
       {{1, "icon-unusable", E,
         "Unit 1 (Tiger): icon member \"odd4.shp\" holds 4 images; a unit icon needs at least 5 (9 expected)."}}},
      {"underscore",
       [&](Document& d) { record1(d).setIconName("tk_9"); },
       {{1, "icon-warning", W,
         "Unit 1 (Tiger): icon member \"tk_9.shp\" has '_' in its name; it may not work as a unit icon."}}},
      {"seven images",
       [&](Document& d) { record1(d).setIconName("few7"); },
       {{1, "icon-warning", W,
         "Unit 1 (Tiger): icon member \"few7.shp\" holds 7 images, not 9; it may not work as a unit icon."}}},
      {"attack sound past the list",
       [&](Document& d) { record1(d).attack_sound = 3; },
       {{1, "sound", E, "Unit 1 (Tiger): attack_sound 3 is named by no item of mel20xx_names.ini."}}},
      {"move sound with an empty item",
       [&](Document& d) { record1(d).move_sound = 2; },
       {{1, "sound", E, "Unit 1 (Tiger): move_sound 2 is named by no item of mel10xx_names.ini."}}},
      {"negative death sound",
       [&](Document& d) { record1(d).death_sound = -1; },
       {{1, "sound", E, "Unit 1 (Tiger): death_sound -1 is named by no item of mel30xx_names.ini."}}},
      {"same name twice",
       [&](Document& d) { d.setName(2, "Tiger"); },
       {{2, "name-duplicate", W, "Unit 2 (Tiger): the same name as unit 1."}}},
      {"no country",
       [&](Document& d) {
         record1(d).country = {0, 0, 0, 0};
       },
       {{1, "country-none", W, "Unit 1 (Tiger): no country is set."}}},
      {"Index not the unit number",
       [&](Document& d) { record1(d).Index = 7; },
       {{1, "index", W, "Unit 1 (Tiger): the record's Index is 7, not its unit number."}}},
      {"expires a year early",
       [&](Document& d) { record1(d).year_expired = 40; },
       {{1, "expiry", W,
         "Unit 1 (Tiger): expires in month 1 of year 40, before it becomes available in month 5 of year 41."}}},
      {"expires the same year, a month early",
       [&](Document& d) {
         record1(d).year_expired = 41;
         record1(d).month_expired = 4;
       },
       {{1, "expiry", W,
         "Unit 1 (Tiger): expires in month 4 of year 41, before it becomes available in month 5 of year 41."}}},
      {"expires the month it comes",
       [&](Document& d) {
         record1(d).year_expired = 41;
         record1(d).month_expired = 5;
       },
       {}},
      {"year_expired 0 never expires", [&](Document& d) { record1(d).year_expired = 0; }, {}},
      {"the dummy unit is not checked", [&](Document& d) { d.recordForEdit(0).class_ = 40; }, {}},
  };
  const SoundNameLists lists = sounds();
  for (const Case& c : cases) {
    Document document;
    fillGood(document);
    c.change(document);
    const CheckReport report = checkUnits(document, {&kArchive, &lists});
    EXPECT_EQ(report.findings, c.expected)
        << c.what << (report.findings.empty() ? "" : "\n got: " + report.findings[0].message);
    EXPECT_EQ(report.unitsChecked, 2) << c.what;
    EXPECT_TRUE(report.skippedRules.empty()) << c.what;
  }
}

TEST(UnitCheck, WithoutTheGameTheArchiveAndSoundRulesAreSkippedAndSaidSo) {
  Document document;
  fillGood(document);
  document.recordForEdit(1).setIconName("zz");
  document.recordForEdit(1).attack_sound = 900;
  document.recordForEdit(2).month_avail = 13;
  document.setName(2, "Tiger");
  const CheckReport report = checkUnits(document, {});
  EXPECT_EQ(report.skippedRules,
            (std::vector<std::string_view>{"icon-missing", "icon-unusable", "icon-warning", "sound"}));
  EXPECT_EQ(report.errors(), 1);
  EXPECT_EQ(report.warnings(), 1);
  EXPECT_EQ(checkReportText(report),
            "error [range] Unit 2 (Tiger): month_avail is 13; the unit editor allows 1..12.\n"
            "warning [name-duplicate] Unit 2 (Tiger): the same name as unit 1.\n"
            "Not checked without the game folder: icon-missing, icon-unusable, icon-warning, sound.\n"
            "Checked 2 units: 1 error, 1 warning.\n");
  document.setName(2, "Tiger \"II\", late");
  EXPECT_EQ(checkReportCsv(checkUnits(document, {})),
            "Index,Rule,Severity,Message\r\n"
            "2,range,error,\"Unit 2 (Tiger \"\"II\"\", late): month_avail is 13; the unit editor allows 1..12.\"\r\n");
}

TEST(UnitCheck, EveryRuleIsListedOnceWithItsSeverity) {
  std::vector<std::string_view> ids;
  for (const CheckRule& rule : checkRules()) ids.push_back(rule.id);
  EXPECT_EQ(ids, (std::vector<std::string_view>{"range", "class-name", "name-empty", "icon-empty", "icon-missing",
                                                "icon-unusable", "icon-warning", "sound", "name-duplicate",
                                                "country-none", "index", "expiry"}));
}

}  // namespace
}  // namespace zr4
