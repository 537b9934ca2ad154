/*
 * Exercises the main window end to end through MainWindowFixture: command enabling, the unit list
 * and its sorting, adding and deleting units, saving and loading through the folder pickers,
 * clipboard copy, exit and undo. Each test builds a fixture with a given unit count and usually
 * presses Load Default first. It then drives buttons and actions by object name and reads back the
 * document held in the fixture's context. Answers queued on the fixture's dialogs stand in for the
 * user, and the recorded questions and messages are compared with exact texts. Windows opened by
 * commands are looked up as top-level widgets by object name, while the helpers read cells and
 * boxes and simulate right-clicks and double-clicks on the list.
 */
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "equipment_builder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "main/checklist_window.h"
#include "main/folder_browser.h"
#include "main/help_window.h"
#include "main/unit_list_model.h"
#include "main/unit_list_view.h"
#include "main_window_fixture.h"
#include "model/csv_export.h"
#include "model/equipment_file.h"
#include "model/unit_list.h"
#include "model/unit_operations.h"
#include "model/window_status.h"
#include "spreadsheet/spreadsheet_window.h"

using zr4::ui::Dialogs;
using zr4::ui::test::MainWindowFixture;
namespace fs = std::filesystem;

namespace {

// Every control whose enabled state the tests compare. enabledControls keeps this order, so each
// expected list below must list names in the same order.
const char* const kAllControls[] = {"newButton",       "loadDefaultButton",  "loadFromButton",   "saveButton",
                                    "saveInButton",    "saveDefaultButton",  "addUnitButton",    "deleteUnitButton",
                                    "addSuffixButton", "removeSuffixButton", "showStatsButton",  "refreshButton",
                                    "generateButton",  "copyAction",         "spreadsheetAction"};

// The names of the enabled controls among all of them, for comparing with a table row.
QStringList enabledControls(const MainWindowFixture& f) {
  QStringList names;
  for (const char* name : kAllControls) {
    if (f.enabled(name)) names << name;
  }
  return names;
}

// Display text of a list model cell by view row; when the list is sorted, the row follows the
// document's order rather than the unit number.
QString cell(const MainWindowFixture& f, int row, int column) {
  auto* model = f.window->unitListModel();
  return model->data(model->index(row, column)).toString();
}

// Collects one column over all rows in view order, so whole lists can be compared before and after
// a command.
QStringList columnTexts(const MainWindowFixture& f, int column) {
  QStringList texts;
  for (int row = 0; row < f.window->unitListModel()->rowCount(); ++row) texts << cell(f, row, column);
  return texts;
}

// Reads a line edit of the main window by object name; counts there carry a leading space.
QString text(const MainWindowFixture& f, const char* boxName) {
  return f.window->findChild<QLineEdit*>(boxName)->text();
}

// The central widget's window colour is where the status colour shows; the tests expect orange
// above 1000 units or 400 icons.
QColor panelColour(const MainWindowFixture& f) { return f.window->centralWidget()->palette().color(QPalette::Window); }

// Only sets the current index. The right-click sort reads its column from this index, not from the
// click position.
void selectCell(const MainWindowFixture& f, int row, int column) {
  auto* view = f.window->unitList();
  view->setCurrentIndex(view->model()->index(row, column));
}

// A right-click as the platform delivers it: the button press, then the context menu event.
void rightClickList(const MainWindowFixture& f) {
  auto* view = f.window->unitList();
  // The click always lands on row 1, column 1, so any sort column seen afterwards must come from
  // the current index set before.
  const QPoint pos = view->visualRect(view->model()->index(1, 1)).center();
  QTest::mousePress(view->viewport(), Qt::RightButton, {}, pos);
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(view->viewport(), &event);
  // The release after the event completes the press, so the view is not left with the right button
  // held down.
  QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, pos);
}

// Double-clicks column 1 of a view row. In a sorted list the row maps to the unit at that position
// of the document's order.
void doubleClickRow(const MainWindowFixture& f, int row) {
  auto* view = f.window->unitList();
  const QPoint pos = view->visualRect(view->model()->index(row, 1)).center();
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, pos);
}

}  // namespace

// The slots are declared here and defined below. Qt Test runs them in declaration order, each with
// a fresh fixture.
class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void startupEnablesOnlyTheLoadCommands();
  void startupWithoutSettingsKeepsLoadsDisabled();
  void loadDefaultFillsTheList();
  void loadDefaultWithMissingFilesReportsAndStaysUsable();
  void loadDefaultFinishesAnInterruptedSaveAndSaysSo();
  void answeringYesToTheChangeQuestionChangesNothing();
  void rightClickSortsBySelectedColumn();
  void addAndDeleteUnits();
  void unitLimitDisablesAddUntilADeletion();
  void commandsFollowChangesMadeOutsideTheMainWindow();
  void titleAndColourFollowTheUnitCount();
  void iconWarningAppearsOncePerCrossing();
  void suffixAddAndRemove();
  void showStatsWritesReportAndOpensChecklist();
  void generateExportsInUnitOrder();
  void saveInNewFolderAndReloadGivesTheSameFile();
  void refusedOverwriteWritesNothing();
  void failedWritesSayWhyAndKeepTheChangedFlag();
  void loadFromCommands();
  void newFileHoldsOnlyTheDummyUnit();
  void exitAnswers();
  void doubleClickSetsRecordIndex();
  void otherWindowsOpenFromTheMenus();
  void copyPutsSelectedCellsOnTheClipboard();
  void copyOfASelectionWithGapsKeepsItsBytes();
  void closingFromTheFrameIsRefused();
  void editMenuUndoesCommandsAndExitAsksOnlyWithSomethingToLose();
};

void TestMainWindow::startupEnablesOnlyTheLoadCommands() {
  MainWindowFixture f;
  QVERIFY(f.startupMessages.empty());
  // The "[*]" placeholder marks where Qt shows the modified flag, so it is removed before the
  // title is compared.
  QCOMPARE(f.window->windowTitle().remove("[*]"), QString("ZR4-Equipment editor"));
  // Before any file exists, only the three commands that create or load a document are enabled.
  QCOMPARE(enabledControls(f), (QStringList{"newButton", "loadDefaultButton", "loadFromButton"}));
  QVERIFY(!f.window->unitList()->isEnabled());
  QCOMPARE(f.window->unitListModel()->rowCount(), 0);
  QCOMPARE(f.window->statusColour(), zr4::StatusColour::Default);
  QVERIFY(f.button("exitButton")->isEnabled());
  // The hidden class-order column and the twip widths (2600 twips = 173 px); "#" is widened where the
  // font needs it for four digits.
  auto* list = f.window->unitList();
  QVERIFY(list->isColumnHidden(zr4::kListClassOrder));
  // 2600 twips at 15 twips per pixel is 173.3 pixels, rounded down to 173.
  QCOMPARE(list->columnWidth(zr4::kListName), 173);
  QCOMPARE(list->columnWidth(zr4::kListCountry), 149);
  // The number column must fit four digits, since the unit-limit test reaches unit numbers in the
  // thousands.
  QVERIFY(list->columnWidth(zr4::kListNumber) >= 32);
  QVERIFY(list->columnWidth(zr4::kListNumber) > list->fontMetrics().horizontalAdvance("5000"));
}

