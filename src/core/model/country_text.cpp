#include "model/country_text.h"

#include <cstdio>

namespace zr4 {

std::string countryText(const UnitRecord& record, const CountryNames& names, size_t maxBytes) {
  std::string out;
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
  std::snprintf(buf, sizeof buf, "%02d / %02d", record.year_avail, record.month_avail);
  return buf;
}

}  // namespace zr4
