#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphics/archive_directory.h"
#include "model/document.h"
#include "settings/sound_names.h"

namespace zr4 {

// The check report: what is wrong in a file before the game shows it. Reading only; nothing is changed.
enum class CheckSeverity { Error, Warning };

std::string_view severityName(CheckSeverity severity);  // "error" or "warning"

struct CheckRule {
  std::string_view id;
  CheckSeverity severity;
  bool needsGame;  // needs the archive or the sound name lists
  std::string_view description;
};

// Every rule, in the order findings of one unit are listed.
const std::vector<CheckRule>& checkRules();

struct CheckFinding {
  int unit = 0;
  std::string_view rule;  // a CheckRule id
  CheckSeverity severity = CheckSeverity::Error;
  std::string message;  // names the unit; Windows-1252 bytes like the names
  bool operator==(const CheckFinding&) const = default;
};

// What the rules that need the game look at; a null pointer skips those rules.
struct CheckResources {
  const ArchiveDirectory* archive = nullptr;
  const SoundNameLists* sounds = nullptr;
};

struct CheckReport {
  int unitsChecked = 0;
  std::vector<CheckFinding> findings;  // by unit, then in rule order
  std::vector<std::string_view> skippedRules;
  int errors() const;
  int warnings() const;
};

// Checks units 1 .. count-1; unit 0 is the file's dummy unit, which the game never shows.
CheckReport checkUnits(const Document& document, const CheckResources& resources);

// The report for people: one line per finding ("error [rule] message"), a line on skipped rules, and the
// totals. Lines end in LF.
std::string checkReportText(const CheckReport& report);
// The report as CSV: the header Index,Rule,Severity,Message, then one line per finding, CR LF ends.
std::string checkReportCsv(const CheckReport& report);
// "Checked N units: E errors, W warnings."
std::string checkSummary(const CheckReport& report);

}  // namespace zr4
