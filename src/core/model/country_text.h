#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/unit_record.h"

namespace zr4 {

// The 32 country names, index = country number; entry 0 is "None" once the game text has been read.
using CountryNames = std::array<std::string, 32>;

// The words of a refusal to take a country by name when the game text gave no names; callers that know where
// the game text lies look for it to add that hint.
inline constexpr const char* kCountryNamesMissing = "the country names of the game text are not available";

// True once the game text gave the names (entry 0 is then "None").
bool countryNamesLoaded(const CountryNames& names);
// The country with this name (blanks around it and letter case, Windows-1252's, not counted), or -1.
int countryByName(const CountryNames& names, std::string_view name);

// The names of every country the unit carries, in country order, each followed by "-"; cut at maxBytes.
std::string countryText(const UnitRecord& record, const CountryNames& names, size_t maxBytes = SIZE_MAX);

// "yy / mm" with at least two digits each, as the unit list shows availability.
std::string availabilityText(const UnitRecord& record);

}  // namespace zr4
