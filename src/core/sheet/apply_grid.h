#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/document.h"
#include "sheet/block_text.h"
#include "sheet/sheet_grid.h"
#include "util/result.h"

namespace zr4 {

// A cell that cannot be stored: its row and column in the grid (from 0) and the message for the user.
struct GridRefusal {
  int row = 0;
  int column = 0;
  std::string message;
};

// The refusal of a name cell whose name (as it would be stored) is longer than kMaxNameLength: it names
// the row and the unit. Nothing when the name fits.
std::optional<GridRefusal> nameCellRefusal(int row, const std::string& cell);

// Paste All and Paste Selection (see block_text.h), refused whole when a name they would put into the grid
// is too long: the grid then stays as it was and the refusal names the row and unit.
std::optional<GridRefusal> pasteAllChecked(SheetGrid& grid, std::string_view text);
std::optional<GridRefusal> pasteBlockChecked(SheetGrid& grid, const CellBlock& block, std::string_view text);

// The first cell, row by row, whose number lies outside its field's range (0..255 for a byte,
// -32768..32767 for a 16-bit field) or whose name is too long; the message names the row (from 1), the
// column and the value.
std::optional<GridRefusal> checkGrid(const SheetGrid& grid);

// Return and Use changes, as one step: the grid's rows become units 0..rows-1 (records from columns 0..63,
// names from column 1), the unit count becomes the row count, the list goes back to unit order, the
// current unit becomes the last unit, the changed flag is set, the used-icon count runs and observers
// are told of a list reset. Slots beyond the new count keep their contents.
//
// Every cell is checked before anything is written: a number outside its field's range (0..255 for a
// byte, -32768..32767 for a 16-bit field) refuses the whole grid with a message naming the row (from 1),
// the column and the value, and the document stays as it was. A grid without rows changes nothing.
Status applyGrid(Document& document, const SheetGrid& grid);

}  // namespace zr4