void TestMainWindow::startupWithoutSettingsKeepsLoadsDisabled() {
  // The false second argument builds the fixture without settings. One startup message is
  // recorded, and only New stays enabled because the load commands have no folders to read.
  MainWindowFixture f(12, false);
  QCOMPARE(f.startupMessages.size(), size_t(1));
  QCOMPARE(enabledControls(f), QStringList{"newButton"});
}

void TestMainWindow::loadDefaultFillsTheList() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  QVERIFY(f.dialogs.messages.isEmpty());
  QCOMPARE(f.window->unitListModel()->rowCount(), 12);
  QVERIFY(f.window->unitList()->isEnabled());
  // Counts are written with a leading space.
  QCOMPARE(text(f, "unitCountBox"), QString(" 12"));
  QCOMPARE(text(f, "iconCountBox"), QStringLiteral(" %1").arg(f.context.document.usedIcons().size()));
  QVERIFY(!f.context.document.usedIcons().empty());
  // Twelve units is within the 1000-unit bound, so the title carries the compatible-file suffix.
  QCOMPARE(f.window->windowTitle().remove("[*]"), QString::fromStdString("ZR4-Equipment editor - " + f.context.resources.versionText +
                                                           " - TRN compatible E-file,"));
  for (int row = 0; row < 12; ++row) {
    // A fresh load is in unit order, so row n shows unit n, and names are shown trimmed.
    QCOMPARE(cell(f, row, zr4::kListNumber), QString::number(row));
    QCOMPARE(cell(f, row, zr4::kListName), QString::fromStdString(f.context.document.name(row)).trimmed());
  }
  // Save is absent because a default load has no work folder. The Load From test shows Save
  // enabled after a work-folder load.
  QStringList expected{"newButton",          "loadDefaultButton", "loadFromButton",   "saveInButton",
                       "saveDefaultButton",  "addUnitButton",     "deleteUnitButton", "addSuffixButton",
                       "removeSuffixButton", "showStatsButton",   "refreshButton",    "generateButton",
                       "copyAction",         "spreadsheetAction"};
  QCOMPARE(enabledControls(f), expected);
  QVERIFY(!f.context.document.changed());
  // The default origin is what keeps Save Default enabled.
  QVERIFY(f.context.document.defaultOrigin());
}

void TestMainWindow::loadDefaultWithMissingFilesReportsAndStaysUsable() {
  MainWindowFixture f(12);
  // Only the eqp half of the default pair is removed, and that alone makes the load fail.
  fs::remove(zr4::io::joinPath(f.layout.dataFolder, "equip97.eqp"));
  f.click("loadDefaultButton");
  const auto& s = f.context.resources.settings;
  // The message is built by missingFileMessage from the current settings and shown with an empty
  // title.
  QCOMPARE(f.dialogs.messages,
           QStringList{QString::fromStdString(zr4::missingFileMessage(s.dataFolder, s.namesFolder, s.textExtension))});
  QVERIFY(f.dialogs.messages.first().startsWith("Unable to read equipment-file: "));
  QCOMPARE(f.dialogs.titles, QStringList{QString()});
  QCOMPARE(f.window->unitListModel()->rowCount(), 0);
  // After the failed load Save Default stays enabled, while Save still has no work folder.
  QVERIFY(f.enabled("saveDefaultButton"));
  QVERIFY(!f.enabled("saveButton"));
}

void TestMainWindow::loadDefaultFinishesAnInterruptedSaveAndSaysSo() {
#ifdef _WIN32
  QSKIP("Stopping another run of the program in the middle of its save needs fork(), which Windows lacks; the "
        "journal's recovery is tested in core (reliability tests)");
#else
  MainWindowFixture f(12);
  const std::string data = f.layout.dataFolder;
  const std::string names = f.context.resources.settings.namesFolder;
  // Another run of the program renames unit 3 and is killed just after the new equip97.eqp took its place.
  pid_t child = ::fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    // The hook ends the child at the rename of any equip97.* file other than equip97.eqp itself.
    // _exit skips destructors and atexit handlers, so nothing further is written.
    zr4::io::setIoFaultHook([](zr4::io::IoStep step, const std::string& path) -> std::optional<std::string> {
      if (step == zr4::io::IoStep::Rename && fs::path(path).filename().string().starts_with("equip97.") &&
          fs::path(path).filename() != "equip97.eqp") {
        ::_exit(0);
      }
      return std::nullopt;
    });
    zr4::Document document;
    // Exit code 1 means the load failed, and 2 means the save ran to the end without reaching the
    // hook. Only 0 shows the cut-off happened.
    if (!zr4::loadEquipmentFile(document, data, names, "txt").loaded) ::_exit(1);
    zr4::test::poke(document).setName(3, "Renamed before the crash");
    zr4::saveEquipmentFile(document, data, names, "txt");
    ::_exit(2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Without this check a child that never reached the rename would let the test pass on an
  // untouched file.
  QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The parent's load meets the interrupted save, finishes it and reports this in one message, so
  // unit 3 carries the name written by the child.
  f.click("loadDefaultButton");
  // The demo's pair is saved under its own lower-case names.
  const QString eqp = QString::fromStdString(zr4::io::joinPath(data, zr4::kEqpFileName));
  const QString txt = QString::fromStdString(zr4::io::joinPath(names, "equip97.txt"));
  QCOMPARE(f.dialogs.messages, QStringList{"The last save of " + eqp + " and " + txt +
                                           " was interrupted after both files were written. It has now been "
                                           "finished: the saved pair is loaded."});
  QCOMPARE(f.context.document.name(3), std::string("Renamed before the crash"));
  QCOMPARE(f.window->unitListModel()->rowCount(), 12);
#endif
}

// Yes to the changed-document question keeps the current work. None of the three commands replaces
// the document, and no load window opens.
void TestMainWindow::answeringYesToTheChangeQuestionChangesNothing() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  selectCell(f, 3, 0);
  f.click("addUnitButton");
  const QStringList names = columnTexts(f, zr4::kListName);
  const QStringList enabled = enabledControls(f);
  // The same unsaved change is kept through all three commands, so each one asks the same question
  // once.
  for (const char* command : {"loadDefaultButton", "loadFromButton", "newButton"}) {
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.click(command);
    QCOMPARE(f.dialogs.questions.last(), QString(zr4::kChangedLoadQuestion));
    QCOMPARE(columnTexts(f, zr4::kListName), names);
    QCOMPARE(enabledControls(f), enabled);
    QVERIFY(f.context.document.changed());
    QVERIFY(!MainWindowFixture::topLevel("loadWorkWindow"));
  }
  // Three questions, one per command; none of them cleared the changed flag.
  QCOMPARE(f.dialogs.questions.size(), 3);
}

