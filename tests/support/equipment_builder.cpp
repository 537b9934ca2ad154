/*
 * Builds test documents and equipment file bytes. Each document change goes through one
 * DocumentEdit that is committed before returning: fillDocument does a load-like Reset that
 * fillWithIcons and fillNumbered build on, while markChanged and setOrder each make one later
 * edit. eqpBytes and namesBytes make raw file bytes with no document.
 */
#include "equipment_builder.h"

#include "model/document_edit.h"

namespace zr4::test {

UnitRecord unitRecord(int unitClass, const std::string& icon) {
  UnitRecord r;
  r.class_ = static_cast<uint8_t>(unitClass);
  r.setIconName(icon);
  return r;
}

void fillDocument(Document& document, const std::vector<UnitSpec>& units) {
  // Every one of the kSlotCount slots is written, so slots past the given units get a default
  // record and an empty name instead of keeping what the document held.
  DocumentEdit edit(document, "Load", EditKind::Reset);
  for (int unit = 0; unit < Document::kSlotCount; ++unit) {
    const bool used = unit < static_cast<int>(units.size());
    edit.setRecord(unit, used ? units[static_cast<size_t>(unit)].record : UnitRecord{});
    edit.setName(unit, used ? units[static_cast<size_t>(unit)].name : std::string());
  }
  // As a load does: every row shows its cells.
  edit.clearBareRows();
  edit.setUnitCount(static_cast<int>(units.size()));
  edit.commit();
}

void markChanged(Document& document) {
  DocumentEdit edit(document, "Test edit");
  // Bumping the fuel of the last slot changes no unit a file holds, yet still counts as a change.
  ++edit.record(Document::kSlotCount - 1).fuel;
  edit.commit();
}

void setOrder(Document& document, std::vector<int> order) {
  // A View edit that carries only the new unit order.
  DocumentEdit edit(document, "Sort", EditKind::View);
  edit.setOrder(std::move(order), false);
  edit.commit();
}

void fillWithIcons(Document& document, const std::vector<std::string>& icons) {
  // Unit 0 is a default record, so the icons start at unit 1.
  std::vector<UnitSpec> units{{"Not Used", UnitRecord{}}};
  for (size_t i = 0; i < icons.size(); ++i) units.push_back({"Unit " + std::to_string(i + 1), unitRecord(2, icons[i])});
  fillDocument(document, units);
}

void fillNumbered(Document& document, int count) {
  std::vector<UnitSpec> units;
  for (int k = 0; k < count; ++k) {
    // Class cycles through 0..21 and icons through ic0..ic49: unit 53 gets class 9, icon "ic3" and
    // soft_attack 53.
    UnitRecord r = unitRecord(k % 22, "ic" + std::to_string(k % 50));
    r.soft_attack = static_cast<uint8_t>(k % 256);
    r.Index = static_cast<int16_t>(k);
    units.push_back({"Unit " + std::to_string(k), r});
  }
  fillDocument(document, units);
}

std::string eqpBytes(int announcedCount, const std::vector<UnitRecord>& records) {
  std::string bytes(2 + records.size() * kRecordSize, '\0');
  // The count passes through int16_t, so a negative count such as -1 is written as FF FF, low byte
  // first.
  auto count = static_cast<uint16_t>(static_cast<int16_t>(announcedCount));
  bytes[0] = static_cast<char>(count & 0xFF);
  bytes[1] = static_cast<char>(count >> 8);
  for (size_t i = 0; i < records.size(); ++i) {
    // Each record is encoded into its own kRecordSize slot after the two count bytes.
    encodeRecord(records[i], reinterpret_cast<uint8_t*>(bytes.data()) + 2 + i * kRecordSize);
  }
  return bytes;
}

std::string namesBytes(const std::vector<std::string>& names, const std::string& lineEnd) {
  std::string out;
  for (const std::string& n : names) out += n + lineEnd;
  return out;
}

Document numberedDocument(int count, int seed) {
  Document document;
  DocumentEdit edit(document, "Test edit");
  edit.setUnitCount(count);
  for (int u = 0; u < count; ++u) {
    edit.setName(u, "Unit " + std::to_string(seed) + "-" + std::to_string(u));
    // The hard attack keeps only the low 8 bits: seed 2 and unit 3 give 17.
    edit.record(u).hard_attack = static_cast<uint8_t>(seed * 7 + u);
    edit.record(u).Index = static_cast<int16_t>(u);
  }
  edit.commit();
  return document;
}

}  // namespace zr4::test
