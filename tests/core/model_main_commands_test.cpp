/*
 * Checks which main-window commands are enabled after sequences of commands. A MainWindowState
 * starts from startupState with a folder check, and afterMainEvent and afterFolderCheck fold each
 * step into it. mainCommandStates then joins that state with the Document's own facts (unit count,
 * work folder, default origin and order) into one boolean per command. Each table row sets both
 * sides up independently and compares the enabled set as a space-separated string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equipment_builder.h"
#include "model/main_commands.h"
#include "model/unit_operations.h"

namespace zr4 {
namespace {

// The enabled commands by name, in a fixed order, so that a table row names every boolean at once.
std::string enabledNames(const MainCommandStates& s) {
  // The order of this table fixes the order of names in every expected string, and a field left
  // out here is never checked.
  const std::pair<const char*, bool> all[] = {{"list", s.unitList},
                                              {"new", s.newFile},
                                              {"loadDefault", s.loadDefault},
                                              {"loadFrom", s.loadFrom},
                                              {"recent", s.recentFolders},
                                              {"save", s.save},
                                              {"saveIn", s.saveIn},
                                              {"saveDefault", s.saveDefault},
                                              {"addUnit", s.addUnit},
                                              {"deleteUnit", s.deleteUnit},
                                              {"addSuffix", s.addSuffix},
                                              {"removeSuffix", s.removeSuffix},
                                              {"showStats", s.showStats},
                                              {"refresh", s.refresh},
                                              {"generate", s.generate},
                                              {"copy", s.copy},
                                              {"spreadsheet", s.spreadsheet},
                                              {"importCsv", s.importCsv},
                                              {"checkUnits", s.checkUnits},
                                              {"compare", s.compare},
                                              {"merge", s.merge}};
  std::string names;
  for (const auto& [name, on] : all) {
    if (!on) continue;
    if (!names.empty()) names += ' ';
    names += name;
  }
  return names;
}

// checked false means no check ran; failed means the check ran and found a folder missing.
FolderCheck folderCheck(bool checked, bool failed) {
  FolderCheck check;
  check.checked = checked;
  check.failed = failed;
  return check;
}

// A step of a table row: a command's event, or a folder check run from the folder settings.
struct Step {
  // The implicit constructors let a row mix MainEvent values and Step kinds in one brace list. A
  // Step built from an event keeps kind Event.
  enum Kind { Event, FoldersValid, FolderMissing, NoCheck } kind = Event;
  MainEvent event = MainEvent::LoadDefault;
  Step(MainEvent e) : event(e) {}  // NOLINT: the table reads better without the type name
  Step(Kind k) : kind(k) {}        // NOLINT
};

// Load Default gives Save Default, the suffix commands, Copy and Spreadsheet but no Save; Load
// From gives Save and none of those.
constexpr const char* kLoadDefault =
    "list new loadDefault loadFrom saveIn saveDefault addUnit deleteUnit addSuffix removeSuffix showStats refresh "
    "generate copy spreadsheet importCsv checkUnits compare merge";
// Out of unit order, whether sorted or filtered, Add unit, Delete unit, the suffix commands and
// Spreadsheet drop out of the Load Default set.
constexpr const char* kLoadDefaultUnordered =
    "list new loadDefault loadFrom saveIn saveDefault showStats refresh generate copy importCsv checkUnits compare "
    "merge";
constexpr const char* kLoadFrom =
    "list new loadDefault loadFrom save saveIn addUnit deleteUnit showStats refresh generate importCsv checkUnits "
    "compare merge";
// After New there is no Save, Save Default, Show stats, Refresh, Generate or Copy.
constexpr const char* kNew =
    "list new loadDefault loadFrom saveIn addUnit deleteUnit spreadsheet importCsv checkUnits compare merge";

// The document as the last command left it, and the list's view of it.
struct Situation {
  int units = 0;  // 0: nothing loaded
  const char* workFolder = "";
  bool defaultOrigin = false;
  // sorted is applied to the document as the reverse of unit order, while filtered goes onto the
  // state as listFiltered.
  bool sorted = false;
  bool filtered = false;
  int recentFolders = 0;
};

TEST(MainCommands, EnabledCommandsAfterEachSequenceOfCommands) {
  struct Case {
    const char* what;
    FolderCheck startCheck;
    std::vector<Step> steps;
    Situation situation;
    std::string expected;
  };
  // These are the three check outcomes that start-up or a step can use.
  const FolderCheck valid = folderCheck(true, false);
  const FolderCheck missing = folderCheck(true, true);
  const FolderCheck none = folderCheck(false, false);
  using E = MainEvent;
  // This is the document as Load Default leaves it, marked as being of default origin; workPair is
  // the Load From counterpart.
  const Situation defaultPair{.units = 5, .workFolder = "/data", .defaultOrigin = true};
  const Situation workPair{.units = 5, .workFolder = "/work"};
  // The steps change only the window state, and the document is built from the situation column,
  // so each row must state the document its steps would leave. A missing folder at start-up
  // enables nothing, not even New. A refused Load From on an empty document enables the list and
  // reports but not Add unit.
  const std::vector<Case> cases = {
      {"start-up, folders valid", valid, {}, {}, "new loadDefault loadFrom"},
      {"start-up, a folder missing", missing, {}, {}, ""},
      {"start-up without a settings file", none, {}, {}, "new"},
      {"start-up with recent folders", valid, {}, {.recentFolders = 2}, "new loadDefault loadFrom recent"},
      {"folders made valid before any load also give Delete unit",
       missing,
       {Step::FoldersValid},
       {},
       "new loadDefault loadFrom deleteUnit"},
      {"Load Default", valid, {E::LoadDefault}, defaultPair, kLoadDefault},
      {"Load From, loaded",
       valid,
       {E::LoadFromLoaded},
       {.units = 5, .workFolder = "/work", .recentFolders = 1},
       "list new loadDefault loadFrom recent save saveIn addUnit deleteUnit showStats refresh generate importCsv "
       "checkUnits compare merge"},
      {"a folder opened by name (argument, drop, recent) at start-up: every command of unit order",
       valid,
       {E::FolderOpened},
       {.units = 5, .workFolder = "/work", .recentFolders = 1},
       "list new loadDefault loadFrom recent save saveIn addUnit deleteUnit addSuffix removeSuffix showStats refresh "
       "generate copy spreadsheet importCsv checkUnits compare merge"},
      {"Save In after a merge: the saved folder is the one Save writes to",
       valid,
       {E::LoadFromLoaded, E::Merged, E::SavedIn},
       {.units = 7, .workFolder = "/saved"},
       "list new loadDefault loadFrom save saveIn addUnit deleteUnit showStats refresh generate spreadsheet importCsv "
       "checkUnits compare merge"},
      {"Load From refused before any load: no folder to save to",
       valid,
       {E::LoadFromRefused},
       {},
       "list new loadDefault loadFrom deleteUnit showStats refresh generate importCsv checkUnits compare merge"},
      {"Load From refused after Load Default: Save to the folder read last, no Save Default",
       valid,
       {E::LoadDefault, E::LoadFromRefused},
       {.units = 5, .workFolder = "/data"},
       "list new loadDefault loadFrom save saveIn addUnit deleteUnit addSuffix removeSuffix showStats refresh generate "
       "copy spreadsheet importCsv checkUnits compare merge"},
      {"Load From cancelled after Load Default",
       valid,
       {E::LoadDefault, E::LoadFromCancelled},
       defaultPair,
       kLoadDefault},
      {"Load From cancelled after Load From", valid, {E::LoadFromLoaded, E::LoadFromCancelled}, workPair, kLoadFrom},
      {"New at start-up", valid, {E::NewFile}, {.units = 1}, kNew},
      {"New after Load From keeps Save and the reports",
       valid,
       {E::LoadFromLoaded, E::NewFile},
       {.units = 1, .workFolder = "/work"},
       "list new loadDefault loadFrom save saveIn addUnit deleteUnit showStats refresh generate spreadsheet importCsv "
       "checkUnits compare merge"},
      {"New, then Load From cancelled: Save Default follows the origin flag New kept",
       valid,
       {E::LoadDefault, E::NewFile, E::LoadFromCancelled},
       {.units = 1, .workFolder = "/data", .defaultOrigin = true},
       kLoadDefault},
      {"a merge after Load From takes Save back",
       valid,
       {E::LoadFromLoaded, E::Merged},
       {.units = 7, .workFolder = "/work"},
       "list new loadDefault loadFrom saveIn addUnit deleteUnit showStats refresh generate spreadsheet importCsv "
       "checkUnits compare merge"},
      {"sorted by a column",
       valid,
       {E::LoadDefault, E::Sorted},
       {.units = 5, .workFolder = "/data", .defaultOrigin = true, .sorted = true},
       kLoadDefaultUnordered},
      {"filtered",
       valid,
       {E::LoadDefault},
       {.units = 5, .workFolder = "/data", .defaultOrigin = true, .filtered = true},
       kLoadDefaultUnordered},
      {"sorted back into unit order after New: the suffix commands too",
       valid,
       {E::NewFile, E::Sorted},
       {.units = 1},
       "list new loadDefault loadFrom saveIn addUnit deleteUnit addSuffix removeSuffix spreadsheet importCsv "
       "checkUnits compare merge"},
      {"a sort out of unit order after Load From gives nothing",
       valid,
       {E::LoadFromLoaded, E::Sorted},
       {.units = 5, .workFolder = "/work", .sorted = true},
       "list new loadDefault loadFrom save saveIn showStats refresh generate importCsv checkUnits compare merge"},
      {"at the add limit",
       valid,
       {E::LoadDefault},
       {.units = kAddUnitLimit, .workFolder = "/data", .defaultOrigin = true},
       "list new loadDefault loadFrom saveIn saveDefault deleteUnit addSuffix removeSuffix showStats refresh "
       "generate copy spreadsheet importCsv checkUnits compare merge"},
      {"a failed check after a load takes New, the loads and Delete unit back",
       valid,
       {E::LoadDefault, Step::FolderMissing},
       defaultPair,
       "list saveIn saveDefault addUnit addSuffix removeSuffix showStats refresh generate copy spreadsheet importCsv "
       "checkUnits compare merge"},
      {"a check that did not run changes nothing", valid, {E::LoadDefault, Step::NoCheck}, defaultPair, kLoadDefault},
  };
  for (const Case& c : cases) {
    const Situation& setup = c.situation;
    Document document;
    // An empty document is kept when units is 0, which is how the start-up rows model nothing
    // loaded.
    if (setup.units > 0) test::fillNumbered(document, setup.units);
    // A reversed order stands for a column sort and takes the list out of unit order.
    if (setup.sorted) {
      std::vector<int> reversed;
      for (int unit = setup.units - 1; unit >= 0; --unit) reversed.push_back(unit);
      test::setOrder(document, reversed);
    }
    document.setWorkFolder(setup.workFolder);
    document.setDefaultOrigin(setup.defaultOrigin);
    // The recent folder count and the filter flag go onto the state after start-up, before any
    // step runs.
    MainWindowState state = startupState(c.startCheck);
    state.recentFolderCount = setup.recentFolders;
    state.listFiltered = setup.filtered;
    // Steps apply in table order, each one replacing the whole state.
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Event:
          state = afterMainEvent(state, step.event, document);
          break;
        case Step::FoldersValid:
          state = afterFolderCheck(state, valid);
          break;
        case Step::FolderMissing:
          state = afterFolderCheck(state, missing);
          break;
        case Step::NoCheck:
          state = afterFolderCheck(state, none);
          break;
      }
    }
    EXPECT_EQ(enabledNames(mainCommandStates(document, state)), c.expected) << c.what;
  }
}

// The add limit is the document's count, whatever the list shows: one unit fewer lifts it.
TEST(MainCommands, AddUnitFollowsTheDocumentsCount) {
  // The state comes from Load Default on an empty document and is reused with documents of three
  // sizes, so only the document differs between the queries.
  MainWindowState state = afterMainEvent(startupState(folderCheck(true, false)), MainEvent::LoadDefault, Document());
  // Below the limit Add unit is on, and at the limit or with no units it is off. Delete unit stays
  // on in all three, so it follows the state rather than the count.
  for (const auto& [units, addable] : {std::pair{kAddUnitLimit - 1, true}, {kAddUnitLimit, false}, {0, false}}) {
    Document document;
    if (units > 0) test::fillNumbered(document, units);
    EXPECT_EQ(mainCommandStates(document, state).addUnit, addable) << units;
    EXPECT_TRUE(mainCommandStates(document, state).deleteUnit) << units;
  }
}

}  // namespace
}  // namespace zr4
