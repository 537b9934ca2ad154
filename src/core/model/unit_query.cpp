/*
 * Parses a typed unit filter into a list of terms and tests units against them. tokenize cuts the
 * text at unquoted blanks, noting for each kept character whether it stood in quotes, and then
 * glues together pieces that an unquoted operator joins. parseTerm turns each glued piece into one
 * Term: a bare word becomes a name-contains test, and FIELD OP VALUE is resolved through the
 * friendly names first and then the export's number columns. UnitQuery::parse stops at the first
 * bad piece and returns its message. matches requires every term to hold. Text values are lowered
 * at parse time, so matching lowers only the unit's side.
 */
#include "model/unit_query.h"

#include <algorithm>
#include <charconv>

#include "model/record_fields.h"
#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4 {

namespace {

// Only these four characters form operators. parseTerm cuts a whole run of them, so a run such as
// "=>" reaches parseOperator and is refused there instead of being split.
bool isOperatorChar(char c) { return c == '=' || c == '!' || c == '<' || c == '>'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }


// One blank-separated piece of the query. `quoted[i]` says whether text[i] stood inside double quotes, so
// that an operator character inside quotes is only text.
struct Token {
  // The characters without the quote marks themselves, so `name="King Tiger"` gives the text
  // `name=King Tiger` with only `King Tiger` marked as quoted.
  std::string text;
  std::vector<bool> quoted;
  size_t begin = 0;  // span in the query, for messages
  size_t end = 0;
  bool startsWithOperator() const { return !text.empty() && !quoted.front() && isOperatorChar(text.front()); }
  bool endsWithOperator() const { return !text.empty() && !quoted.back() && isOperatorChar(text.back()); }
};

std::string termError(std::string_view term, const std::string& reason) {
  return "In the query term \"" + std::string(term) + "\": " + reason + ".";
}

// A quote mark toggles quoting wherever it stands in a piece, so `na"me x"y` is the one piece
// `name xy`.
Result<std::vector<Token>> tokenize(std::string_view query) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < query.size()) {
    if (isBlank(query[i])) {
      ++i;
      continue;
    }
    Token token;
    token.begin = i;
    bool inQuotes = false;
    bool sawQuote = false;
    for (; i < query.size(); ++i) {
      const char c = query[i];
      if (c == '"') {
        inQuotes = !inQuotes;
        sawQuote = true;
        continue;
      }
      if (!inQuotes && isBlank(c)) break;
      token.text += c;
      token.quoted.push_back(inQuotes);
    }
    token.end = i;
    // The message quotes the whole unclosed piece, which runs to the end of the query.
    if (inQuotes) {
      return Error{termError(query.substr(token.begin, token.end - token.begin), "the double quote is not closed")};
    }
    // `""` is an empty term of its own (an empty name part), not nothing.
    if (token.text.empty() && !sawQuote) continue;
    tokens.push_back(std::move(token));
  }
  // "hard_attack >= 5" is one term: join pieces that an operator ends or starts.
  std::vector<Token> joined;
  for (Token& token : tokens) {
    if (!joined.empty() && (joined.back().endsWithOperator() || token.startsWithOperator())) {
      Token& last = joined.back();
      last.text += token.text;
      last.quoted.insert(last.quoted.end(), token.quoted.begin(), token.quoted.end());
      // The span grows so that error messages quote the term as typed, blanks included.
      last.end = token.end;
    } else {
      joined.push_back(std::move(token));
    }
  }
  return joined;
}

// Class 0 is left out of the listed short names.
std::string classShortNames() {
  std::string out;
  for (size_t c = 1; c < kClassNames.size(); ++c) {
    if (!out.empty()) out += ", ";
    out += classShortName(static_cast<int>(c));
  }
  return out;
}

// The message is empty because the only caller writes its own, naming the operator text.
Result<UnitQuery::Op> parseOperator(std::string_view op) {
  if (op == "=") return UnitQuery::Op::Equal;
  if (op == "!=") return UnitQuery::Op::NotEqual;
  if (op == "<") return UnitQuery::Op::Less;
  if (op == "<=") return UnitQuery::Op::LessEqual;
  if (op == ">") return UnitQuery::Op::Greater;
  if (op == ">=") return UnitQuery::Op::GreaterEqual;
  return Error{""};
}

// A number column of the export by its header name, without regard to case; -1 when there is none.
int numberColumn(std::string_view name) {
  const auto& fields = recordFields();
  for (int column = 0; column < kFieldCount; ++column) {
    const FieldInfo& field = fields[static_cast<size_t>(column)];
    if (field.kind == FieldKind::Number && equalsNoCase(field.name, name)) return column;
  }
  return -1;
}

