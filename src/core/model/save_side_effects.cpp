/*
 * Counts, before a save, the units whose record Index differs from their unit number, and the
 * unchanged units whose line in the names file carries surrounding blanks. It then turns both
 * counts into one status line. The names file is read directly; when it cannot be found or read,
 * only the Index count is given.
 */
#include "model/save_side_effects.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "io/file_io.h"
#include "io/paths.h"
#include "model/equipment_file.h"
#include "util/text.h"

namespace zr4 {

SaveSideEffects saveSideEffects(const Document& document, const ChangeSet& changes, const std::string& namesFolder,
                                const std::string& textExtension) {
  const int count = document.unitCount();
  // The record and the name each existing unit will be saved with; units the change adds get their own
  // number and a name as given.
  std::vector<const UnitChange*> changed(static_cast<size_t>(count), nullptr);
  for (const UnitChange& change : changes.units) {
    // Changes at or past the current count are added units and are skipped. A later change for the
    // same unit replaces an earlier one.
    if (change.unit < count) changed[static_cast<size_t>(change.unit)] = &change;
  }
  SaveSideEffects effects;
  // Only units that exist both before and after the change are looked at.
  const int kept = std::min(count, changes.unitCount);
  for (int unit = 0; unit < kept; ++unit) {
    const UnitChange* change = changed[static_cast<size_t>(unit)];
    const UnitRecord& record = change ? change->record : document.record(unit);
    if (record.Index != unit) ++effects.indexesRenumbered;
  }
  std::optional<std::string> path = io::findFileNoCase(namesFolder, std::string(kNamesFileBase) + textExtension);
  if (!path) return effects;
  // The load takes at most this much of a names file; so does this look.
  constexpr size_t kNamesLimit = 16 * 1024 * 1024;
  Result<std::string> bytes = io::readFileHead(*path, kNamesLimit);
  if (!bytes) return effects;
  int unit = 0;
  // Lines are taken as units in file order from 0; lines past `kept` only advance the count.
  io::forEachLine(*bytes, [&](std::string_view line) {
    if (unit < kept) {
      const UnitChange* change = changed[static_cast<size_t>(unit)];
      const bool renamed = change && change->name != document.name(unit);
      // A renamed unit is skipped, since it is saved under its new name rather than its line in
      // the file.
      if (!renamed && blankTrimmed(line).size() != line.size()) ++effects.namesTrimmed;
    }
    ++unit;
  });
  return effects;
}

std::string saveSideEffectsLine(const SaveSideEffects& effects) {
  std::string text;
  // The first part opens with "also: " and each later one follows "; ".
  auto add = [&text](const std::string& part) { text += (text.empty() ? "also: " : "; ") + part; };
  if (effects.indexesRenumbered > 0) {
    add(std::to_string(effects.indexesRenumbered) +
        (effects.indexesRenumbered == 1 ? " Index value renumbered to its unit number"
                                        : " Index values renumbered to their unit numbers"));
  }
  if (effects.namesTrimmed > 0) {
    add(std::to_string(effects.namesTrimmed) + (effects.namesTrimmed == 1 ? " name trimmed" : " names trimmed"));
  }
  return text;
}

}  // namespace zr4
