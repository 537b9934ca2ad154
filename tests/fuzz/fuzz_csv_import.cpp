// A CSV or TSV file imported into a small document. The first byte chooses the encoding; the rest is the file.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "model/csv_export.h"
#include "model/csv_import.h"
#include "model/document.h"
#include "model/document_edit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  if (size < 1) return 0;
  const CsvEncoding encoding = (data[0] & 1) != 0 ? CsvEncoding::Utf8 : CsvEncoding::Cp1252;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  Document document;
  {
    DocumentEdit edit(document, "Fuzz");
    edit.setUnitCount(4);
    for (int unit = 0; unit < 4; ++unit) edit.record(unit).Index = static_cast<int16_t>(unit);
    edit.setName(0, "Not Used");
    edit.setName(2, "Tiger");
    edit.record(2).setIconName("tk", ' ');
    edit.record(3).setIconName("ab");
    edit.commit();
  }
  // The starting state counts as saved, so that a refusal must leave the changed flag clear.
  document.markSaved();

  Result<CsvImport> import = readCsvImport(document, text, "fuzz.csv", encoding);
  if (!import) {
    ZR4_FUZZ_CHECK(!import.error().empty());
    ZR4_FUZZ_CHECK(document.unitCount() == 4 && document.name(2) == "Tiger" && !document.changed());
    return 0;
  }
  ZR4_FUZZ_CHECK(applyCsvImport(document, *import).ok());
  ZR4_FUZZ_CHECK(document.unitCount() == import->changes.unitCount && document.unitCount() >= 4);

  // Whatever was imported, the export of the result reads back as no change.
  Result<CsvImport> again = readCsvImport(document, csvText(document), "again.csv");
  ZR4_FUZZ_CHECK(again.ok());
  ZR4_FUZZ_CHECK(again->changes.units.empty() && again->changes.unitCount == document.unitCount());
  return 0;
}
