#include <gtest/gtest.h>

#include <algorithm>

#include "editor/entry_rules.h"
#include "equipment_builder.h"
#include "model/batch_change.h"
#include "model/csv_import.h"
#include "model/record_fields.h"
#include "model/unit_check.h"

namespace zr4 {
namespace {

// Unit 1 holds a value inside every range, so that a finding can only come from the value a case puts in.
void fillInRange(Document& document) {
  UnitRecord record = test::unitRecord(2, "tk1");
  record.Index = 1;
  record.month_avail = 5;
  record.year_avail = 41;
  record.setCountry(3, true);
  test::fillDocument(document, {{"Not Used", UnitRecord{}}, {"Tiger", record}});
}

Result<CsvImport> importValue(const Document& document, std::string_view column, const std::string& value) {
  return readCsvImport(document, "Index," + std::string(column) + "\r\n1," + value + "\r\n", "in.csv");
}

Result<ChangeSet> editValue(const Document& document, std::string_view column, const std::string& value) {
  Result<BatchEdit> edit = parseAssignment(std::string(column) + "=" + value, nullptr);
  if (!edit) return Error{edit.error()};
  return batchChangeSet(document, {1}, {*edit});
}

// Every number column that an import or a batch change can set: a value at either end of what the unit
// editor allows goes in both ways; one step beyond is refused by both, naming the limits, and found by the
// check when a file holds it; the editor's box never leaves the range either.
TEST(FieldLimits, EditImportCheckAndTheEditorBoxKeepEveryColumnToOneRange) {
  int columns = 0;
  for (const FieldInfo& field : recordFields()) {
    if (field.kind != FieldKind::Number || !field.importSettable()) continue;
    ++columns;
    const std::string name(field.name);
    Document document;
    fillInRange(document);
    for (int inside : {field.low, field.high}) {
      Result<CsvImport> imported = importValue(document, name, std::to_string(inside));
      ASSERT_TRUE(imported.ok()) << name << " " << inside << ": " << imported.error();
      if (field.batchSettable()) {
        Result<ChangeSet> edited = editValue(document, name, std::to_string(inside));
        EXPECT_TRUE(edited.ok()) << name << " " << inside << ": " << edited.error();
      }
    }
    const std::string limits = std::to_string(field.low) + ".." + std::to_string(field.high);
    for (int outside : {field.low - 1, field.high + 1}) {
      const std::string value = std::to_string(outside);
      Result<CsvImport> imported = importValue(document, name, value);
      ASSERT_FALSE(imported.ok()) << name << " " << value;
      EXPECT_NE(imported.error().find("in.csv line 2, column " + name + ": \"" + value + "\" is outside " + limits),
                std::string::npos)
          << imported.error();
      if (field.batchSettable()) {
        Result<ChangeSet> edited = editValue(document, name, value);
        ASSERT_FALSE(edited.ok()) << name << " " << value;
        EXPECT_NE(edited.error().find("outside " + limits), std::string::npos) << edited.error();
      }
      if (outside < field.minValue() || outside > field.maxValue()) continue;  // no file can hold it
      Document holding;
      fillInRange(holding);
      field.set(test::poke(holding).record(1), outside);
      const CheckReport report = checkUnits(holding, {});
      EXPECT_TRUE(std::any_of(report.findings.begin(), report.findings.end(),
                              [](const CheckFinding& f) { return f.unit == 1 && f.severity == CheckSeverity::Error; }))
          << name << " " << value << " is not reported by the check";
    }
    if (const EntryRule* box = entryRuleFor(name)) {
      EXPECT_EQ(normaliseEntry("99999", *box) / box->step, field.high) << name;
      EXPECT_EQ(normaliseEntry("-1", *box) / box->step, field.low) << name;
    }
  }
  EXPECT_EQ(columns, kFieldCount - 3);  // all but Index (the row's key), Name and icon_name
}

// The two ways in read numbers and icon names alike: what one takes the other takes, with the same result.
TEST(FieldLimits, EditAndImportReadNumbersAndIconNamesTheSameWay) {
  struct Case {
    std::string column;
    std::string value;
    bool accepted;
    std::string stored;  // the icon name's six bytes, or the number, when accepted
  };
  const std::vector<Case> cases = {
      {"fuel", "3.0", true, "3"},
      {"fuel", "1e1", true, "10"},
      {"fuel", "+7", true, "7"},
      {"fuel", "2.5", false, ""},
      {"fuel", "x", false, ""},
      {"icon_name", "TANK02", true, std::string("tank02", 6)},
      {"icon_name", " ab ", true, std::string("ab\0\0\0\0", 6)},
      {"icon_name", "tk9.shp", true, std::string("tk9\0\0\0", 6)},
      {"icon_name", "a b", false, ""},
      {"icon_name", "tk,1", false, ""},
      {"icon_name", "toolong", false, ""},
      {"icon_name", "\xE4x", false, ""},
  };
  for (const Case& c : cases) {
    Document document;
    fillInRange(document);
    Result<CsvImport> imported = importValue(document, c.column, "\"" + c.value + "\"");
    Result<ChangeSet> edited = editValue(document, c.column, c.value);
    ASSERT_EQ(imported.ok(), c.accepted) << c.column << "=" << c.value << ": " << imported.error();
    ASSERT_EQ(edited.ok(), c.accepted) << c.column << "=" << c.value << ": " << edited.error();
    if (!c.accepted) continue;
    ASSERT_EQ(imported->changes.units.size(), 1u) << c.value;
    ASSERT_EQ(edited->units.size(), 1u) << c.value;
    const UnitRecord& fromImport = imported->changes.units[0].record;
    const UnitRecord& fromEdit = edited->units[0].record;
    if (c.column == "icon_name") {
      EXPECT_EQ(std::string(fromImport.icon_name.data(), 6), c.stored) << c.value;
      EXPECT_EQ(std::string(fromEdit.icon_name.data(), 6), c.stored) << c.value;
    } else {
      EXPECT_EQ(std::to_string(fromImport.fuel), c.stored) << c.value;
      EXPECT_EQ(std::to_string(fromEdit.fuel), c.stored) << c.value;
    }
  }
  // An icon name equal to the unit's own but for case and padding leaves its bytes alone both ways.
  Document document;
  fillInRange(document);
  Result<CsvImport> imported = importValue(document, "icon_name", "\"TK1   \"");
  ASSERT_TRUE(imported.ok()) << imported.error();
  EXPECT_TRUE(imported->changes.units.empty());
  Result<ChangeSet> edited = editValue(document, "icon_name", "TK1");
  ASSERT_TRUE(edited.ok()) << edited.error();
  EXPECT_TRUE(edited->units.empty());
}

// A value a file already holds outside the range does not stop the unchanged export of that file from
// importing; only a change to such a value is refused.
TEST(FieldLimits, AnUnchangedValueOutsideTheRangeStillImports) {
  Document document;
  fillInRange(document);
  test::poke(document).record(1).month_avail = 13;
  Result<CsvImport> same = importValue(document, "month_avail", "13");
  ASSERT_TRUE(same.ok()) << same.error();
  EXPECT_TRUE(same->changes.units.empty());
  EXPECT_FALSE(importValue(document, "month_avail", "14").ok());
}

}  // namespace
}  // namespace zr4
