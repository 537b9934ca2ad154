/*
 * Turns a unit record's stored icon name into the name looked up in the archive directory, builds
 * the text shown when that icon is missing, and writes an icon list entry back into a record as
 * six characters. findUnitIcon goes through unitIconName and findArchiveEntry; storeUnitIconName
 * goes through iconNameFromEntry.
 */
#include "editor/unit_icon.h"

#include <algorithm>

#include "util/text.h"

namespace zr4 {

std::string unitIconName(const UnitRecord& record) {
  return toLowerCp1252(trimBlanks(withoutNuls(record.iconNameRaw())));
}

UnitIconLookup findUnitIcon(const ArchiveDirectory& directory, const UnitRecord& record) {
  UnitIconLookup lookup;
  lookup.name = unitIconName(record);
  // An empty name is never looked up, so index stays empty; a name "abc" is searched as "abc.shp",
  // ignoring case and surrounding blanks.
  if (!lookup.name.empty()) lookup.index = findArchiveEntry(directory, lookup.name + ".shp");
  return lookup;
}

std::string missingIconText(const std::string& iconName, IconContext context) {
  std::string text = "The icon >" + iconName + ".shp" +
                     "< is not found in the bastion.dat file you have selected.\r\n"
                     "Your equip97.eqp and Bastion.dat does not match.\r\n"
                     "The icon cannot be displayed. \r\n";
  if (context == IconContext::OpenUnit) {
    text +=
        "Use another Bastion.dat, or select another icon for this unit in the list below, and click 'Use "
        "Unitdata'.";
  } else {
    text +=
        "Either go back to the main form and select a new Bastion.dat\r\n"
        "or add the missing shp to your Bastion.dat \r\n"
        "or change the icon-reference in the equip97.eqp to one that exists in your bastion.dat.";
  }
  return text;
}

std::array<char, 6> iconNameFromEntry(std::string_view entry) {
  std::string name = toLowerCp1252(trimBlanks(withoutNuls(entry)));
  // Cuts at the first ".shp" found: "tank.shp" becomes "tank".
  if (size_t dot = name.find(".shp"); dot != std::string::npos) name.resize(dot);
  std::array<char, 6> out{};
  // Only six characters are kept; shorter names leave the rest NUL from the zero initialiser, and
  // inner blanks become NUL as well.
  for (size_t i = 0; i < out.size() && i < name.size(); ++i) out[i] = name[i] == ' ' ? '\0' : name[i];
  return out;
}

Status storeUnitIconName(Document& document, int unit, std::string_view entry) {
  if (unit < 0 || unit >= document.unitCount()) return Error{"Unit " + std::to_string(unit) + " does not exist."};
  const std::array<char, 6> name = iconNameFromEntry(entry);
  UnitRecord& record = document.recordForEdit(unit);
  // Returning here keeps an unchanged name from notifying or marking the document changed.
  if (record.icon_name == name) return {};
  record.icon_name = name;
  document.notifyUnitChanged(unit);
  document.setChanged(true);
  return {};
}

}  // namespace zr4
