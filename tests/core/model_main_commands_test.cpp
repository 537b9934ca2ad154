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

FolderCheck folderCheck(bool checked, bool failed) {
  FolderCheck check;
  check.checked = checked;
  check.failed = failed;
  return check;
}

// A step of a table row: a command's event, or a folder check run from the folder settings.
struct Step {
  enum Kind { Event, FoldersValid, FolderMissing, NoCheck } kind = Event;
  MainEvent event = MainEvent::LoadDefault;
  Step(MainEvent e) : event(e) {}  // NOLINT: the table reads better without the type name
  Step(Kind k) : kind(k) {}        // NOLINT
};

constexpr const char* kLoadDefault =
    "list new loadDefault loadFrom saveIn saveDefault addUnit deleteUnit addSuffix removeSuffix showStats refresh "
    "generate copy spreadsheet importCsv checkUnits compare merge";
constexpr const char* kLoadDefaultUnordered =
    "list new loadDefault loadFrom saveIn saveDefault showStats refresh generate copy importCsv checkUnits compare "
    "merge";
constexpr const char* kLoadFrom =
    "list new loadDefault loadFrom save saveIn addUnit deleteUnit showStats refresh generate importCsv checkUnits "
    "compare merge";
constexpr const char* kNew =
    "list new loadDefault loadFrom saveIn addUnit deleteUnit spreadsheet importCsv checkUnits compare merge";