void TestMainWindow::rightClickSortsBySelectedColumn() {
  MainWindowFixture f(60);
  f.click("loadDefaultButton");
  // These commands need unit order and are disabled while the list is sorted by any other column.
  const char* const orderedCommands[] = {"addUnitButton", "deleteUnitButton", "addSuffixButton", "removeSuffixButton",
                                         "spreadsheetAction"};
  // Each column is selected at row 5 and right-clicked at row 1, which shows that the sort key is
  // the selected column.
  for (int column : {zr4::kListName, zr4::kListCountry, zr4::kListClassName, zr4::kListAvailability}) {
    selectCell(f, 5, column);
    rightClickList(f);
    // The right button sorts by the column selected before and leaves the selection alone.
    QCOMPARE(f.window->unitList()->currentIndex().column(), column);
    QVERIFY2(!f.context.document.inUnitOrder(), qPrintable(QString::number(column)));
    for (const char* name : orderedCommands) QVERIFY2(!f.enabled(name), name);
    // The view shows the document's order.
    for (int row = 0; row < 60; ++row) {
      QCOMPARE(cell(f, row, zr4::kListNumber).toInt(), f.context.document.order()[static_cast<size_t>(row)]);
    }
    // Sorting by class name is checked through the hidden class-order column, whose numeric keys
    // must not decrease down the list.
    if (column == zr4::kListClassName) {
      const QStringList orderKeys = columnTexts(f, zr4::kListClassOrder);
      for (int row = 1; row < orderKeys.size(); ++row) QVERIFY(orderKeys[row - 1].toInt() <= orderKeys[row].toInt());
    }
    // Names are checked in case-insensitive order.
    if (column == zr4::kListName) {
      const QStringList names = columnTexts(f, zr4::kListName);
      for (int row = 1; row < names.size(); ++row)
        QVERIFY(names[row - 1].compare(names[row], Qt::CaseInsensitive) <= 0);
    }
  }
  // Right-clicking with the number column selected puts the list back in unit order and enables
  // the ordered commands again.
  selectCell(f, 5, zr4::kListNumber);
  rightClickList(f);
  QVERIFY(f.context.document.inUnitOrder());
  for (int row = 0; row < 60; ++row) QCOMPARE(cell(f, row, zr4::kListNumber), QString::number(row));
  for (const char* name : orderedCommands) QVERIFY2(f.enabled(name), name);

  // The menu key sorts as well.
  selectCell(f, 5, zr4::kListName);
  // A keyboard context event carries no row, so only the current column decides the sort.
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
  QApplication::sendEvent(f.window->unitList()->viewport(), &menuKey);
  QVERIFY(!f.context.document.inUnitOrder());
}

void TestMainWindow::addAndDeleteUnits() {
  MainWindowFixture f(10);
  f.click("loadDefaultButton");
  const QStringList before = columnTexts(f, zr4::kListName);

  // Add inserts after the selected unit. Selecting row 3 gives a blank unit 4, and the old unit 4
  // moves to row 5.
  selectCell(f, 3, zr4::kListName);
  f.click("addUnitButton");
  QCOMPARE(f.context.document.unitCount(), 11);
  QCOMPARE(text(f, "unitCountBox"), QString(" 11"));
  QCOMPARE(cell(f, 4, zr4::kListName), QString());
  zr4::UnitRecord blank;
  blank.Index = 4;  // numbered as the unit it is
  QCOMPARE(f.context.document.record(4), blank);
  QCOMPARE(cell(f, 4, zr4::kListClassName), QString());
  QCOMPARE(cell(f, 4, zr4::kListAvailability), QString());
  QCOMPARE(cell(f, 5, zr4::kListName), before[4]);
  // Row 10 shows 10, so every unit after the insertion was renumbered up by one.
  QCOMPARE(cell(f, 10, zr4::kListNumber), QString("10"));
  QCOMPARE(f.window->unitList()->currentIndex().row(), 4);  // the new unit, ready to edit
  QVERIFY(f.context.document.changed());

  // The dummy unit cannot go.
  selectCell(f, 0, zr4::kListName);
  f.click("deleteUnitButton");
  QCOMPARE(f.dialogs.messages.last(), QString("The first unit is a dummy-unit and cannot be removed."));
  QCOMPARE(f.context.document.unitCount(), 11);

  // No keeps the unit; Yes removes it.
  selectCell(f, 4, zr4::kListName);
  f.dialogs.answer(Dialogs::Answer::No);
  f.click("deleteUnitButton");
  // The question's lines are separated by carriage returns and compared byte for byte.
  QCOMPARE(f.dialogs.questions.last(), QString("Do you really want to delete Unit_#:  4\rUnit_name: \r"));
  QCOMPARE(f.context.document.unitCount(), 11);
  // The window is enabled again after the refused deletion.
  QVERIFY(f.window->isEnabled());
  f.dialogs.answer(Dialogs::Answer::Yes);
  f.click("deleteUnitButton");
  QCOMPARE(f.context.document.unitCount(), 10);
  // Deleting the inserted unit renumbers the rest back, so the name column equals the list before
  // the add.
  QCOMPARE(columnTexts(f, zr4::kListName), before);
  QCOMPARE(text(f, "unitCountBox"), QString(" 10"));

  // Delete down to the dummy, then the all-deleted message.
  for (int n = 9; n >= 1; --n) {
    selectCell(f, n, zr4::kListName);
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.click("deleteUnitButton");
  }
  QCOMPARE(f.context.document.unitCount(), 1);
  // With only the dummy left, Delete gives the all-deleted message instead of the dummy message
  // seen above.
  f.click("deleteUnitButton");
  QCOMPARE(f.dialogs.messages.last(),
           QString("All units are deleted. The first item is a dummy-item and cannot be removed."));
}

