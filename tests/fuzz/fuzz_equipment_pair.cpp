// The equipment pair: equip97.eqp and its names file, as two parts of one input.
#include <cstdint>

#include "fuzz_support.h"
#include "model/document.h"
#include "model/equipment_file.h"
#include "model/unit_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  std::vector<std::string> parts = fuzz::splitInput(data, size, 2);

  Result<EquipmentData> parsed = parseEquipment(parts[0], parts[1], "equip97.eqp");
  if (parsed) {
    ZR4_FUZZ_CHECK(parsed->records.size() == parsed->names.size());
    ZR4_FUZZ_CHECK(parsed->records.size() <= static_cast<size_t>(Document::kMaxUnits));
    // Every name read is one the program may write back and read again.
    for (const std::string& name : parsed->names) ZR4_FUZZ_CHECK(name.size() <= kMaxNameLength);
  } else {
    ZR4_FUZZ_CHECK(!parsed.error().empty());
  }

  // Through the folder, over a document that already holds a file: a failed load must leave it alone.
  fuzz::emptyScratch();
  fuzz::writeScratch("equip97.eqp", parts[0]);
  fuzz::writeScratch("EQUIP97.TXT", parts[1]);
  Document document;
  document.setUnitCount(2);
  document.setName(1, "kept");
  document.setChanged(true);
  LoadResult load = loadEquipmentFile(document, fuzz::scratchFolder(), fuzz::scratchFolder(), "txt");
  ZR4_FUZZ_CHECK(load.loaded == parsed.ok());
  if (!load.loaded) {
    ZR4_FUZZ_CHECK(!load.messages.empty());
    ZR4_FUZZ_CHECK(document.unitCount() == 2 && document.name(1) == "kept" && document.changed());
    return 0;
  }
  ZR4_FUZZ_CHECK(!document.changed());
  ZR4_FUZZ_CHECK(static_cast<size_t>(document.unitCount()) == parsed->records.size());
  ZR4_FUZZ_CHECK(document.order().size() == parsed->records.size());

  // What was read is written back unchanged.
  Result<EquipmentData> again = parseEquipment(eqpFileBytes(document), namesFileBytes(document), "again");
  ZR4_FUZZ_CHECK(again.ok());
  ZR4_FUZZ_CHECK(again->records == parsed->records);
  ZR4_FUZZ_CHECK(again->names == parsed->names);
  return 0;
}
