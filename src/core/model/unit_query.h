#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/country_text.h"
#include "model/document.h"
#include "util/result.h"

namespace zr4 {

// A unit query, as typed into the main window's filter box or given to `zr4-equip --where`: terms
// separated by blanks, all of which must hold. Text is in the document's code page (Windows-1252).
//
//   Tiger              a bare word: the unit name contains it, without regard to letter case (the accented
//                      letters of Windows-1252 too, as name, country and icon compare)
//   "King Tiger"       double quotes keep blanks inside one term (also inside a value: name="King Tiger")
//   FIELD OP VALUE     OP one of = != < <= > >=; FIELD an export column name (hard_attack, year_avail,
//                      icon_name, country(1), ...) or one of the friendly names below
//
// Friendly names: `unit` (the unit number), `name` (the whole name, trimmed, without regard to case),
// `class` (a number or the class's short name: TK, INF, sDD, ...), `country` (a number 0..31 or a country
// name of the game text; holds when the unit carries that country), `icon` (the icon name without regard
// to case or padding; `icon_name` compares the same way). Text fields and `country` take only = and !=.
//
// The blanks around an operator may be left out or not: `hard_attack>=5` and `hard_attack >= 5` are one
// term. An empty query matches every unit.
class UnitQuery {
 public:
  // Country names are those of the game text; nullptr (or a table that failed to load) when they are not
  // known, in which case a country can only be named by its number.
  static Result<UnitQuery> parse(std::string_view text, const CountryNames* countries);

  bool matchesAll() const { return terms_.empty(); }
  bool matches(const Document& document, int unit) const;
  // The matching units among 0..unitCount-1, in unit order.
  std::vector<int> matchingUnits(const Document& document) const;

  enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
  enum class Subject { NameContains, NameEquals, UnitNumber, Number, Country, Icon };
  struct Term {
    Subject subject = Subject::NameContains;
    Op op = Op::Equal;
    int column = -1;       // record field column for Subject::Number
    long long number = 0;  // value, or the country number
    std::string text;      // lower case: the name part, the whole name or the icon name
  };

 private:
  std::vector<Term> terms_;
};

// The field names a query accepts, in the order the error messages list them.
std::string queryFieldList();

}  // namespace zr4