void TestMainWindow::unitLimitDisablesAddUntilADeletion() {
  // 4998 loaded units plus one added makes 4999, the count at which the limit message appears and
  // Add is disabled.
  MainWindowFixture f(4998);
  f.click("loadDefaultButton");
  QCOMPARE(f.window->unitListModel()->rowCount(), 4998);
  selectCell(f, 1, zr4::kListName);
  f.click("addUnitButton");
  QCOMPARE(f.context.document.unitCount(), 4999);
  QCOMPARE(f.dialogs.messages.last(), QString(zr4::kUnitLimitMessage));
  QVERIFY(!f.enabled("addUnitButton"));
  // A sort back into unit order does not lift the limit.
  selectCell(f, 1, zr4::kListNumber);
  rightClickList(f);
  QVERIFY(!f.enabled("addUnitButton"));
  selectCell(f, 2, zr4::kListName);
  f.dialogs.answer(Dialogs::Answer::Yes);
  // One deletion takes the count back to 4998 and enables Add again. The limit message was shown
  // only once in total.
  f.click("deleteUnitButton");
  QCOMPARE(f.context.document.unitCount(), 4998);
  QVERIFY(f.enabled("addUnitButton"));
  QCOMPARE(f.dialogs.messages.count(QString(zr4::kUnitLimitMessage)), 1);
}

// Another window (the unit editor, a compare, the history list) changes the document behind the main
// window's back: the commands follow at once.
void TestMainWindow::commandsFollowChangesMadeOutsideTheMainWindow() {
  // addUnit and deleteUnit are called on the document alone, and the buttons change with no window
  // call in between.
  MainWindowFixture f(4998);
  f.click("loadDefaultButton");
  QVERIFY(f.enabled("addUnitButton"));
  // Starting at 4998, this add reaches the 4999 limit, so Add turns off while Delete stays on.
  QVERIFY(zr4::addUnit(f.context.document, 3));
  QVERIFY(!f.enabled("addUnitButton"));
  QVERIFY(f.enabled("deleteUnitButton"));
  QVERIFY(zr4::deleteUnit(f.context.document, 3));
  QVERIFY(f.enabled("addUnitButton"));
}

void TestMainWindow::titleAndColourFollowTheUnitCount() {
  // 1001 units is above 1000, so the title warns that a userpatch is needed and the status turns
  // orange.
  MainWindowFixture f(1001);
  f.click("loadDefaultButton");
  const QString base = QString::fromStdString("ZR4-Equipment editor - " + f.context.resources.versionText);
  QCOMPARE(f.window->windowTitle().remove("[*]"),
           base + " - more than 1000 units. Userpatch 'ZR4UK102C' or later required for this E-file.");
  QCOMPARE(f.window->statusColour(), zr4::StatusColour::Orange);
  QCOMPARE(panelColour(f), QColor(255, 128, 0));
  // Back to 1000 units: compatible title, default colour.
  selectCell(f, 500, zr4::kListName);
  f.dialogs.answer(Dialogs::Answer::Yes);
  f.click("deleteUnitButton");
  QCOMPARE(f.window->windowTitle().remove("[*]"), base + " - TRN compatible E-file,");
  QCOMPARE(f.window->statusColour(), zr4::StatusColour::Default);
  // The default panel colour is compared with the application palette's Button role.
  QCOMPARE(panelColour(f), QApplication::palette().color(QPalette::Button));
}

void TestMainWindow::iconWarningAppearsOncePerCrossing() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  std::vector<std::string> icons;
  // 401 distinct names, i0 to i400, one more than the 400 the warning is named for.
  for (int i = 0; i < 401; ++i) icons.push_back("i" + std::to_string(i));
  zr4::test::fillWithIcons(f.context.document, icons);
  // Refresh counts the icons and numbers them; crossing 400 gives the warning once and turns the
  // panel orange.
  f.click("refreshButton");
  QCOMPARE(text(f, "iconCountBox"), QString(" 401"));
  QCOMPARE(f.dialogs.messages, QStringList{zr4::kIconWarning400});
  QCOMPARE(panelColour(f), QColor(255, 128, 0));
  QVERIFY(f.context.document.changed());
  // The icon numbers were written: "i0" sorts first.
  QCOMPARE(f.context.document.record(1).nn_prestige, int16_t(1));
  // A second refresh while still above 400 adds no message, so the warning comes only when the
  // count crosses the line.
  f.click("refreshButton");
  QCOMPARE(f.dialogs.messages.size(), 1);
}

void TestMainWindow::suffixAddAndRemove() {
  MainWindowFixture f(80);
  f.click("loadDefaultButton");
  const QStringList before = columnTexts(f, zr4::kListName);
  f.click("addSuffixButton");
  const QStringList added = columnTexts(f, zr4::kListName);
  int changedNames = 0;
  for (int row = 0; row < before.size(); ++row) {
    // Unchanged names are skipped. Each changed name must be the old name, a space and a bracketed
    // suffix.
    if (added[row] == before[row]) continue;
    ++changedNames;
    QVERIFY2(added[row].startsWith(before[row] + " [") && added[row].endsWith(']'), qPrintable(added[row]));
  }
  QVERIFY(changedNames > 0);
  QVERIFY(f.context.document.changed());
  // A second add changes nothing, so suffixes are never doubled.
  f.click("addSuffixButton");
  QCOMPARE(columnTexts(f, zr4::kListName), added);
  // Remove restores every name exactly as it was before the first add.
  f.click("removeSuffixButton");
  QCOMPARE(columnTexts(f, zr4::kListName), before);
}

