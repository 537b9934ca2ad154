#include "model/main_commands.h"

#include "model/unit_operations.h"

namespace zr4 {

MainCommandStates mainCommandStates(const Document& document, const MainCommandPermissions& allowed) {
  const bool ordered = document.inUnitOrder() && !allowed.listFiltered;
  MainCommandStates states;
  states.addUnit = allowed.addUnit && canAddUnit(document) && ordered;
  states.deleteUnit = allowed.deleteUnit && ordered;
  states.addSuffix = allowed.suffix && ordered;
  states.removeSuffix = allowed.suffix && ordered;
  states.spreadsheet = allowed.spreadsheet && ordered;
  return states;
}

}  // namespace zr4
