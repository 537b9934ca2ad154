/*
 * Finds a country by name and builds the unit list's country and availability texts from a unit
 * record and the 32 names.
 */
#include "model/country_text.h"

#include <cstdio>

#include "util/text.h"

namespace zr4 {

bool countryNamesLoaded(const CountryNames& names) { return names[0] == "None"; }

int countryByName(const CountryNames& names, std::string_view name) {
  const std::string wanted = trimBlanks(name);
  for (int c = 0; c < static_cast<int>(names.size()); ++c) {
    if (equalsNoCaseCp1252(trimBlanks(names[static_cast<size_t>(c)]), wanted)) return c;
  }
  return -1;
}

std::string countryText(const UnitRecord& record, const CountryNames& names, size_t maxBytes) {
  std::string out;
  // The cut is exact: with maxBytes 5 and a first name "Alpha", five bytes are appended, no dash
  // follows and the loop stops.
  for (int c = 0; c < 32 && out.size() < maxBytes; ++c) {
    if (record.hasCountry(c)) {
      out.append(names[static_cast<size_t>(c)], 0, maxBytes - out.size());
      if (out.size() < maxBytes) out += '-';
    }
  }
  return out;
}

std::string availabilityText(const UnitRecord& record) {
  char buf[16];
  // A year of 5 and a month of 3 give "05 / 03".
  std::snprintf(buf, sizeof buf, "%02d / %02d", record.year_avail, record.month_avail);
  return buf;
}

}  // namespace zr4