TEST(MainCommands, EnabledCommandsAfterEachSequenceOfCommands) {
  struct Case {
    const char* what;
    FolderCheck startCheck;
    std::vector<Step> steps;
    int units;  // the document as the last step left it; 0: nothing loaded
    std::string workFolder;
    bool defaultOrigin;
    bool sorted;
    bool filtered;
    int recentFolders;
    std::string expected;
  };
  const FolderCheck valid = folderCheck(true, false);
  const FolderCheck missing = folderCheck(true, true);
  const FolderCheck none = folderCheck(false, false);
  using E = MainEvent;
  const std::vector<Case> cases = {
      {"start-up, folders valid", valid, {}, 0, "", false, false, false, 0, "new loadDefault loadFrom"},
      {"start-up, a folder missing", missing, {}, 0, "", false, false, false, 0, ""},
      {"start-up without a settings file", none, {}, 0, "", false, false, false, 0, "new"},
      {"start-up with recent folders", valid, {}, 0, "", false, false, false, 2, "new loadDefault loadFrom recent"},
      {"folders made valid before any load also give Delete unit",
       missing,
       {Step::FoldersValid},
       0,
       "",
       false,
       false,
       false,
       0,
       "new loadDefault loadFrom deleteUnit"},
      {"Load Default", valid, {E::LoadDefault}, 5, "/data", true, false, false, 0, kLoadDefault},
      {"Load From, loaded",
       valid,
       {E::LoadFromLoaded},
       5,
       "/work",
       false,
       false,
       false,
       1,
       "list new loadDefault loadFrom recent save saveIn addUnit deleteUnit showStats refresh generate importCsv "
       "checkUnits compare merge"},
      {"Load From refused before any load: no folder to save to",
       valid,
       {E::LoadFromRefused},
       0,
       "",
       false,
       false,
       false,
       0,
       "list new loadDefault loadFrom deleteUnit showStats refresh generate importCsv checkUnits compare merge"},
      {"Load From refused after Load Default: Save to the folder read last, no Save Default",
       valid,
       {E::LoadDefault, E::LoadFromRefused},
       5,
       "/data",
       false,
       false,
       false,
       0,
       "list new loadDefault loadFrom save saveIn addUnit deleteUnit addSuffix removeSuffix showStats refresh generate "
       "copy spreadsheet importCsv checkUnits compare merge"},
      {"Load From cancelled after Load Default",
       valid,
       {E::LoadDefault, E::LoadFromCancelled},
       5,
       "/data",
       true,
       false,
       false,
       0,
       kLoadDefault},
      {"Load From cancelled after Load From",
       valid,
       {E::LoadFromLoaded, E::LoadFromCancelled},
       5,
       "/work",
       false,
       false,
       false,
       0,
       kLoadFrom},
      {"New at start-up", valid, {E::NewFile}, 1, "", false, false, false, 0, kNew},
      {"New after Load From keeps Save and the reports",
       valid,
       {E::LoadFromLoaded, E::NewFile},
       1,
       "/work",
       false,
       false,
       false,
       0,
       "list new loadDefault loadFrom save saveIn addUnit deleteUnit showStats refresh generate spreadsheet importCsv "
       "checkUnits compare merge"},
      {"New, then Load From cancelled: Save Default follows the origin flag New kept",
       valid,
       {E::LoadDefault, E::NewFile, E::LoadFromCancelled},
       1,
       "/data",
       true,
       false,
       false,
       0,
       kLoadDefault},
      {"a merge after Load From takes Save back",
       valid,
       {E::LoadFromLoaded, E::Merged},
       7,
       "/work",
       false,
       false,
       false,
       0,
       "list new loadDefault loadFrom saveIn addUnit deleteUnit showStats refresh generate spreadsheet importCsv "
       "checkUnits compare merge"},
      {"sorted by a column",
       valid,
       {E::LoadDefault, E::Sorted},
       5,
       "/data",
       true,
       true,
       false,
       0,
       kLoadDefaultUnordered},
      {"filtered", valid, {E::LoadDefault}, 5, "/data", true, false, true, 0, kLoadDefaultUnordered},
      {"sorted back into unit order after New: the suffix commands too",
       valid,
       {E::NewFile, E::Sorted},
       1,
       "",
       false,
       false,
       false,
       0,
       "list new loadDefault loadFrom saveIn addUnit deleteUnit addSuffix removeSuffix spreadsheet importCsv "
       "checkUnits compare merge"},
      {"a sort out of unit order after Load From gives nothing",
       valid,
       {E::LoadFromLoaded, E::Sorted},
       5,
       "/work",
       false,
       true,
       false,
       0,
       "list new loadDefault loadFrom save saveIn showStats refresh generate importCsv checkUnits compare merge"},
      {"at the add limit",
       valid,
       {E::LoadDefault},
       kAddUnitLimit,
       "/data",
       true,
       false,
       false,
       0,
       "list new loadDefault loadFrom saveIn saveDefault deleteUnit addSuffix removeSuffix showStats refresh "
       "generate copy spreadsheet importCsv checkUnits compare merge"},
      {"a failed check after a load takes New, the loads and Delete unit back",
       valid,
       {E::LoadDefault, Step::FolderMissing},
       5,
       "/data",
       true,
       false,
       false,
       0,
       "list saveIn saveDefault addUnit addSuffix removeSuffix showStats refresh generate copy spreadsheet importCsv "
       "checkUnits compare merge"},
      {"a check that did not run changes nothing",
       missing,
       {E::LoadDefault, Step::NoCheck},
       5,
       "/data",
       true,
       false,
       false,
       0,
       "list saveIn saveDefault addUnit deleteUnit addSuffix removeSuffix showStats refresh generate copy "
       "spreadsheet importCsv checkUnits compare merge"},
  };
  for (const Case& c : cases) {
    Document document;
    if (c.units > 0) test::fillNumbered(document, c.units);
    if (c.sorted) {
      std::vector<int> reversed;
      for (int unit = c.units - 1; unit >= 0; --unit) reversed.push_back(unit);
      test::setOrder(document, reversed);
    }
    document.setWorkFolder(c.workFolder);
    document.setDefaultOrigin(c.defaultOrigin);
    MainWindowState state = startupState(c.startCheck);
    state.recentFolderCount = c.recentFolders;
    state.listFiltered = c.filtered;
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
  MainWindowState state = afterMainEvent(startupState(folderCheck(true, false)), MainEvent::LoadDefault, Document());
  for (const auto& [units, addable] : {std::pair{kAddUnitLimit - 1, true}, {kAddUnitLimit, false}, {0, false}}) {
    Document document;
    if (units > 0) test::fillNumbered(document, units);
    EXPECT_EQ(mainCommandStates(document, state).addUnit, addable) << units;
    EXPECT_TRUE(mainCommandStates(document, state).deleteUnit) << units;
  }
}

}  // namespace
}  // namespace zr4
