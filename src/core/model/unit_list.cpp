#include "model/unit_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4 {

namespace {

// One cell prepared for comparing: numbers compare as numbers, other text without regard to case. The
// country text is kept as the unit's country set and compared lazily (CountryOrder), since built out it
// could take up to 32 game text lines for every unit.
struct CellKey {
  bool numeric = false;
  double number = 0;
  std::string folded;
  bool countries = false;
  uint32_t countrySet = 0;  // bit c: the unit carries country c
};

// The folded country names, each with its "-", as the country text strings them together.
struct CountryOrder {
  std::array<std::string, 32> folded;
  std::array<int, 32> sameAs{};  // the lowest country with the same folded name: whole names skip at once

  explicit CountryOrder(const CountryNames& names) {
    for (size_t c = 0; c < folded.size(); ++c) {
      folded[c] = toLowerAscii(names[c]) + "-";
      sameAs[c] = static_cast<int>(c);
      for (size_t d = 0; d < c; ++d) {
        if (folded[d] == folded[c]) {
          sameAs[c] = static_cast<int>(d);
          break;
        }
      }
    }
  }

  // A place in a unit's folded country text: country `country` (-1 past the end), byte `at` of its name.
  struct Cursor {
    uint32_t set = 0;
    int country = -1;
    size_t at = 0;
  };

  void nextCountry(Cursor& cursor, int from) const {
    cursor.at = 0;
    for (int c = from; c < 32; ++c) {
      if (cursor.set & (uint32_t{1} << c)) {
        cursor.country = c;
        return;
      }
    }
    cursor.country = -1;
  }
  void step(Cursor& cursor) const {
    if (++cursor.at == folded[static_cast<size_t>(cursor.country)].size()) nextCountry(cursor, cursor.country + 1);
  }
  char at(const Cursor& cursor) const { return folded[static_cast<size_t>(cursor.country)][cursor.at]; }

  // The text starts after its leading blanks, as the list's trimmed cell does.
  Cursor start(uint32_t set) const {
    Cursor cursor{set, -1, 0};
    nextCountry(cursor, 0);
    while (cursor.country >= 0 && at(cursor) == ' ') step(cursor);
    return cursor;
  }

  // The same order as comparing the two built texts bytewise.
  int compare(uint32_t a, uint32_t b) const {
    if (a == b) return 0;
    Cursor x = start(a);
    Cursor y = start(b);
    while (true) {
      if (x.country < 0 || y.country < 0) return x.country < 0 ? (y.country < 0 ? 0 : -1) : 1;
      if (x.at == 0 && y.at == 0 && sameAs[static_cast<size_t>(x.country)] == sameAs[static_cast<size_t>(y.country)]) {
        nextCountry(x, x.country + 1);
        nextCountry(y, y.country + 1);
        continue;
      }
      const auto cx = static_cast<unsigned char>(at(x));
      const auto cy = static_cast<unsigned char>(at(y));
      if (cx != cy) return cx < cy ? -1 : 1;
      step(x);
      step(y);
    }
  }
};

bool readsAsNumber(const std::string& text, double& value) {
  const std::string t = trimBlanks(text);
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  if (digits == 0 || i != t.size()) return false;
  value = std::strtod(t.c_str(), nullptr);
  return true;
}

CellKey makeKey(const std::string& text) {
  CellKey key;
  key.numeric = readsAsNumber(text, key.number);
  if (!key.numeric) key.folded = toLowerAscii(text);
  return key;
}

uint32_t countrySet(const UnitRecord& record) {
  uint32_t set = 0;
  for (int c = 0; c < 32; ++c) {
    if (record.hasCountry(c)) set |= uint32_t{1} << c;
  }
  return set;
}

// A strict weak order as the sort needs: numbers among themselves by value, before any other text.
int compareKeys(const CellKey& a, const CellKey& b, const CountryOrder& countries) {
  if (a.countries && b.countries) return countries.compare(a.countrySet, b.countrySet);
  if (a.numeric != b.numeric) return a.numeric ? -1 : 1;
  if (a.numeric) return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
  return a.folded.compare(b.folded);
}

std::vector<int> sortColumnsFor(int column) {
  switch (column) {
    case kListName:
      return {kListName, kListCountry, kListClassOrder, kListClassName};
    case kListCountry:
      return {kListCountry, kListClassOrder};
    case kListClassName:
      return {kListClassOrder, kListClassName};
    case kListAvailability:
      return {kListClassName, kListAvailability};
    default:
      return {};
  }
}

}  // namespace

std::string unitListCell(const Document& document, int unit, int column, const CountryNames& countries) {
  const UnitRecord& record = document.record(unit);
  if (document.bareRow(unit) && column != kListNumber && column != kListName) return {};
  switch (column) {
    case kListNumber:
      return std::to_string(unit);
    case kListName:
      return trimBlanks(document.name(unit));
    case kListCountry:
      return trimBlanks(countryText(record, countries, kMaxListCellBytes));
    case kListClassOrder:
      return std::to_string(classOrder(record.class_));
    case kListClassName:
      return std::string(className(record.class_));
    case kListAvailability:
      return availabilityText(record);
    default:
      return {};
  }
}

std::array<std::string, kListColumnCount> unitListRow(const Document& document, int unit,
                                                      const CountryNames& countries) {
  std::array<std::string, kListColumnCount> row;
  for (int column = 0; column < kListColumnCount; ++column) {
    row[static_cast<size_t>(column)] = unitListCell(document, unit, column, countries);
  }
  return row;
}

void sortUnitList(Document& document, int column, const CountryNames& countries) {
  const std::vector<int> columns = sortColumnsFor(column);
  if (columns.empty()) {
    restoreUnitOrder(document);
    return;
  }
  const int count = document.unitCount();
  const size_t width = columns.size();
  const CountryOrder countryOrder(countries);
  std::vector<CellKey> keys(static_cast<size_t>(count) * width);
  for (int unit = 0; unit < count; ++unit) {
    for (size_t k = 0; k < width; ++k) {
      CellKey& key = keys[static_cast<size_t>(unit) * width + k];
      if (columns[k] == kListCountry) {
        // Never a number: a country text that is not empty ends in "-".
        key.countries = true;
        key.countrySet = countrySet(document.record(unit));
      } else {
        key = makeKey(unitListCell(document, unit, columns[k], countries));
      }
    }
  }
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    for (size_t k = 0; k < width; ++k) {
      const int c =
          compareKeys(keys[static_cast<size_t>(a) * width + k], keys[static_cast<size_t>(b) * width + k], countryOrder);
      if (c != 0) return c < 0;
    }
    return a < b;
  });
  document.setOrder(std::move(order), false);
  document.notifyListReset();
}

void restoreUnitOrder(Document& document) {
  if (document.inUnitOrder()) return;
  document.resetOrder();
  document.notifyListReset();
}

}  // namespace zr4