void TestMainWindow::showStatsWritesReportAndOpensChecklist() {
  MainWindowFixture f(40);
  // A fresh run folder is made the current directory, because the report file shplist001.txt is
  // read from there below.
  const QString runFolder = QString::fromStdString(f.temp.path()) + "/run";
  QDir().mkpath(runFolder);
  const QString previous = QDir::currentPath();
  QDir::setCurrent(runFolder);
  f.click("loadDefaultButton");
  f.click("showStatsButton");
  // The previous directory is restored before any assertion can leave the test early, so later
  // tests run where they expect.
  QDir::setCurrent(previous);

  auto* checklist = qobject_cast<zr4::ui::ChecklistWindow*>(MainWindowFixture::topLevel("checklistWindow"));
  QVERIFY(checklist);
  QCOMPARE(checklist->windowTitle(), QString("Checklist"));
  const int icons = text(f, "iconCountBox").trimmed().toInt();
  // The usage grid has one row per used icon, the same number the icon count box shows.
  QCOMPARE(checklist->grid()->model()->rowCount(), icons);
  QCOMPARE(checklist->grid()->model()->index(0, 0).data().toString(), QString(" 1"));
  // The usage grid is rows of icons only, without a header row.
  QVERIFY(checklist->grid()->horizontalHeader()->isHidden());
  QVERIFY(!checklist->grid()->accessibleName().isEmpty());
  const QString report = checklist->text()->toPlainText();
  QVERIFY(report.startsWith("List of equip97-icons-names missing in bastion.dat\n\nIcon_Name   Unit #\n"));
  QVERIFY(report.endsWith("It seems that your equip97.eqp are compatible with your bastion.dat") ||
          report.endsWith("You might have troubles if you use your equip97.eqp with your bastion.dat"));
  QVERIFY(!MainWindowFixture::topLevel("busyNotice"));

  auto file = zr4::io::readFile((runFolder + "/shplist001.txt").toStdString());
  QVERIFY(file.ok());
  const auto lines = zr4::io::splitLines(*file);
  // One header line plus one line per icon.
  QCOMPARE(static_cast<int>(lines.size()), icons + 1);
  QCOMPARE(QString::fromStdString(lines[0]), QString("int-# Icon-name  Icon-use-count"));
  // The demo file's icon numbers are right already: the numbering changed nothing, so nothing is to lose.
  QVERIFY(!f.context.document.changed());
  // The numbering recorded no history step, so the command leaves nothing to undo.
  QCOMPARE(f.context.document.history().stepCount(), 0);
}

void TestMainWindow::generateExportsInUnitOrder() {
  MainWindowFixture f(30);
  f.click("loadDefaultButton");
  selectCell(f, 2, zr4::kListName);
  // Sorting by name first disables Add, so the test can show Generate restoring unit order.
  rightClickList(f);
  QVERIFY(!f.enabled("addUnitButton"));
  // Generate puts the document back into unit order before writing, which enables Add again. The
  // CSV goes to the program folder.
  f.click("generateButton");
  const std::string path = zr4::io::joinPath(f.context.resources.programFolder, "equip97.csv");
  QCOMPARE(f.dialogs.messages, QStringList{QString::fromStdString("The equipment file is saved as:" + path)});
  QVERIFY(f.context.document.inUnitOrder());
  QVERIFY(f.enabled("addUnitButton"));
  auto csv = zr4::io::readFile(path);
  QVERIFY(csv.ok());
  QCOMPARE(*csv, zr4::csvText(f.context.document));
  // 31 lines: the header and one per unit of the 30.
  QCOMPARE(zr4::io::splitLines(*csv).size(), size_t(31));
}

void TestMainWindow::saveInNewFolderAndReloadGivesTheSameFile() {
  MainWindowFixture f(25);
  f.click("loadDefaultButton");
  selectCell(f, 7, zr4::kListName);
  // The added unit and the suffixes give the save a changed document to write.
  f.click("addUnitButton");
  f.click("addSuffixButton");

  f.click("saveInButton");
  QWidget* picker = MainWindowFixture::topLevel("saveEquipmentWindow");
  QVERIFY(picker);
  // The picker disables the main window while it is open.
  QVERIFY(!f.window->isEnabled());
  auto* browser = picker->findChild<zr4::ui::FolderBrowser*>();
  QVERIFY(browser->setFolder(QString::fromStdString(f.temp.path())));
  // The location box shows the drive of the folder browsed.
  auto* locations = browser->findChild<QComboBox*>("locationBox");
  const QString root = QStorageInfo(QString::fromStdString(f.temp.path())).rootPath();
  QCOMPARE(locations->currentData().toString(), root);
  // Shown as the system writes it ("C:\" on Windows, perhaps with the volume's name).
  QVERIFY2(locations->currentText().startsWith(QDir::toNativeSeparators(root)), qPrintable(locations->currentText()));
  picker->findChild<QLineEdit*>("newFolderEdit")->setText("saved");
  QTest::mouseClick(picker->findChild<QPushButton*>("newFolderButton"), Qt::LeftButton);
  const QString target = QString::fromStdString(f.temp.path()) + "/saved";
  QCOMPARE(QDir::toNativeSeparators(browser->folder()), QDir::toNativeSeparators(target));
  QTest::mouseClick(picker->findChild<QPushButton*>("saveEquipmentButton"), Qt::LeftButton);
  // Events queued by the save click are handled before the results are checked.
  QApplication::processEvents();

  QVERIFY(f.dialogs.questions.isEmpty());
  QVERIFY(f.dialogs.messages.isEmpty());
  QVERIFY(f.window->isEnabled());
  QVERIFY(!f.context.document.changed());
  // A pair saved into a new folder takes upper-case file names, unlike the default pair noted in
  // the interrupted-save test.
  QVERIFY(fs::exists(target.toStdString() + "/EQUIP97.EQP"));
  QVERIFY(fs::exists(target.toStdString() + "/EQUIP97.TXT"));
  // What was written is the document as it stands (renumbered by the save).
  const std::string eqpBefore = zr4::eqpFileBytes(f.context.document);
  const std::string namesBefore = zr4::namesFileBytes(f.context.document);
  QCOMPARE(zr4::io::readFile(target.toStdString() + "/EQUIP97.EQP").value(), eqpBefore);

  // Load it back through Load From.
  f.click("newButton");
  QCOMPARE(f.context.document.unitCount(), 1);
  f.click("loadFromButton");
  QWidget* loader = MainWindowFixture::topLevel("loadWorkWindow");
  QVERIFY(loader);
  QVERIFY(loader->findChild<zr4::ui::FolderBrowser*>()->setFolder(target));
  QTest::mouseClick(loader->findChild<QPushButton*>("loadWorkButton"), Qt::LeftButton);
  QApplication::processEvents();
  QVERIFY(f.dialogs.messages.isEmpty());
  QCOMPARE(zr4::eqpFileBytes(f.context.document), eqpBefore);
  QCOMPARE(zr4::namesFileBytes(f.context.document), namesBefore);
  // The work folder is stored with native separators.
  QCOMPARE(QString::fromStdString(f.context.document.workFolder()), QDir::toNativeSeparators(target));
  // 26 rows: the 25 loaded plus the unit added before the save.
  QCOMPARE(f.window->unitListModel()->rowCount(), 26);

  // Save writes into the work folder and asks before replacing the pair there.
  selectCell(f, 3, zr4::kListName);
  f.click("addUnitButton");
  f.dialogs.answer(Dialogs::Answer::Yes);
  // Saving into a folder that already holds the pair asks first, with the text overwriteQuestion
  // gives for that folder.
  f.click("saveButton");
  QCOMPARE(f.dialogs.questions.last(),
           QString::fromStdString(zr4::overwriteQuestion(target.toStdString(), target.toStdString(), "txt").value()));
  QVERIFY(!f.context.document.changed());
  // 27 is the unit count after this second add (26 + 1). The file size is checked against it, so
  // the added unit must be in the written file.
  QCOMPARE(fs::file_size(target.toStdString() + "/EQUIP97.EQP"), uintmax_t(2 + 73 * 27));
}

