#include "model/unit_list.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4 {

namespace {

// One cell prepared for comparing: numbers compare as numbers, other text without regard to case.
struct CellKey {
  bool numeric = false;
  double number = 0;
  std::string folded;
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

// A strict weak order as the sort needs: numbers among themselves by value, before any other text.
int compareKeys(const CellKey& a, const CellKey& b) {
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
      return trimBlanks(countryText(record, countries));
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
  std::vector<CellKey> keys(static_cast<size_t>(count) * width);
  for (int unit = 0; unit < count; ++unit) {
    for (size_t k = 0; k < width; ++k) {
      keys[static_cast<size_t>(unit) * width + k] = makeKey(unitListCell(document, unit, columns[k], countries));
    }
  }
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    for (size_t k = 0; k < width; ++k) {
      const int c = compareKeys(keys[static_cast<size_t>(a) * width + k], keys[static_cast<size_t>(b) * width + k]);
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
