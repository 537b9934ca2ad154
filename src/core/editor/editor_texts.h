#pragma once

#include <string>

#include "model/country_text.h"
#include "model/unit_record.h"

namespace zr4 {

// "Edit Equipment Data. - " with the unit and used-icon counts, each with its leading blank.
std::string editorCaption(int unitCount, int usedIconCount);

// An entry of the model-unit list: the unit number with its leading blank, a blank, the name.
std::string modelListEntry(int unit, const std::string& name);
// The entry as the spreadsheet return writes it: the unit number padded with blanks on the right to 5
// characters, then the name.
std::string gridModelListEntry(int unit, const std::string& name);

// What the form shows after copying a model unit: every value of the model, under the edited unit's
// own number.
UnitRecord modelCopyRecord(const UnitRecord& edited, const UnitRecord& model);

// The caption of country check box c (0..31): "None" for 0, none for the countries with a flag, and for
// 27..31 "Unused" when the game knows only 26 countries or its text was not found, a blank otherwise.
std::string countryBoxCaption(int country, const CountryNames& names, int flagCount);
// The tooltip of the flag beside country box c: the country's name once the game text has been read.
std::string countryFlagTooltip(int country, const CountryNames& names);

inline constexpr const char* kEditorWindowTitle = "Edit equipment data";
inline constexpr const char* kEmptyNameMessage = "You have to give the unit a Name";
inline constexpr const char* kSpecialBitQuestion =
    "Unit Special Bit-1 is not Set. It should be for all Units. Do you want the program to Set it for you?";
inline constexpr const char* kFlagTooltip = "Doubleclick to see Country-name";

}  // namespace zr4