void TestMainWindow::refusedOverwriteWritesNothing() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  f.click("addSuffixButton");
  // The names file is read before the refused save to show it is left byte for byte as it was.
  const auto before = f.temp.read("data/equip97.txt");
  f.dialogs.answer(Dialogs::Answer::No);
  f.click("saveDefaultButton");
  QCOMPARE(f.dialogs.questions.size(), 1);
  // The default pair already exists, so Save Default asks before replacing it. With No the changed
  // flag stays set.
  QVERIFY(f.dialogs.questions.first().endsWith(" - Does already exist. Do you want to overwrite the existing file?"));
  QCOMPARE(f.temp.read("data/equip97.txt"), before);
  QVERIFY(f.context.document.changed());
}

void TestMainWindow::failedWritesSayWhyAndKeepTheChangedFlag() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  f.click("addSuffixButton");
  const std::string eqpBefore = f.temp.read("data/equip97.eqp");

  // A write the file system refuses.
  zr4::io::setIoFaultHook([](zr4::io::IoStep step, const std::string&) -> std::optional<std::string> {
    if (step == zr4::io::IoStep::Create) return std::string("Permission denied");
    return std::nullopt;
  });
  f.dialogs.answer(Dialogs::Answer::Yes);
  f.click("saveDefaultButton");
  // The hook is removed straight after this save, so the next save reaches the real file system.
  zr4::io::setIoFaultHook(nullptr);
  QCOMPARE(f.dialogs.messages.size(), 1);
  QVERIFY2(f.dialogs.messages[0].contains("Permission denied"), qPrintable(f.dialogs.messages[0]));
  QVERIFY2(f.dialogs.messages[0].contains(QString::fromStdString(f.layout.dataFolder)),
           qPrintable(f.dialogs.messages[0]));
  QVERIFY(f.context.document.changed());
  // The refused create left the existing eqp file as it was.
  QCOMPARE(f.temp.read("data/equip97.eqp"), eqpBefore);

  // A folder that vanished after it was chosen.
  const std::string gone = f.temp.path() + "/gone";
  fs::create_directories(gone);
  f.click("saveInButton");
  QWidget* picker = MainWindowFixture::topLevel("saveEquipmentWindow");
  QVERIFY(picker->findChild<zr4::ui::FolderBrowser*>()->setFolder(QString::fromStdString(gone)));
  // The folder is removed after it was chosen and before Save is clicked, so the failure happens
  // at write time.
  fs::remove(gone);
  QTest::mouseClick(picker->findChild<QPushButton*>("saveEquipmentButton"), Qt::LeftButton);
  // A second message names the vanished folder; the document stays changed and the window is
  // enabled again.
  QCOMPARE(f.dialogs.messages.size(), 2);
  QVERIFY2(f.dialogs.messages[1].contains(QString::fromStdString(gone)), qPrintable(f.dialogs.messages[1]));
  QVERIFY(f.context.document.changed());
  QVERIFY(f.window->isEnabled());
}

void TestMainWindow::loadFromCommands() {
  MainWindowFixture f(12);
  // Nothing loaded yet, and the chosen folder lacks the pair.
  const std::string empty = f.temp.path() + "/empty";
  fs::create_directories(empty);
  f.click("loadFromButton");
  QWidget* loader = MainWindowFixture::topLevel("loadWorkWindow");
  QVERIFY(loader);
  QCOMPARE(loader->windowTitle(), QString("Load work E-file"));
  QVERIFY(!f.window->isEnabled());
  QVERIFY(loader->findChild<zr4::ui::FolderBrowser*>()->setFolder(QString::fromStdString(empty)));
  QTest::mouseClick(loader->findChild<QPushButton*>("loadWorkButton"), Qt::LeftButton);
  // A folder without both files is refused with this message, and the window is enabled again.
  QCOMPARE(f.dialogs.messages,
           QStringList{"You MUST have both Equip97.eqp AND Equip97.txt in the Folder you are choosing."});
  QVERIFY(f.window->isEnabled());
  QVERIFY(!f.enabled("saveButton"));  // no folder to save to yet

  // Loading the work pair.
  f.click("loadFromButton");
  loader = MainWindowFixture::topLevel("loadWorkWindow");
  QVERIFY(loader->findChild<zr4::ui::FolderBrowser*>()->setFolder(QString::fromStdString(f.layout.workFolder)));
  QTest::mouseClick(loader->findChild<QPushButton*>("loadWorkButton"), Qt::LeftButton);
  QCOMPARE(f.window->unitListModel()->rowCount(), 12);
  // Unlike a default load, Save is on, and Save Default, the suffix commands, copy and the
  // spreadsheet are off.
  QStringList expected{"newButton",     "loadDefaultButton", "loadFromButton",  "saveButton",    "saveInButton",
                       "addUnitButton", "deleteUnitButton",  "showStatsButton", "refreshButton", "generateButton"};
  QCOMPARE(enabledControls(f), expected);
  QVERIFY(!f.context.document.defaultOrigin());

  // Cancelled (and closed from the frame): Save Default follows the origin of the current file.
  f.click("loadFromButton");
  // Closing the picker from its frame counts as a cancel. Save Default stays off because the file
  // came from a work folder.
  MainWindowFixture::topLevel("loadWorkWindow")->close();
  QVERIFY(f.window->isEnabled());
  QVERIFY(!f.enabled("saveDefaultButton"));
  f.click("loadDefaultButton");
  // After a default load a cancelled Load From keeps Save Default on. Only the earlier refusal
  // message exists.
  f.click("loadFromButton");
  QTest::mouseClick(MainWindowFixture::topLevel("loadWorkWindow")->findChild<QPushButton*>("cancelButton"),
                    Qt::LeftButton);
  QVERIFY(f.window->isEnabled());
  QVERIFY(f.enabled("saveDefaultButton"));
  QCOMPARE(f.dialogs.messages.size(), 1);

  // A refused Load From clears the default origin all the same, and Save Default with it.
  f.click("loadFromButton");
  loader = MainWindowFixture::topLevel("loadWorkWindow");
  QVERIFY(loader->findChild<zr4::ui::FolderBrowser*>()->setFolder(QString::fromStdString(empty)));
  QTest::mouseClick(loader->findChild<QPushButton*>("loadWorkButton"), Qt::LeftButton);
  QCOMPARE(f.dialogs.messages.size(), 2);
  QVERIFY(!f.context.document.defaultOrigin());
  QVERIFY(!f.enabled("saveDefaultButton"));
}