// Trims spaces only, not tabs. The result is a view into the name, so no characters are copied.
std::string_view trimmedView(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The icon name as queries compare it: NULs and surrounding blanks removed, lower case.
std::string comparableIcon(std::string_view icon) { return toLowerCp1252(blankTrimmed(withoutNuls(icon))); }

// The needle is already lower case from parsing, so only the name's characters are lowered. An
// empty needle, from a `""` term, matches every name.
bool containsNoCase(std::string_view haystack, std::string_view lowerNeedle) {
  if (lowerNeedle.empty()) return true;
  auto it = std::search(haystack.begin(), haystack.end(), lowerNeedle.begin(), lowerNeedle.end(),
                        [](char a, char b) { return lowerCp1252(a) == b; });
  return it != haystack.end();
}

bool compare(long long left, UnitQuery::Op op, long long right) {
  switch (op) {
    case UnitQuery::Op::Equal:
      return left == right;
    case UnitQuery::Op::NotEqual:
      return left != right;
    case UnitQuery::Op::Less:
      return left < right;
    case UnitQuery::Op::LessEqual:
      return left <= right;
    case UnitQuery::Op::Greater:
      return left > right;
    case UnitQuery::Op::GreaterEqual:
      return left >= right;
  }
  return false;
}

Result<UnitQuery::Term> parseTerm(const Token& token, std::string_view raw, const CountryNames* countries) {
  using Subject = UnitQuery::Subject;
  UnitQuery::Term term;
  size_t opAt = 0;
  while (opAt < token.text.size() && (token.quoted[opAt] || !isOperatorChar(token.text[opAt]))) ++opAt;
  if (opAt == token.text.size()) {
    term.subject = Subject::NameContains;
    term.text = toLowerCp1252(token.text);
    return term;
  }
  // The operator run ends at the first quoted or non-operator character, so in `a=="5"` the
  // operator text is "==" and is refused.
  size_t opEnd = opAt;
  while (opEnd < token.text.size() && !token.quoted[opEnd] && isOperatorChar(token.text[opEnd])) ++opEnd;
  const std::string opText = token.text.substr(opAt, opEnd - opAt);
  const std::string field = trimBlanks(token.text.substr(0, opAt));
  const std::string value = token.text.substr(opEnd);
  const bool valueQuoted = opEnd < token.text.size() && token.quoted[opEnd];

  Result<UnitQuery::Op> op = parseOperator(opText);
  // The operator is checked before the field, so "x=<5" reports the operator and not the field.
  if (!op) return Error{termError(raw, "\"" + opText + "\" is no operator; use = != < <= > or >=")};
  term.op = *op;
  if (field.empty()) return Error{termError(raw, "a field name must stand before \"" + opText + "\"")};
  if (value.empty() && !valueQuoted) return Error{termError(raw, "a value must follow \"" + opText + "\"")};
  const bool equality = term.op == UnitQuery::Op::Equal || term.op == UnitQuery::Op::NotEqual;

  auto wholeNumber = [&](const std::string& what) -> Result<long long> {
    std::optional<long long> number = parseWholeNumber(value);
    if (!number) return Error{termError(raw, what + " needs a whole number, not \"" + value + "\"")};
    return *number;
  };
  auto onlyEquality = [&](const std::string& what) {
    return Error{termError(raw, what + " takes only = or !=, not " + opText)};
  };

  if (equalsNoCase(field, "unit")) {
    term.subject = Subject::UnitNumber;
    Result<long long> number = wholeNumber("unit");
    if (!number) return Error{number.error()};
    term.number = *number;
    return term;
  }
  if (equalsNoCase(field, "name")) {
    if (!equality) return onlyEquality("name");
    term.subject = Subject::NameEquals;
    term.text = toLowerCp1252(trimBlanks(value));
    return term;
  }
  // The value is normalized like a stored icon and then loses a trailing ".shp", but only when
  // something stands before it. For example, "Tiger.SHP" becomes "tiger.shp" and then "tiger".
  if (equalsNoCase(field, "icon") || equalsNoCase(field, "icon_name")) {
    if (!equality) return onlyEquality(field);
    term.subject = Subject::Icon;
    std::string icon = comparableIcon(value);
    if (icon.size() > 4 && icon.compare(icon.size() - 4, 4, ".shp") == 0) icon.resize(icon.size() - 4);
    term.text = icon;
    return term;
  }
  if (equalsNoCase(field, "country")) {
    if (!equality) return onlyEquality("country");
    term.subject = Subject::Country;
    // A number is tried first, so "country=3" never looks up a name. 0..31 are the 32 bits of the
    // four country bytes.
    if (std::optional<long long> number = parseWholeNumber(value)) {
      if (*number < 0 || *number > 31) return Error{termError(raw, "country numbers run from 0 to 31")};
      term.number = *number;
      return term;
    }
    if (!countries || !countryNamesLoaded(*countries)) {
      return Error{termError(raw,
                             std::string(kCountryNamesMissing) + "; give the country's number "
                             "(0 to 31) instead")};
    }
    term.number = countryByName(*countries, value);
    if (term.number >= 0) return term;
    return Error{termError(raw, "no country of the game text is named \"" + value + "\"")};
  }
  // Anything not matched above must name a number column of the export. The refusal lists every
  // accepted field.
  const int column = numberColumn(field);
  if (column < 0) {
    return Error{termError(raw, "there is no field \"" + field + "\"") + " Fields: " + queryFieldList() + "."};
  }
  term.subject = Subject::Number;
  term.column = column;
  // Class takes any whole number unchecked, or a short name. "class=TK" resolves through
  // classByShortName, while "class=3" is class 3.
  if (column == numberColumn("class")) {
    if (std::optional<long long> number = parseWholeNumber(value)) {
      term.number = *number;
      return term;
    }
    term.number = classByShortName(trimBlanks(value));
    if (term.number >= 0) return term;
    return Error{
        termError(raw, "class needs a number or a class name (" + classShortNames() + "), not \"" + value + "\"")};
  }
  Result<long long> number = wholeNumber(std::string(recordFields()[static_cast<size_t>(column)].name));
  if (!number) return Error{number.error()};
  term.number = *number;
  return term;
}

}  // namespace

