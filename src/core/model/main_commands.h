#pragma once

#include "model/document.h"

namespace zr4 {

// What the main window's file commands have allowed so far (a load or New allows the unit commands; a
// failed folder check takes Delete back).
struct MainCommandPermissions {
  bool addUnit = false;
  bool deleteUnit = false;
  bool suffix = false;
  bool spreadsheet = false;
  bool listFiltered = false;  // a filter hides rows: list positions are no unit numbers, as after a sort
};

// Whether each command that also depends on the document is enabled.
struct MainCommandStates {
  bool addUnit = false;
  bool deleteUnit = false;
  bool addSuffix = false;
  bool removeSuffix = false;
  bool spreadsheet = false;
  bool operator==(const MainCommandStates&) const = default;
};

// The unit-changing commands work only while the list shows every unit in unit order; Add Unit also
// needs a file and a count below its limit.
MainCommandStates mainCommandStates(const Document& document, const MainCommandPermissions& allowed);

}  // namespace zr4