void TestMainWindow::newFileHoldsOnlyTheDummyUnit() {
  MainWindowFixture f(12);
  f.click("newButton");
  QVERIFY(f.dialogs.questions.isEmpty());
  QCOMPARE(f.window->unitListModel()->rowCount(), 1);
  QCOMPARE(cell(f, 0, zr4::kListNumber), QString("0"));
  QCOMPARE(cell(f, 0, zr4::kListName), QString("Not Used"));
  QCOMPARE(text(f, "unitCountBox"), QString(" 1"));
  QCOMPARE(text(f, "iconCountBox"), QString(" 0"));
  // A new file has no folder, so neither Save nor Save Default is on, and the suffix, stats and
  // export commands are off too.
  QStringList expected{"newButton",     "loadDefaultButton", "loadFromButton",   "saveInButton",
                       "addUnitButton", "deleteUnitButton",  "spreadsheetAction"};
  QCOMPARE(enabledControls(f), expected);
  QVERIFY(f.window->unitList()->isEnabled());
  QVERIFY(!f.context.document.changed());

  // A right-click with "#" selected offers every unit-changing command.
  selectCell(f, 0, zr4::kListNumber);
  rightClickList(f);
  // Sorting by number keeps unit order, and it also enables the suffix commands, which were off
  // right after New.
  for (const char* name :
       {"addUnitButton", "deleteUnitButton", "addSuffixButton", "removeSuffixButton", "spreadsheetAction"})
    QVERIFY2(f.enabled(name), name);
}

void TestMainWindow::exitAnswers() {
  {
    MainWindowFixture f(12);
    QSignalSpy exits(f.window.get(), &zr4::ui::MainWindow::exitRequested);
    f.click("exitButton");
    QCOMPARE(exits.size(), 1);
    QVERIFY(f.dialogs.questions.isEmpty());
  }
  MainWindowFixture f(12);
  QSignalSpy exits(f.window.get(), &zr4::ui::MainWindow::exitRequested);
  f.click("loadDefaultButton");
  f.click("addSuffixButton");
  // Cancel keeps the window open, and no exit is signalled.
  f.dialogs.answer(Dialogs::Answer::Cancel);
  f.click("exitButton");
  QCOMPARE(f.dialogs.questions, QStringList{zr4::kChangedExitQuestion});
  QCOMPARE(exits.size(), 0);
  QVERIFY(f.window->isVisible());

  // Yes means save first. The save picker opens and Exit waits, and cancelling the picker returns
  // to the enabled window without exiting.
  f.dialogs.answer(Dialogs::Answer::Yes);
  f.click("exitButton");
  QCOMPARE(exits.size(), 0);
  QWidget* picker = MainWindowFixture::topLevel("saveEquipmentWindow");
  QVERIFY(picker);
  QTest::mouseClick(picker->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
  QVERIFY(f.window->isEnabled());

  const std::string namesBefore = f.temp.read("data/equip97.txt");
  // No exits at once and writes nothing, as the unchanged names file shows.
  f.dialogs.answer(Dialogs::Answer::No);
  f.click("exitButton");
  QCOMPARE(exits.size(), 1);
  QCOMPARE(f.temp.read("data/equip97.txt"), namesBefore);
}

void TestMainWindow::doubleClickSetsRecordIndex() {
  MainWindowFixture f(20);
  f.click("loadDefaultButton");
  // The editor opens all the same on the dummy unit, and the main window hides until it returns.
  auto leaveEditor = [&] {
    QWidget* editor = MainWindowFixture::topLevel("unitEditorWindow");
    QVERIFY(editor);
    QVERIFY(!f.window->isVisible());
    QTest::mouseClick(editor->findChild<QPushButton*>("exitEditScreenButton"), Qt::LeftButton);
    QVERIFY(f.window->isVisible());
  };
  // Row 0 is the dummy. A message says so, yet the editor still opens with record index 0.
  doubleClickRow(f, 0);
  QCOMPARE(f.dialogs.messages, QStringList{"Unit number 0 is not used"});
  QCOMPARE(f.dialogs.titles, QStringList{QString()});
  QCOMPARE(f.context.document.recordIndex(), 0);
  leaveEditor();

  doubleClickRow(f, 6);
  QCOMPARE(f.context.document.recordIndex(), 6);
  // In unit order, view row 6 and unit 6 coincide, so the record index and the current unit agree.
  QCOMPARE(f.context.document.currentUnit(), 6);
  leaveEditor();

  // After a name sort, view row 0 holds some other unit. currentUnit stays the view row 0, while
  // recordIndex becomes the unit number at order()[0].
  selectCell(f, 0, zr4::kListName);
  rightClickList(f);
  doubleClickRow(f, 0);
  leaveEditor();
  QCOMPARE(f.context.document.currentUnit(), 0);
  QCOMPARE(f.context.document.recordIndex(), f.context.document.order()[0]);
  QCOMPARE(f.context.document.recordIndex(), cell(f, 0, zr4::kListNumber).toInt());
}

void TestMainWindow::otherWindowsOpenFromTheMenus() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");

  // The spreadsheet hides the main window; returning shows it again with the counts refreshed.
  f.action("spreadsheetAction")->trigger();
  auto* sheet = qobject_cast<zr4::ui::SpreadsheetWindow*>(MainWindowFixture::topLevel("spreadsheetWindow"));
  QVERIFY(sheet);
  QVERIFY(!f.window->isVisible());
  // Leaving the sheet without changes shows the main window again, with the unit count refreshed.
  sheet->returnWithoutChanges();
  QVERIFY(f.window->isVisible());
  QCOMPARE(text(f, "unitCountBox"), QString(" 12"));

  // The folder settings disable the main window while they are open.
  f.action("folderSettingsAction")->trigger();
  QWidget* settings = MainWindowFixture::topLevel("settingsWindow");
  QVERIFY(settings);
  QVERIFY(!f.window->isEnabled());
  settings->close();
  QVERIFY(f.window->isEnabled());
  QVERIFY(f.enabled("loadDefaultButton"));

  f.action("howDoIAction")->trigger();
  auto* help = qobject_cast<zr4::ui::HelpWindow*>(MainWindowFixture::topLevel("helpWindow"));
  QVERIFY(help);
  const QString helpText = help->text()->toPlainText();
  // The help text must name every legend colour.
  for (const char* legend : {"Dark yellow", "White", "Grey", "Blue", "Green", "Light blue", "Light red"}) {
    QVERIFY2(helpText.contains(legend), legend);
  }
  f.action("aboutAction")->trigger();
  QWidget* about = MainWindowFixture::topLevel("aboutWindow");
  QVERIFY(about);
  QCOMPARE(about->findChild<QLabel*>("aboutVersion")->text(), QString("Version 4.0.2"));
}