// Lists the friendly names, then each number column except class (already named), with the
// unknown6 columns shown as one range entry, and icon_name last.
std::string queryFieldList() {
  std::string out = "unit, name, class, country, icon";
  for (const FieldInfo& field : recordFields()) {
    if (field.kind != FieldKind::Number || field.name == "class") continue;
    // The 22 unknown bytes are one entry of the list, not 22.
    if (field.name.starts_with("unknown6(")) {
      if (field.name == "unknown6(0)") out += ", unknown6(0) .. unknown6(21)";
      continue;
    }
    out += ", ";
    out += field.name;
  }
  out += ", icon_name";
  return out;
}

// Each term is parsed with its raw span of the query, quotes included, so messages show what the
// user typed. No terms leaves terms_ empty and matches every unit.
Result<UnitQuery> UnitQuery::parse(std::string_view text, const CountryNames* countries) {
  Result<std::vector<Token>> tokens = tokenize(text);
  if (!tokens) return Error{tokens.error()};
  UnitQuery query;
  for (const Token& token : *tokens) {
    Result<Term> term = parseTerm(token, text.substr(token.begin, token.end - token.begin), countries);
    if (!term) return Error{term.error()};
    query.terms_.push_back(std::move(*term));
  }
  return query;
}

// The terms are ANDed: the first one that fails ends the test. For the equality-only subjects, !=
// comes from comparing the test's outcome with (op == Equal). For example, an equal name under !=
// gives true == false, which is false.
bool UnitQuery::matches(const Document& document, int unit) const {
  const UnitRecord& record = document.record(unit);
  for (const Term& term : terms_) {
    bool holds = false;
    switch (term.subject) {
      case Subject::NameContains:
        holds = containsNoCase(document.name(unit), term.text);
        break;
      case Subject::NameEquals:
        holds = equalsNoCaseCp1252(trimmedView(document.name(unit)), term.text) == (term.op == Op::Equal);
        break;
      case Subject::UnitNumber:
        holds = compare(unit, term.op, term.number);
        break;
      case Subject::Number:
        holds = compare(recordFields()[static_cast<size_t>(term.column)].get(record), term.op, term.number);
        break;
      case Subject::Country:
        holds = record.hasCountry(static_cast<int>(term.number)) == (term.op == Op::Equal);
        break;
      case Subject::Icon:
        holds = (iconNameKey(record) == term.text) == (term.op == Op::Equal);
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Scans every unit from 0 upward, the dummy unit 0 included, so the result is in ascending unit
// order.
std::vector<int> UnitQuery::matchingUnits(const Document& document) const {
  std::vector<int> units;
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    if (matches(document, unit)) units.push_back(unit);
  }
  return units;
}

}  // namespace zr4
