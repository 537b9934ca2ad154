// Clipboard text pasted into the spreadsheet grid (into a block or Paste All), then Return and Use changes.
// The first byte gives the row count, the next four the block; the rest is the clipboard text.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "model/document.h"
#include "model/document_edit.h"
#include "sheet/apply_grid.h"
#include "sheet/block_text.h"
#include "sheet/sheet_grid.h"

namespace {

bool plainCells(const zr4::SheetGrid& grid) {
  for (int r = 0; r < grid.rowCount(); ++r)
    for (int c = 0; c < zr4::kSheetFieldColumns; ++c)
      if (grid.cell(r, c).find_first_of("\t\r\n") != std::string::npos) return false;
  return true;
}

// A short icon cell is padded with blanks, which the next return turns into NULs; nothing else may change.
zr4::UnitRecord withNulPadding(zr4::UnitRecord record) {
  for (char& c : record.icon_name)
    if (c == ' ') c = '\0';
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  if (size < 5) return 0;
  const int rows = data[0] % 24;
  const bool pasteAll = (data[1] & 0x80) != 0;
  CellBlock block{static_cast<int8_t>(data[1] & 0x7F) - 8, static_cast<int8_t>(data[2]) % 80,
                  static_cast<int8_t>(data[3]) % 40, static_cast<int8_t>(data[4]) % 80};
  std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);

  SheetGrid grid(rows);
  for (int r = 0; r < rows; ++r) grid.setCell(r, 1, "unit");
  if (pasteAll) {
    pasteAllText(grid, text);
  } else {
    readBlockText(grid, block, text);
  }
  ZR4_FUZZ_CHECK(grid.rowCount() == rows);
  (void)blockText(grid, block);

  Document document;
  {
    DocumentEdit edit(document, "Fuzz");
    edit.setUnitCount(3);
    edit.setName(2, "kept");
    edit.commit();
  }
  // The starting state counts as saved, so that a refusal must leave the changed flag clear.
  document.markSaved();
  std::optional<GridRefusal> refusal = checkGrid(grid);
  Status applied = applyGrid(document, grid);
  if (refusal || rows == 0) {
    ZR4_FUZZ_CHECK(!refusal || !applied.ok());
    ZR4_FUZZ_CHECK(document.unitCount() == 3 && document.name(2) == "kept" && !document.changed());
    return 0;
  }
  ZR4_FUZZ_CHECK(applied.ok());
  ZR4_FUZZ_CHECK(document.unitCount() == rows && document.changed());

  // The grid of what was stored applies again without change (but for icon padding), and survives Copy All and Paste All.
  SheetGrid stored = gridFromDocument(document);
  Document again = document;
  ZR4_FUZZ_CHECK(applyGrid(again, stored).ok());
  for (int u = 0; u < rows; ++u) {
    ZR4_FUZZ_CHECK(again.record(u) == withNulPadding(document.record(u)));
    ZR4_FUZZ_CHECK(again.name(u) == document.name(u));
  }
  if (plainCells(stored)) {
    SheetGrid pasted(rows);
    pasteAllText(pasted, blockText(stored, allUnitsBlock(stored)));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < kSheetFieldColumns; ++c) ZR4_FUZZ_CHECK(pasted.cell(r, c) == stored.cell(r, c));
  }
  return 0;
}
