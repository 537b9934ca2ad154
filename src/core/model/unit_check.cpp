/*
 * Runs every check rule over the units of a document and turns the findings into text, a one-line
 * summary or CSV. A Checker is built for each call of checkUnits. Its constructor indexes the
 * archive members by lower-case trimmed name. run then walks units 1 onward, and checkUnit adds
 * each unit's findings in rule order. A map records the first unit with each name for the
 * duplicate check. Rules that need the archive or the sound lists are reported as skipped when
 * those resources are null, and the findings are moved out of the Checker into the report.
 */
#include "model/unit_check.h"

#include <algorithm>
#include <unordered_map>

#include "editor/unit_icon.h"
#include "graphics/shape.h"
#include "model/record_fields.h"
#include "model/unit_tables.h"
#include "settings/sound_name_lists.h"
#include "util/text.h"

namespace zr4 {

namespace {

constexpr std::string_view kRange = "range";
constexpr std::string_view kClassName = "class-name";
constexpr std::string_view kNameEmpty = "name-empty";
constexpr std::string_view kIconEmpty = "icon-empty";
constexpr std::string_view kIconMissing = "icon-missing";
constexpr std::string_view kIconUnusable = "icon-unusable";
constexpr std::string_view kIconWarning = "icon-warning";
constexpr std::string_view kSound = "sound";
constexpr std::string_view kNameDuplicate = "name-duplicate";
constexpr std::string_view kCountryNone = "country-none";
constexpr std::string_view kIndex = "index";
constexpr std::string_view kExpiry = "expiry";

// checkUnit adds a unit's findings in this same order, and run lists skipped rules in this order
// too; each id is one of the constants above.
const std::vector<CheckRule> kRules = {
    {kRange, CheckSeverity::Error, false, "a number outside the range the unit editor allows"},
    {kClassName, CheckSeverity::Error, false, "a class without a class name"},
    {kNameEmpty, CheckSeverity::Error, false, "an empty name"},
    {kIconEmpty, CheckSeverity::Error, false, "no icon name"},
    {kIconMissing, CheckSeverity::Error, true, "an icon that bastion.dat does not hold"},
    {kIconUnusable, CheckSeverity::Error, true, "an icon member with fewer than 5 images"},
    // The game shows such an icon wrongly: a release check must fail on it.
    {kIconWarning, CheckSeverity::Error, true, "an icon member without 9 images or with '_' in its name"},
    {kSound, CheckSeverity::Error, true, "a sound number that no sound name list names"},
    {kNameDuplicate, CheckSeverity::Warning, false, "the same name as an earlier unit"},
    {kCountryNone, CheckSeverity::Warning, false, "no country set"},
    {kIndex, CheckSeverity::Warning, false, "a record Index that is not the unit number"},
    {kExpiry, CheckSeverity::Warning, false, "expires before it becomes available"},
};

// The columns whose stored form can hold a value the unit editor does not allow: its number boxes, lists,
// target type buttons and sound lists. The class has a rule of its own (class-name).
std::vector<const FieldInfo*> rangeRules() {
  std::vector<const FieldInfo*> rules;
  for (const FieldInfo& field : recordFields()) {
    // Only number fields that the batch edit can set are candidates; the class is left to its own
    // class-name rule.
    if (field.kind != FieldKind::Number || !field.batchSettable() || fieldIdOf(field) == FieldId::Class) continue;
    // A field is kept only when the range of its stored value reaches past low..high, so fields
    // that cannot go out of range cost nothing per unit.
    if (field.minValue() < field.low || field.maxValue() > field.high) rules.push_back(&field);
  }
  return rules;
}

std::string unitLabel(const Document& document, int unit) {
  const std::string& name = document.name(unit);
  // Unit 12 named Tiger gives "Unit 12 (Tiger)"; a unit with an empty name gives just "Unit 12".
  return "Unit " + std::to_string(unit) + (name.empty() ? std::string() : " (" + name + ")");
}

// A sound number is named when its list has an item of that number with some text.
bool soundNamed(const std::vector<std::string>& list, int number) {
  // A negative number, a number past the list's end and an item of only blanks all count as
  // unnamed.
  return number >= 0 && static_cast<size_t>(number) < list.size() &&
         !trimBlanks(list[static_cast<size_t>(number)]).empty();
}

class Checker {
 public:
  Checker(const Document& document, const CheckResources& resources) : document_(document), resources_(resources) {
    if (resources.archive) {
      members_.reserve(resources.archive->entries.size());
      for (size_t i = 0; i < resources.archive->entries.size(); ++i) {
        // emplace keeps the first entry for a name, so a later archive member with the same folded
        // name is never looked at.
        members_.emplace(toLowerAscii(trimBlanks(resources.archive->entries[i].name)), static_cast<int>(i));
      }
    }
  }

