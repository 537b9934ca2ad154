#pragma once

#include <optional>

#include "model/document.h"
#include "settings/settings.h"

namespace zr4 {

// What the file commands have enabled so far and no later command took back. These are remembered, not
// worked out from the document: Load From leaves the suffix, Copy and SpreadSheet commands as an earlier
// load left them, New leaves Save and the reports alone, and so on.
struct MainCommandPermissions {
  bool save = false;
  bool saveIn = false;
  bool saveDefault = false;
  bool addUnit = false;
  bool deleteUnit = false;
  bool suffix = false;
  bool spreadsheet = false;
  bool reports = false;  // Show Stats, Refresh and Generate
  bool copy = false;
  bool operator==(const MainCommandPermissions&) const = default;
};

// Everything besides the document that decides which main-window commands are enabled, as plain values.
struct MainWindowState {
  std::optional<bool> foldersValid;  // the result of the last folder check that ran; none before the first
  bool fileOpen = false;             // a load, a refused Load From, New or a merge filled the list
  bool listFiltered = false;         // a filter hides rows: list positions are no unit numbers, as after a sort
  int recentFolderCount = 0;
  MainCommandPermissions allowed;
  bool operator==(const MainWindowState&) const = default;
};

// The commands whose permissions change, each as it ends.
enum class MainEvent {
  LoadDefault,        // also when its files were missing: the previous file stays workable
  LoadFromLoaded,     // Load From's picker
  FolderOpened,       // a folder named on the command line, dropped or chosen under "Recent folders"
  LoadFromRefused,    // the folder lacked the pair; nothing was loaded
  LoadFromCancelled,  // the picker was closed
  NewFile,
  Merged,  // a merge made a new file, which has no folder of its own yet
  Sorted,  // the list was sorted by a column; back in unit order every unit-changing command is offered
  SavedIn,  // Save In wrote the file to a folder, which is now the work folder
};

// At start-up nothing is loaded; the folder check decides only the load commands and New.
MainWindowState startupState(const FolderCheck& check);
// A folder check after start-up (the folder settings window) also gives Delete unit or takes it back.
// Without a settings file no check ran, and everything stays as it was.
MainWindowState afterFolderCheck(MainWindowState state, const FolderCheck& check);
// The document is read as the command left it (its origin, work folder and list order).
MainWindowState afterMainEvent(MainWindowState state, MainEvent event, const Document& document);

// Whether each command of the main window is enabled.
struct MainCommandStates {
  bool unitList = false;
  bool newFile = false;
  bool loadDefault = false;
  bool loadFrom = false;
  bool recentFolders = false;
  bool save = false;
  bool saveIn = false;
  bool saveDefault = false;
  bool addUnit = false;
  bool deleteUnit = false;
  bool addSuffix = false;
  bool removeSuffix = false;
  bool showStats = false;
  bool refresh = false;
  bool generate = false;
  bool copy = false;
  bool spreadsheet = false;
  bool importCsv = false;
  bool checkUnits = false;
  bool compare = false;
  bool merge = false;
  bool operator==(const MainCommandStates&) const = default;
};

// The unit-changing commands work only while the list shows every unit in unit order; Add Unit also
// needs a file and a count below its limit. Import, check, compare and merge work on an open file in
// any list order.
MainCommandStates mainCommandStates(const Document& document, const MainWindowState& state);

}  // namespace zr4
