#include "editor/editor_texts.h"

#include "util/text.h"

namespace zr4 {

std::string editorCaption(int unitCount, int usedIconCount) {
  return "Edit Equipment Data. - " + numberText(unitCount) + " units, " + numberText(usedIconCount) + " icons.";
}

std::string modelListEntry(int unit, const std::string& name) { return numberText(unit) + " " + name; }

std::string gridModelListEntry(int unit, const std::string& name) {
  std::string number = std::to_string(unit);
  if (number.size() < 5) number.resize(5, ' ');
  return number + name;
}

UnitRecord modelCopyRecord(const UnitRecord& edited, const UnitRecord& model) {
  UnitRecord shown = model;
  shown.Index = edited.Index;
  return shown;
}

namespace {
// Entry 0 reads "None" only after the game text was read; when it was not found every entry holds the
// not-found text.
bool namesRead(const CountryNames& names) { return names[0] == "None"; }
}  // namespace

std::string countryBoxCaption(int country, const CountryNames& names, int flagCount) {
  if (country == 0) return "None";
  if (country <= 26) return {};
  return (flagCount == 26 || !namesRead(names)) ? "Unused" : " ";
}

std::string countryFlagTooltip(int country, const CountryNames& names) {
  if (country <= 0 || !namesRead(names)) return kFlagTooltip;
  return names[static_cast<size_t>(country)];
}

}  // namespace zr4