  CheckReport run() {
    CheckReport report;
    for (const CheckRule& rule : kRules) {
      // Skipped rules are recorded once per report, not once per unit.
      if ((rule.id == kIconMissing || rule.id == kIconUnusable || rule.id == kIconWarning) && !resources_.archive) {
        report.skippedRules.push_back(rule.id);
      }
      if (rule.id == kSound && !resources_.sounds) report.skippedRules.push_back(rule.id);
    }
    // The keys view the document's own name strings, so no name is copied while the units are
    // walked.
    std::unordered_map<std::string_view, int> firstWithName;
    firstWithName.reserve(static_cast<size_t>(document_.unitCount()));
    // Unit 0 is skipped, so a document holding only the dummy unit reports 0 units checked.
    for (int unit = 1; unit < document_.unitCount(); ++unit) {
      ++report.unitsChecked;
      checkUnit(unit, firstWithName);
    }
    report.findings = std::move(findings_);
    return report;
  }

 private:
  void add(int unit, std::string_view rule, CheckSeverity severity, const std::string& what) {
    findings_.push_back({unit, rule, severity, unitLabel(document_, unit) + ": " + what});
  }

  void checkUnit(int unit, std::unordered_map<std::string_view, int>& firstWithName) {
    const UnitRecord& record = document_.record(unit);
    const std::string& name = document_.name(unit);

    for (const FieldInfo* field : ranges_) {
      const int value = field->get(record);
      // For example, a field with range 0..10 holding 12 gives "<field> is 12; the unit editor
      // allows 0..10."
      if (!field->allows(value)) {
        add(unit, kRange, CheckSeverity::Error,
            std::string(field->name) + " is " + std::to_string(value) + "; the unit editor allows " +
                std::to_string(field->low) + ".." + std::to_string(field->high) + ".");
      }
    }
    if (className(record.class_).empty()) {
      add(unit, kClassName, CheckSeverity::Error, "class " + std::to_string(record.class_) + " has no class name.");
    }
    if (trimBlanks(name).empty()) add(unit, kNameEmpty, CheckSeverity::Error, "the name is empty.");
    checkIcon(unit, record);
    if (resources_.sounds) {
      checkSound(unit, "attack_sound", record.attack_sound, resources_.sounds->attack, kAttackSoundListFile);
      checkSound(unit, "move_sound", record.move_sound, resources_.sounds->move, kMoveSoundListFile);
      checkSound(unit, "death_sound", record.death_sound, resources_.sounds->death, kDeathSoundListFile);
    }
    // Blank names are left out of the duplicate check. The key is the untrimmed name, so names
    // that differ only in blanks or case are not duplicates.
    if (!trimBlanks(name).empty()) {
      auto [it, inserted] = firstWithName.emplace(std::string_view(name), unit);
      if (!inserted) {
        // emplace never overwrites, so it->second is the earliest unit with this name, not the
        // previous duplicate.
        add(unit, kNameDuplicate, CheckSeverity::Warning, "the same name as unit " + std::to_string(it->second) + ".");
      }
    }
    // A unit whose country bytes are all zero carries no country.
    if (std::all_of(record.country.begin(), record.country.end(), [](uint8_t byte) { return byte == 0; })) {
      add(unit, kCountryNone, CheckSeverity::Warning, "no country is set.");
    }
    if (record.Index != unit) {
      add(unit, kIndex, CheckSeverity::Warning,
          "the record's Index is " + std::to_string(record.Index) + ", not its unit number.");
    }
    // A zero expiry year is never flagged. Available in year 5 month 3 and expiring in year 5
    // month 2 is flagged; expiring in year 5 month 3 is not.
    if (record.year_expired != 0 &&
        (record.year_expired < record.year_avail ||
         (record.year_expired == record.year_avail && record.month_expired < record.month_avail))) {
      add(unit, kExpiry, CheckSeverity::Warning,
          "expires in month " + std::to_string(record.month_expired) + " of year " +
              std::to_string(record.year_expired) + ", before it becomes available in month " +
              std::to_string(record.month_avail) + " of year " + std::to_string(record.year_avail) + ".");
    }
  }

