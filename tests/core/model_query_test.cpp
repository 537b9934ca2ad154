/*
 * Checks that UnitQuery::parse turns query text into terms and that matchingUnits returns, in
 * ascending order, the indices of the units that every term accepts. Bare words and quoted phrases
 * match parts of a unit's name without regard to letter case, while field terms compare one field
 * by one of six operators. Malformed text must fail with a message that quotes the bad term, and
 * country names work only when a usable country table is given.
 */
#include <gtest/gtest.h>

#include "equipment_builder.h"
#include "model/unit_query.h"

namespace zr4 {
namespace {

// Five units with the traits the terms pick on: names with case and blanks, classes, countries, icons padded
// with NULs or blanks, years.
struct QueryFixture {
  Document document;
  CountryNames countries;

  // Only countries 0, 3 and 7 get names, so "Kestmoor" can resolve to 3 and "Nova Terra" to 7.
  QueryFixture() {
    countries[0] = "None";
    countries[3] = "Kestmoor";
    countries[7] = "Nova Terra";
    // Builds a record of the given class whose icon is padded with pad, so the icon terms meet
    // both NUL and blank padding.
    auto unit = [](int unitClass, const std::string& icon, char pad, int hard, int year) {
      UnitRecord r = test::unitRecord(unitClass);
      r.setIconName(icon, pad);
      r.hard_attack = static_cast<uint8_t>(hard);
      r.year_avail = static_cast<uint8_t>(year);
      return r;
    };
    // Unit 4 repeats unit 1's name with blanks around it, and the cases expect both to equal
    // "Tiger I", so surrounding blanks take no part in name comparison.
    std::vector<test::UnitSpec> units = {
        {"Not Used", UnitRecord{}},
        {"Tiger I", unit(2, "tank01", '\0', 12, 42)},
        {"King Tiger", unit(2, "TK2", ' ', 20, 44)},
        {"Spitfire", unit(10, "ftr1", '\0', 1, 40)},
        {"  Tiger I  ", unit(4, "at01", '\0', 9, 43)},
    };
    // Unit 1 has country 3, unit 2 has 3 and 7, unit 3 has 7, and units 0 and 4 have none, which
    // is why "country!=3" gives {0, 3, 4}.
    units[1].record.setCountry(3, true);
    units[2].record.setCountry(3, true);
    units[2].record.setCountry(7, true);
    units[3].record.setCountry(7, true);
    test::fillDocument(document, units);
  }