void TestMainWindow::copyPutsSelectedCellsOnTheClipboard() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  auto* view = f.window->unitList();
  auto* model = view->model();
  // Columns 1 to 4 across the hidden class-order column, rows 2 and 3.
  view->selectionModel()->select(QItemSelection(model->index(2, 1), model->index(3, 4)),
                                 QItemSelectionModel::ClearAndSelect);
  // The clipboard is set to "old" first, so a copy that wrote nothing would fail the comparison.
  QApplication::clipboard()->setText("old");
  f.action("copyAction")->trigger();
  QString expected;
  for (int row : {2, 3}) {
    // Columns 1, 2 and 4 are joined by tabs; column 3 is the hidden one and is left out. Only the
    // first row ends in a line feed.
    expected += cell(f, row, 1) + '\t' + cell(f, row, 2) + '\t' + cell(f, row, 4);
    if (row == 2) expected += '\n';
  }
  QCOMPARE(QApplication::clipboard()->text(), expected);
}

// The bytes the list has always put on the clipboard: rows end in a line feed except the last, hidden
// columns are left out, and the cells of the bounding box that are not selected stay empty.
void TestMainWindow::copyOfASelectionWithGapsKeepsItsBytes() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  {
    // The edit object is destroyed at the end of this block, before the selection and copy.
    auto edit = zr4::test::poke(f.context.document);
    edit.setName(2, "Tiger I");
    edit.setName(4, "Panzer IV");
  }
  auto* view = f.window->unitList();
  auto* model = view->model();
  // Row 2 from number to country, row 4's name, and row 4 from the hidden class-order column to
  // class name.
  QItemSelection selection(model->index(2, zr4::kListNumber), model->index(2, zr4::kListCountry));
  selection.select(model->index(4, zr4::kListName), model->index(4, zr4::kListName));
  selection.select(model->index(4, zr4::kListClassOrder), model->index(4, zr4::kListClassName));
  view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  f.action("copyAction")->trigger();
  const QString country2 = cell(f, 2, zr4::kListCountry);
  const QString class4 = cell(f, 4, zr4::kListClassName);
  QVERIFY(!country2.isEmpty() && !class4.isEmpty());
  // Worked layout: the bounding box covers rows 2 to 4 and four visible columns, number, name,
  // country and class name. Row 2 has an empty class-name cell. Row 3 has no selected cells, so it
  // is three tabs. The hidden class-order cell of row 4 adds nothing.
  QCOMPARE(QApplication::clipboard()->text(), "2\tTiger I\t" + country2 + "\t\n\t\t\t\n\tPanzer IV\t\t" + class4);

  // One cell: its text alone, without a row end.
  view->selectionModel()->select(model->index(4, zr4::kListName), QItemSelectionModel::ClearAndSelect);
  f.action("copyAction")->trigger();
  // A single cell gives its text alone, with no tab or line end.
  QCOMPARE(QApplication::clipboard()->text(), QString("Panzer IV"));
}

void TestMainWindow::closingFromTheFrameIsRefused() {
  MainWindowFixture f(12);
  // close() returns false, so the close request from the frame is refused and the window stays
  // shown.
  QVERIFY(!f.window->close());
  QVERIFY(f.window->isVisible());
}

void TestMainWindow::editMenuUndoesCommandsAndExitAsksOnlyWithSomethingToLose() {
  MainWindowFixture f(12);
  QSignalSpy exits(f.window.get(), &zr4::ui::MainWindow::exitRequested);
  QAction* undo = f.action("undoAction");
  QAction* redo = f.action("redoAction");
  QVERIFY(undo && redo);
  QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  f.click("loadDefaultButton");
  // A fresh load leaves both undo and redo disabled.
  QVERIFY(!undo->isEnabled());
  QVERIFY(!redo->isEnabled());

  selectCell(f, 3, 1);
  f.click("addUnitButton");
  QCOMPARE(text(f, "unitCountBox"), QString(" 13"));
  // The undo text names the command, here "Add Unit".
  QCOMPARE(undo->text(), QString("Undo Add Unit"));

  undo->trigger();
  QCOMPARE(text(f, "unitCountBox"), QString(" 12"));
  QCOMPARE(f.window->unitListModel()->rowCount(), 12);
  QCOMPARE(redo->text(), QString("Redo Add Unit"));
  // With the only step undone, Undo is off and Redo names that step. Add is enabled again.
  QVERIFY(!undo->isEnabled());
  QVERIFY(f.enabled("addUnitButton"));

  // The history list jumps to any state: row 1 is the state after the first step.
  f.action("undoHistoryAction")->trigger();
  auto* history = MainWindowFixture::topLevel("undoHistoryWindow");
  QVERIFY(history);
  auto* list = history->findChild<QListWidget*>("undoHistoryList");
  // Two rows: row 0 is the loaded state and row 1 the state after Add Unit. Choosing a row moves
  // the document to that state.
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->item(1)->text(), QString("Add Unit"));
  list->setCurrentRow(1);
  QCOMPARE(text(f, "unitCountBox"), QString(" 13"));
  QVERIFY(f.context.document.changed());

  // Something to lose: Exit asks (Cancel stays). Undone back to the loaded file: Exit asks nothing.
  f.click("exitButton");
  // One step to lose makes Exit ask. Cancel stays, so no exit is signalled.
  QCOMPARE(f.dialogs.questions, QStringList{zr4::kChangedExitQuestion});
  QCOMPARE(exits.size(), 0);
  // Returning to row 0 clears the changed flag, so the next Exit asks nothing and exits.
  list->setCurrentRow(0);
  QVERIFY(!f.context.document.changed());
  f.click("exitButton");
  QCOMPARE(f.dialogs.questions.size(), 1);
  QCOMPARE(exits.size(), 1);
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
