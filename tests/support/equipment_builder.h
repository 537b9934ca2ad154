#pragma once

#include <string>
#include <vector>

#include "model/document.h"
#include "model/document_edit.h"
#include "model/unit_record.h"

namespace zr4::test {

// One unit of a fixture.
struct UnitSpec {
  std::string name;
  UnitRecord record;
};

// A record with the fields most fixtures care about; the icon name is NUL padded.
UnitRecord unitRecord(int unitClass, const std::string& icon = {});

// Fills a document with the given units (unit 0 first) as a load would: unit order, changed flag clear.
void fillDocument(Document& document, const std::vector<UnitSpec>& units);
// One edit, committed at the end of the statement that makes it, for fixtures that set a field or two:
// test::poke(document).record(3).fuel = 7;
class CommittingEdit : public DocumentEdit {
 public:
  using DocumentEdit::DocumentEdit;
  ~CommittingEdit() { commit(); }
};
inline CommittingEdit poke(Document& document) { return CommittingEdit(document, "Test edit"); }

// An edit of the spare slot 5000, which no file holds: the changed flag comes on as after a user's edit.
void markChanged(Document& document);
// Changes through one edit that is then committed, for fixtures that need a state no load makes.
void setOrder(Document& document, std::vector<int> order);
// A dummy unit 0 "Not Used" followed by one unit per icon name, named "Unit 1", "Unit 2", ...
void fillWithIcons(Document& document, const std::vector<std::string>& icons);
// Units 0..count-1 named "Unit k", record k with class k % 22 and soft_attack k % 256.
void fillNumbered(Document& document, int count);

// equip97.eqp bytes: the announced count, then the records as given (which may be fewer or more).
std::string eqpBytes(int announcedCount, const std::vector<UnitRecord>& records);
// Names file bytes, each name followed by `lineEnd`.
std::string namesBytes(const std::vector<std::string>& names, const std::string& lineEnd = "\r\n");

// `count` units named "Unit SEED-N" with hard attacks that differ by seed and Index fields numbered as a
// save numbers them: two seeds give two pairs that differ in every unit.
Document numberedDocument(int count, int seed);

}  // namespace zr4::test
