#include "model/main_commands.h"

#include "model/unit_operations.h"

namespace zr4 {

MainWindowState startupState(const FolderCheck& check) {
  MainWindowState state = afterFolderCheck(MainWindowState{}, check);
  // Delete unit waits for a file even when the folders are valid.
  state.allowed.deleteUnit = false;
  return state;
}

MainWindowState afterFolderCheck(MainWindowState state, const FolderCheck& check) {
  if (!check.checked) return state;
  state.foldersValid = !check.failed;
  state.allowed.deleteUnit = !check.failed;
  return state;
}

MainWindowState afterMainEvent(MainWindowState state, MainEvent event, const Document& document) {
  MainCommandPermissions& allowed = state.allowed;
  switch (event) {
    case MainEvent::LoadDefault:
      state.fileOpen = true;
      allowed.save = false;
      allowed.saveIn = true;
      allowed.saveDefault = true;
      allowed.addUnit = true;
      allowed.deleteUnit = true;
      allowed.suffix = true;
      allowed.spreadsheet = true;
      allowed.reports = true;
      allowed.copy = true;
      break;
    case MainEvent::FolderOpened:
      // Named without the picker, the folder opens with the list in unit order and nothing earlier to keep:
      // every command that needs unit order is offered, as after a sort back into it.
      allowed.suffix = true;
      allowed.spreadsheet = true;
      allowed.copy = true;
      [[fallthrough]];
    case MainEvent::LoadFromLoaded:
    case MainEvent::LoadFromRefused:
      state.fileOpen = true;
      if (event != MainEvent::LoadFromRefused) allowed.saveIn = true;
      // Save writes to the folder the current file came from; there is none before a first load.
      allowed.save = !document.workFolder().empty();
      allowed.saveDefault = document.defaultOrigin();
      allowed.addUnit = true;
      allowed.deleteUnit = true;
      allowed.reports = true;
      break;
    case MainEvent::LoadFromCancelled:
      allowed.saveDefault = document.defaultOrigin();
      break;
    case MainEvent::NewFile:
    case MainEvent::Merged:
      state.fileOpen = true;
      if (event == MainEvent::Merged) allowed.save = false;
      allowed.saveIn = true;
      allowed.saveDefault = false;
      allowed.addUnit = true;
      allowed.deleteUnit = true;
      allowed.spreadsheet = true;
      break;
    case MainEvent::SavedIn:
      allowed.save = true;
      break;
    case MainEvent::Sorted:
      if (document.inUnitOrder()) {
        allowed.addUnit = true;
        allowed.deleteUnit = true;
        allowed.suffix = true;
        allowed.spreadsheet = true;
      }
      break;
  }
  return state;
}

MainCommandStates mainCommandStates(const Document& document, const MainWindowState& state) {
  const MainCommandPermissions& allowed = state.allowed;
  const bool ordered = document.inUnitOrder() && !state.listFiltered;
  MainCommandStates states;
  states.unitList = state.fileOpen;
  // Without any folder check New is the one way to a file; the loads wait for valid folders.
  states.newFile = state.foldersValid.value_or(true);
  states.loadDefault = state.foldersValid.value_or(false);
  states.loadFrom = state.foldersValid.value_or(false);
  states.recentFolders = state.recentFolderCount > 0;
  states.save = allowed.save;
  states.saveIn = allowed.saveIn;
  states.saveDefault = allowed.saveDefault;
  states.addUnit = allowed.addUnit && canAddUnit(document) && ordered;
  states.deleteUnit = allowed.deleteUnit && ordered;
  states.addSuffix = allowed.suffix && ordered;
  states.removeSuffix = allowed.suffix && ordered;
  states.showStats = allowed.reports;
  states.refresh = allowed.reports;
  states.generate = allowed.reports;
  states.copy = allowed.copy;
  states.spreadsheet = allowed.spreadsheet && ordered;
  states.importCsv = state.fileOpen;
  states.checkUnits = state.fileOpen;
  states.compare = state.fileOpen;
  states.merge = state.fileOpen;
  return states;
}

}  // namespace zr4