  // On a parse failure the EXPECT records the error and {99} is returned, which no case expects,
  // so the comparison fails too instead of the empty Result being dereferenced.
  std::vector<int> match(const std::string& text) {
    Result<UnitQuery> query = UnitQuery::parse(text, &countries);
    EXPECT_TRUE(query.ok()) << text << ": " << query.error();
    return query ? query->matchingUnits(document) : std::vector<int>{99};
  }
};

TEST(UnitQuery, TermsSelectTheUnitsTheyDescribe) {
  struct Case {
    const char* query;
    std::vector<int> units;
  };
  // Worked case: "hard_attack<9" gives {0, 3}, since unit 3 has 1 and unit 4's 9 is not below 9.
  // "class=TK", "class=tk" and "class=2" all pick the two class 2 units, so a class can be named
  // by its short name in any case or by its number.
  const std::vector<Case> cases = {
      {"", {0, 1, 2, 3, 4}},
      {"tiger", {1, 2, 4}},
      {"TIGER king", {2}},
      {"\"tiger i\"", {1, 4}},
      {"\"g T\"", {2}},
      {"name=\"tiger i\"", {1, 4}},
      {"name!=\"Tiger I\"", {0, 2, 3}},
      {"hard_attack>=12", {1, 2}},
      {"hard_attack >= 12", {1, 2}},
      {"hard_attack> 9", {1, 2}},
      {"HARD_ATTACK<9", {0, 3}},
      {"hard_attack<=9", {0, 3, 4}},
      {"hard_attack!=12", {0, 2, 3, 4}},
      {"year_avail=42", {1}},
      {"unit>2", {3, 4}},
      {"unit=0", {0}},
      {"class=TK", {1, 2}},
      {"class=tk", {1, 2}},
      {"class=2", {1, 2}},
      {"class!=AT unit>0", {1, 2, 3}},
      {"country=Kestmoor", {1, 2}},
      {"country=kestmoor", {1, 2}},
      {"country=\"nova terra\"", {2, 3}},
      {"country=7", {2, 3}},
      {"country!=3", {0, 3, 4}},
      {"icon=tank01", {1}},
      {"icon=TANK01.shp", {1}},
      {"icon=tk2", {2}},  // blank padding does not count
      {"icon_name=\"TK2 \"", {2}},
      {"icon!=tank01 unit>0", {2, 3, 4}},
      {"country(1)=16", {1}},  // country 3 is bit 4 of the first country byte; unit 2 also has 7
      {"tiger class=TK hard_attack>12", {2}},
      {"zebra", {}},
  };
  // A fresh fixture per case keeps one case's document from affecting the next.
  for (const Case& c : cases) {
    QueryFixture fixture;
    EXPECT_EQ(fixture.match(c.query), c.units) << c.query;
  }
}

// Names, countries and icons are Windows-1252 text: accented capitals and small letters are one letter.
TEST(UnitQuery, LetterCaseFoldsByWindows1252) {
  Document document;
  UnitRecord koenig = test::unitRecord(2);
  koenig.setIconName("\xC4tk", ' ');
  koenig.setCountry(15, true);
  test::fillDocument(document, {{"Not Used", UnitRecord{}},
                                {"K\xF6nig W\xFCstenfuchs", koenig},
                                {"Panzer", test::unitRecord(2, "tk")}});
  CountryNames countries;
  countries[0] = "None";
  countries[15] = "\xD6stmark";
  // Each spelling differs in letter case from what unit 1 stores, and each must find unit 1 alone.
  for (const char* text : {"K\xD6NIG", "w\xDCSTENFUCHS", "name=\"k\xF6nig w\xFCstenfuchs\"", "country=\xF6stmark",
                           "country=\xD6STMARK", "icon=\xE4TK"}) {
    Result<UnitQuery> query = UnitQuery::parse(text, &countries);
    ASSERT_TRUE(query.ok()) << text << ": " << query.error();
    EXPECT_EQ(query->matchingUnits(document), std::vector<int>{1}) << text;
  }
}

TEST(UnitQuery, MalformedQueriesNameTheBadTerm) {
  struct Case {
    const char* query;
    std::vector<std::string> inMessage;
  };
  // The first case shows that an unknown field makes the message list every field the parser
  // knows, the numbered unknown6 fields as one range.
  const std::vector<Case> cases = {
      {"tiger hard_atack>2",
       {"\"hard_atack>2\"", "no field \"hard_atack\"", "Fields: unit, name, class, country, icon", "hard_attack",
        "year_avail", "unknown6(0) .. unknown6(21)", "icon_name"}},
      {"hard_attack>", {"\"hard_attack>\"", "a value must follow \">\""}},
      {"hard_attack > ", {"a value must follow"}},
      {"=5", {"\"=5\"", "field name must stand before"}},
      {"hard_attack==5", {"\"==\" is no operator", "= != < <= > or >="}},
      {"hard_attack=<5", {"\"=<\" is no operator"}},
      {"hard_attack=lots", {"hard_attack needs a whole number, not \"lots\""}},
      {"year_avail=4.5", {"whole number"}},
      {"unit=x", {"unit needs a whole number"}},
      {"class=XX", {"\"class=XX\"", "INF", "TK", "sLC"}},
      {"country=Atlantis", {"no country of the game text is named \"Atlantis\""}},
      {"country=32", {"country numbers run from 0 to 31"}},
      {"country>3", {"country takes only = or !="}},
      {"name<b", {"name takes only = or !="}},
      {"icon>=a", {"icon takes only = or !="}},
      {"tiger \"king", {"the double quote is not closed"}},
  };
  // Each fragment must appear somewhere in the error text, in any order; ASSERT_FALSE leaves the
  // whole test at the first case that parses.
  for (const Case& c : cases) {
    QueryFixture fixture;
    Result<UnitQuery> query = UnitQuery::parse(c.query, &fixture.countries);
    ASSERT_FALSE(query.ok()) << c.query;
    for (const std::string& part : c.inMessage) {
      EXPECT_NE(query.error().find(part), std::string::npos) << c.query << " -> " << query.error();
    }
  }
}

TEST(UnitQuery, WithoutTheGameTextCountriesGoByNumber) {
  QueryFixture fixture;
  CountryNames missing;
  // Every entry holds the same message text, and the expectations treat this table like a null
  // one.
  missing.fill("GUI97.txt - Not found, countrynames not available");
  const std::vector<const CountryNames*> tables = {nullptr, &missing};
  for (const CountryNames* names : tables) {
    // For both tables a name is refused with a hint to give the number, while the number still
    // finds units 1 and 2, the two with country 3.
    Result<UnitQuery> byName = UnitQuery::parse("country=Kestmoor", names);
    ASSERT_FALSE(byName.ok());
    EXPECT_NE(byName.error().find("give the country's number"), std::string::npos) << byName.error();
    Result<UnitQuery> byNumber = UnitQuery::parse("country=3", names);
    ASSERT_TRUE(byNumber.ok());
    EXPECT_EQ(byNumber->matchingUnits(fixture.document), (std::vector<int>{1, 2}));
  }
}

}  // namespace
}  // namespace zr4
