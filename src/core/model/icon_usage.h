#pragma once

#include <string>
#include <vector>

#include "graphics/archive_directory.h"
#include "model/document.h"
#include "util/result.h"

namespace zr4 {

// One row of the usage grid of the "Checklist" window.
struct IconUsageRow {
  int number = 0;    // running number from 1; the icon number written into the records
  std::string name;  // icon name, lower case, without NULs and surrounding blanks
  int count = 0;     // units using it
  bool operator==(const IconUsageRow&) const = default;
};

struct IconUsage {
  std::vector<IconUsageRow> rows;  // sorted by name without regard to case, then by count as text
};

// The usage grid of the document as it is (usedIconTable, sorted and numbered); reads only.
IconUsage iconUsageReport(const Document& document);

// The icon numbering of Show Stats and Refresh: counts the used icons afresh into the document's table,
// builds the usage grid, and writes each unit's icon number into its nn_prestige (units 0..count-1, the
// dummy included) as one undo step named `commandName`. A unit's icon name is matched without NULs,
// surrounding blanks and letter case; a unit without a match keeps its number. When every number is right
// already, nothing is recorded and the changed flag stays as it was.
IconUsage numberIcons(Document& document, const std::string& commandName);

// Grid cell texts: running number and count carry one leading blank.
std::string usageNumberCell(const IconUsageRow& row);
std::string usageCountCell(const IconUsageRow& row);

inline constexpr const char* kReportFileName = "shplist001.txt";
// The text of shplist001.txt: a header line and one line per grid row, each ended by CR LF.
std::string reportFileText(const IconUsage& usage);
Status writeReportFile(const std::string& path, const IconUsage& usage);

// The report window's text: the icons of the document's used-icon table (counted just before, as
// numberIcons does) that the archive lacks, each with the units
// using it (about 32000 characters at most, with a note when cut), then the closing sentence.
struct MissingIconsReport {
  std::string text;
  int missingIcons = 0;
};
MissingIconsReport missingIconsReport(const Document& document, const ArchiveDirectory& archive);
std::string missingIconsText(const Document& document, const ArchiveDirectory& archive);

inline constexpr int kMissingTextLimit = 32000;

}  // namespace zr4