  void checkIcon(int unit, const UnitRecord& record) {
    const std::string icon = unitIconName(record);
    // Without an icon name the archive rules are not tried for this unit.
    if (icon.empty()) {
      add(unit, kIconEmpty, CheckSeverity::Error, "no icon name.");
      return;
    }
    // Without the archive only the icon-empty rule applies; run has already listed the others as
    // skipped.
    if (!resources_.archive) return;
    const std::string member = icon + ".shp";
    auto found = members_.find(member);
    if (found == members_.end()) {
      add(unit, kIconMissing, CheckSeverity::Error, "icon \"" + icon + "\" is not in bastion.dat.");
      return;
    }
    const ArchiveEntry& entry = resources_.archive->entries[static_cast<size_t>(found->second)];
    const std::string memberName = trimBlanks(entry.name);
    // A member that fails the basic test stops here, so the fault list below only covers icons
    // that pass it.
    if (!passesIconBasicTest(memberName, entry.imageCount)) {
      add(unit, kIconUnusable, CheckSeverity::Error,
          "icon member \"" + memberName + "\" holds " + std::to_string(entry.imageCount) +
              " images; a unit icon needs at least 5 (9 expected).");
      return;
    }
    std::vector<std::string> faults;
    // Both faults can join one message, such as "holds 7 images, not 9 and has '_' in its name".
    if (entry.imageCount != 9) faults.push_back("holds " + std::to_string(entry.imageCount) + " images, not 9");
    if (memberName.find('_') != std::string::npos) faults.push_back("has '_' in its name");
    if (!faults.empty()) {
      std::string text = "icon member \"" + memberName + "\" " + faults[0];
      if (faults.size() > 1) text += " and " + faults[1];
      add(unit, kIconWarning, CheckSeverity::Error, text + "; it may not work as a unit icon.");
    }
  }

  void checkSound(int unit, const char* field, int number, const std::vector<std::string>& list, const char* file) {
    // A number outside the editor's sound lists is a range finding already.
    if (soundNamed(list, number) || !fieldInfo(FieldId::AttackSound).allows(number)) return;
    add(unit, kSound, CheckSeverity::Error,
        std::string(field) + " " + std::to_string(number) + " is named by no item of " + file + ".");
  }

  const Document& document_;
  const CheckResources& resources_;
  // Computed once per Checker instead of once per unit.
  std::vector<const FieldInfo*> ranges_ = rangeRules();
  std::unordered_map<std::string, int> members_;  // lower-case trimmed member name -> first entry
  std::vector<CheckFinding> findings_;
};

}  // namespace

std::string_view severityName(CheckSeverity severity) { return severity == CheckSeverity::Error ? "error" : "warning"; }

const std::vector<CheckRule>& checkRules() { return kRules; }

int CheckReport::errors() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [](const CheckFinding& f) { return f.severity == CheckSeverity::Error; }));
}

// There are only two severities, so whatever is not an error is a warning.
int CheckReport::warnings() const { return static_cast<int>(findings.size()) - errors(); }

CheckReport checkUnits(const Document& document, const CheckResources& resources) {
  return Checker(document, resources).run();
}

std::string checkSummary(const CheckReport& report) {
  // 1 gives "1 unit"; 0 and 2 give "0 units" and "2 units".
  auto count = [](int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); };
  return "Checked " + count(report.unitsChecked, "unit") + ": " + count(report.errors(), "error") + ", " +
         count(report.warnings(), "warning") + ".";
}

std::string checkReportText(const CheckReport& report) {
  std::string text;
  for (const CheckFinding& finding : report.findings) {
    text +=
        std::string(severityName(finding.severity)) + " [" + std::string(finding.rule) + "] " + finding.message + "\n";
  }
  if (!report.skippedRules.empty()) {
    text += "Not checked without the game folder:";
    for (size_t i = 0; i < report.skippedRules.size(); ++i)
      text += (i ? ", " : " ") + std::string(report.skippedRules[i]);
    text += ".\n";
  }
  return text + checkSummary(report) + "\n";
}

std::string checkReportCsv(const CheckReport& report) {
  // Unit numbers, rule ids and severity names hold no commas, so only the message goes through
  // appendCsvQuoted.
  std::string text = "Index,Rule,Severity,Message\r\n";
  for (const CheckFinding& finding : report.findings) {
    text += std::to_string(finding.unit) + "," + std::string(finding.rule) + "," +
            std::string(severityName(finding.severity)) + ",";
    appendCsvQuoted(text, finding.message);
    text += "\r\n";
  }
  return text;
}

}  // namespace zr4
