/*
 * Builds the icon usage grid from the document's used-icon table, numbers its rows from 1 and
 * writes each row's number into the nn_prestige of every unit whose icon name matches it. It also
 * turns the grid into the text of the report file and lists the used icons that an archive
 * directory lacks. buildIconUsage counts the used icons first, so the table is fresh.
 * missingIconsReport reads the table as it stands, so a count should run before it. Both match
 * names in their lowered, trimmed, NUL-free form.
 */
#include "model/icon_usage.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "io/file_io.h"
#include "model/unit_operations.h"
#include "util/text.h"

namespace zr4 {

namespace {

// The form in which a unit's icon name meets the usage grid and the archive.
std::string iconKey(const UnitRecord& record) { return toLowerCp1252(trimBlanks(withoutNuls(record.iconNameRaw()))); }

// Text already at or past `width` is returned whole, so a long name pushes the next column right
// instead of being cut.
std::string padRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

IconUsage buildIconUsage(Document& document) {
  countUsedIcons(document);
  IconUsage usage;
  for (const UsedIcon& icon : document.usedIcons()) {
    usage.rows.push_back(IconUsageRow{0, trimBlanks(icon.name), icon.count});
  }
  // The grid sorts its name and count cells as text (names are lower case already); the count cell is
  // compared as it is shown.
  std::stable_sort(usage.rows.begin(), usage.rows.end(), [](const IconUsageRow& a, const IconUsageRow& b) {
    if (a.name != b.name) return a.name < b.name;
    // Equal names fall back to the count cells as strings, so " 10" sorts before " 9".
    return usageCountCell(a) < usageCountCell(b);
  });
  std::unordered_map<std::string, int> numberOf;
  for (size_t r = 0; r < usage.rows.size(); ++r) {
    usage.rows[r].number = static_cast<int>(r) + 1;
    // try_emplace keeps the first row's number when two rows lower to the same key.
    numberOf.try_emplace(toLowerCp1252(usage.rows[r].name), usage.rows[r].number);
  }
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    auto it = numberOf.find(iconKey(document.record(unit)));
    // Units with no matching row, or already holding their number, are left untouched and not
    // notified.
    if (it == numberOf.end() || document.record(unit).nn_prestige == it->second) continue;
    document.recordForEdit(unit).nn_prestige = static_cast<int16_t>(it->second);
    document.notifyUnitChanged(unit);
  }
  document.setChanged(true);
  return usage;
}

std::string usageNumberCell(const IconUsageRow& row) { return numberText(row.number); }
std::string usageCountCell(const IconUsageRow& row) { return numberText(row.count); }

std::string reportFileText(const IconUsage& usage) {
  std::vector<std::string> lines;
  lines.reserve(usage.rows.size() + 1);
  lines.emplace_back("int-# Icon-name  Icon-use-count");
  for (const IconUsageRow& row : usage.rows) {
    lines.push_back(padRight(usageNumberCell(row), 6) + padRight(row.name, 10) + usageCountCell(row));
  }
  return io::joinLinesCrLf(lines);
}

Status writeReportFile(const std::string& path, const IconUsage& usage) {
  Status written = io::writeFileSafely(path, reportFileText(usage));
  if (!written) return Error{"Unable to write " + path + ". " + written.error()};
  return {};
}

MissingIconsReport missingIconsReport(const Document& document, const ArchiveDirectory& archive) {
  std::unordered_set<std::string> archiveNames;
  for (const ArchiveEntry& entry : archive.entries) archiveNames.insert(toLowerCp1252(trimBlanks(entry.name)));
  std::unordered_map<std::string, std::vector<int>> unitsOf;
  for (int unit = 0; unit < document.unitCount(); ++unit) unitsOf[iconKey(document.record(unit))].push_back(unit);

  MissingIconsReport report;
  std::string& text = report.text;
  text = "List of equip97-icons-names missing in bastion.dat\r\n\r\nIcon_Name   Unit #\r\n";
  bool cut = false;
  for (const UsedIcon& icon : document.usedIcons()) {
    const std::string name = trimBlanks(icon.name);
    // Archive entries carry the ".shp" ending, which the used-icon names lack.
    if (archiveNames.count(toLowerCp1252(name) + ".shp") > 0) continue;
    ++report.missingIcons;
    auto units = unitsOf.find(toLowerCp1252(name));
    // An icon no unit holds is still counted missing but adds no line.
    if (units == unitsOf.end()) continue;
    for (int unit : units->second) {
      // The limit is checked before each line, so the text may pass it by one line. The break
      // leaves only this icon's units, and later icons are still counted.
      if (text.size() >= static_cast<size_t>(kMissingTextLimit)) {
        cut = true;
        break;
      }
      // The unit number starts twelve columns after the name: "abc" gives ">abc<", nine blanks,
      // then the number.
      text += ">" + name + "<" + std::string(name.size() < 12 ? 12 - name.size() : 0, ' ') + numberText(unit) + "\r\n";
    }
  }
  // Noted whenever a line was left out, also when the text stopped at exactly the limit.
  if (cut) text += "Not enough space for complete list.\r\n";
  text += "\r\n";
  text += report.missingIcons == 0 ? "It seems that your equip97.eqp are compatible with your bastion.dat"
                                   : "You might have troubles if you use your equip97.eqp with your bastion.dat";
  return report;
}

std::string missingIconsText(const Document& document, const ArchiveDirectory& archive) {
  return missingIconsReport(document, archive).text;
}

}  // namespace zr4
