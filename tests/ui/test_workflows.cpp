// The editor's workflows end to end, as a modder drives them: folder boxes, undo against unreturned work,
// the changed mark, numbering after Add/Delete, Save In, opening folders, merging and the smaller helps.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <filesystem>

#include "compare/compare_model.h"
#include "compare/compare_window.h"
#include "compare/merge_window.h"
#include "editor/unit_editor_window.h"
#include "equipment_builder.h"
#include "main/check_units_window.h"
#include "main/folder_browser.h"
#include "main/unit_list_model.h"
#include "main/unit_list_view.h"
#include "main_window_fixture.h"
#include "model/csv_export.h"
#include "model/unit_check.h"
#include "model/unit_list.h"
#include "model/unit_operations.h"
#include "settings/recent_folders.h"
#include "spreadsheet/sheet_table_model.h"
#include "spreadsheet/spreadsheet_window.h"

using zr4::ui::Dialogs;
using zr4::ui::test::MainWindowFixture;
namespace fs = std::filesystem;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Types a folder into a browser's Folder box as the user does, without pressing Enter.
void typeFolder(QWidget* window, const QString& text) {
  auto* box = window->findChild<QLineEdit*>("folderPathEdit");
  QVERIFY(box);
  // Select-all followed by Delete empties the box through key events, so the browser sees each
  // change as it would from the user.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

// The title as the platform shows it: "[*]" becomes "*" while the window is modified, else nothing.
QString shownTitle(const QWidget* window) {
  QString title = window->windowTitle();
  title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
  return title;
}

zr4::ui::SpreadsheetWindow* sheetWindow() {
  // qobject_cast gives null when no such window is open or it is of another class, which the
  // callers' QVERIFY then reports.
  return qobject_cast<zr4::ui::SpreadsheetWindow*>(MainWindowFixture::topLevel("spreadsheetWindow"));
}

zr4::ui::UnitEditorWindow* editorWindow() {
  return qobject_cast<zr4::ui::UnitEditorWindow*>(MainWindowFixture::topLevel("unitEditorWindow"));
}

int countFindings(const zr4::Document& document, std::string_view rule) {
  int count = 0;
  // Runs a full check with default options and counts the findings whose rule equals the given
  // name; each match adds the bool, that is 1.
  for (const zr4::CheckFinding& finding : zr4::checkUnits(document, {}).findings) count += finding.rule == rule;
  return count;
}

}  // namespace

class TestWorkflows : public QObject {
  Q_OBJECT

 private slots:
  void typedFolderIsTheFolderTheButtonsUse();
  void undoWaitsForUnreturnedSheetEditsAndUnstoredEditorValues();
  void checkWindowHasACloseButton();
  void unitsKeepTheirNumberAfterAddAndDelete();
  void saveInMakesTheNewFolderTheWorkFolder();
  void titlesCarryTheChangedMark();
  void openedFolderEnablesWhatItsUnitOrderAllows();
  void badFolderMessagesNameTheFolder();
  void filterFollowsEditsAndCompareFilterIsLive();
  void mergeAllSidesKeepsHandPicksUnlessAsked();
  void largeImportPreviewListsEveryChange();
  void listSelectionFollowsAddAndGoToUnit();
  void editorClosesOnEscAndNamesEachCountry();
  void listExposesNoUnnamedColumn();
  void helpAndAboutCoverTheNewCommands();
};

void TestWorkflows::typedFolderIsTheFolderTheButtonsUse() {
  MainWindowFixture f(12);
  f.window->openWorkFolder(qs(f.layout.workFolder));
  zr4::Document& document = f.context.document;

  // Load From takes the typed folder, highlighted in the tree or not.
  f.click("loadFromButton");
  QWidget* loader = MainWindowFixture::topLevel("loadWorkWindow");
  QVERIFY(loader);
  auto* loadButton = loader->findChild<QPushButton*>("loadWorkButton");
  // A folder that does not exist leaves Load disabled, and a real one enables it, without anything
  // being selected in the tree.
  typeFolder(loader, qs(f.temp.path() + "/no such folder"));
  QVERIFY(!loadButton->isEnabled());
  typeFolder(loader, qs(f.layout.dataFolder));
  QVERIFY(loadButton->isEnabled());
  QTest::mouseClick(loadButton, Qt::LeftButton);
  QCOMPARE(document.workFolder(), f.layout.dataFolder);
  QVERIFY(f.dialogs.messages.isEmpty());

  // Save In offers to overwrite the typed folder's pair, not the loaded one.
  const std::string target = f.temp.path() + "/typed";
  fs::create_directories(target);
  // Deleting a unit makes the document differ from disk, so the save has something to write and
  // the size check below can see one unit fewer.
  zr4::deleteUnit(document, 3);
  f.click("saveInButton");
  QWidget* saver = MainWindowFixture::topLevel("saveEquipmentWindow");
  QVERIFY(saver);
  typeFolder(saver, qs(target));
  QTest::mouseClick(saver->findChild<QPushButton*>("saveEquipmentButton"), Qt::LeftButton);
  // No overwrite question is expected: the typed folder was just created empty, so it has no pair
  // to replace.
  QVERIFY(f.dialogs.questions.isEmpty());
  QVERIFY(fs::exists(target + "/EQUIP97.EQP"));
  // The multiplier follows the unit count: the 12 loaded minus the one deleted gives 11.
  QCOMPARE(fs::file_size(target + "/EQUIP97.EQP"), uintmax_t(2 + 73 * 11));

  // Compare with: the typed folder is the other file.
  f.action("compareAction")->trigger();
  QWidget* picker = MainWindowFixture::topLevel("comparePicker");
  QVERIFY(picker);
  typeFolder(picker, qs(f.layout.dataFolder));
  QTest::mouseClick(picker->findChild<QPushButton*>("pickPairButton"), Qt::LeftButton);
  auto* compare = qobject_cast<zr4::ui::CompareWindow*>(MainWindowFixture::topLevel("compareWindow"));
  QVERIFY(compare);
  // The document lost unit 3 after being loaded from this same folder. A difference therefore
  // shows that the typed folder's file was compared with the edited document.
  QVERIFY(!compare->model()->diff().identical());
}

void TestWorkflows::undoWaitsForUnreturnedSheetEditsAndUnstoredEditorValues() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  zr4::Document& document = f.context.document;
  const int fuel2 = document.record(2).fuel;
  // This edit is undone at the very end, which leaves the document unchanged, so it counts as an
  // undoable change that Undo must not skip past.
  zr4::test::poke(document).record(2).fuel = 11;
  const int fuel5 = document.record(5).fuel;

  // The sheet holds a typed cell: Undo from its menu is refused, saying why, and nothing changes.
  f.action("spreadsheetAction")->trigger();
  zr4::ui::SpreadsheetWindow* sheet = sheetWindow();
  QVERIFY(sheet);
  auto* model = sheet->sheetModel();
  // Finds the fuel column by its header text so the test does not depend on column order. A result
  // of -1 fails the check below.
  const int fuelColumn = [&] {
    for (int c = 0; c < model->columnCount(); ++c)
      if (model->headerData(c, Qt::Horizontal).toString().contains("Fuel")) return c;
    return -1;
  }();
  QVERIFY(fuelColumn >= 0);
  QVERIFY(model->setData(model->index(5, fuelColumn), QString::number(fuel5 + 1)));
  sheet->findChild<QAction*>("undoAction")->trigger();
  // Record 2 keeps the poked 11, which shows the refused Undo took nothing back while the typed
  // cell was still held by the sheet.
  QCOMPARE(document.record(2).fuel, 11);
  QCOMPARE(f.dialogs.messages.size(), 1);
  QVERIFY2(f.dialogs.messages[0].contains("Return and Use changes"), qPrintable(f.dialogs.messages[0]));
  // Returning writes the typed cell and keeps the earlier change; both stay undoable.
  sheet->returnUsingChanges();
  QCOMPARE(document.record(5).fuel, fuel5 + 1);
  QCOMPARE(document.record(2).fuel, 11);
  // Returning the sheet added one undo step, so a single undo removes only the sheet edit and
  // leaves the earlier poke in place.
  QVERIFY(zr4::undo(document));
  QCOMPARE(document.record(5).fuel, fuel5);
  QCOMPARE(document.record(2).fuel, 11);

  // The unit editor with a typed, unstored value: refused the same way.
  f.window->openEditorAtListRow(4);
  // List row 4 opens unit 4 here, as the stored ammo later shows on record 4.
  zr4::ui::UnitEditorWindow* editor = editorWindow();
  QVERIFY(editor);
  QAction* editorUndo = editor->findChild<QAction*>("undoAction");
  auto* ammo = editor->findChild<QLineEdit*>("ammoEdit");
  ammo->selectAll();
  QTest::keyClicks(ammo, "213");
  editorUndo->trigger();
  QCOMPARE(document.record(2).fuel, 11);
  QCOMPARE(f.dialogs.messages.size(), 2);
  QVERIFY2(f.dialogs.messages[1].contains("Use unitdata"), qPrintable(f.dialogs.messages[1]));
  // The refused Undo also leaves the typed, unstored text in the box.
  QCOMPARE(ammo->text(), QString("213"));
  // Once stored, Undo takes the store back, then the earlier change.
  QTest::mouseClick(editor->findChild<QPushButton*>("useUnitDataButton"), Qt::LeftButton);
  QCOMPARE(int(document.record(4).ammo), 213);
  // The first trigger takes back the stored ammo and the second the poked fuel. The message count
  // stays at 2, so neither trigger was refused.
  editorUndo->trigger();
  editorUndo->trigger();
  QCOMPARE(f.dialogs.messages.size(), 2);
  QCOMPARE(int(document.record(2).fuel), fuel2);
  // changed() is false again once every edit is undone, so it follows the undo position rather
  // than whether any edit ever happened.
  QVERIFY(!document.changed());
}

void TestWorkflows::checkWindowHasACloseButton() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  f.action("checkUnitsAction")->trigger();
  QWidget* window = MainWindowFixture::topLevel("checkUnitsWindow");
  QVERIFY(window);
  auto* close = window->findChild<QPushButton*>("closeButton");
  QVERIFY(close);
  QCOMPARE(close->text(), QString("Close"));
  QTest::mouseClick(close, Qt::LeftButton);
  QVERIFY(!window->isVisible());
  // Findings rows are one line each, all of one height.
  f.action("checkUnitsAction")->trigger();
  // Reopening uses the same window object, since the pointer kept from the first opening is cast
  // to read the findings view.
  auto* view = qobject_cast<zr4::ui::CheckUnitsWindow*>(window)->findingsView();
  QCOMPARE(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  QVERIFY(!view->wordWrap());
}

void TestWorkflows::unitsKeepTheirNumberAfterAddAndDelete() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  zr4::Document& document = f.context.document;
  // Add after row 3, then delete at row 8. Afterwards the "index" check must report no finding.
  f.window->unitList()->setCurrentIndex(f.window->unitListModel()->index(3, zr4::kListName));
  f.click("addUnitButton");
  f.window->unitList()->setCurrentIndex(f.window->unitListModel()->index(8, zr4::kListName));
  // Delete asks for confirmation first; the scripted Yes lets it go ahead.
  f.dialogs.answer(Dialogs::Answer::Yes);
  f.click("deleteUnitButton");
  QCOMPARE(countFindings(document, "index"), 0);

  // The editor's own export imports back without a complaint: nothing to change.
  const std::string csv = f.temp.path() + "/own.csv";
  QVERIFY(zr4::exportCsv(document, csv));
  f.dialogs.messages.clear();
  // importCsvFile returns false when it applies nothing. Reimporting the document's own export
  // must give exactly one message, starting with "Nothing to change".
  QVERIFY(!f.window->importCsvFile(qs(csv)));
  QCOMPARE(f.dialogs.messages.size(), 1);
  QVERIFY2(f.dialogs.messages[0].startsWith("Nothing to change"), qPrintable(f.dialogs.messages[0]));
}

void TestWorkflows::saveInMakesTheNewFolderTheWorkFolder() {
  MainWindowFixture f(12);
  f.window->openWorkFolder(qs(f.layout.workFolder));
  zr4::Document& document = f.context.document;
  zr4::deleteUnit(document, 3);
  const std::string target = f.temp.path() + "/copy";
  fs::create_directories(target);
  f.click("saveInButton");
  QWidget* saver = MainWindowFixture::topLevel("saveEquipmentWindow");
  // setFolder returns whether the folder was accepted. Setting it directly skips typing, so this
  // test checks only where Save In writes.
  QVERIFY(saver->findChild<zr4::ui::FolderBrowser*>()->setFolder(qs(target)));
  QTest::mouseClick(saver->findChild<QPushButton*>("saveEquipmentButton"), Qt::LeftButton);
  // Saving into the new folder clears the changed flag, makes that folder the work folder and puts
  // it first in the recent folders menu.
  QVERIFY(!document.changed());
  QCOMPARE(document.workFolder(), target);
  auto* recent = f.window->findChild<QToolButton*>("recentFoldersButton");
  QCOMPARE(recent->menu()->actions().first()->data().toString(), qs(target));

  // Save now writes to the new folder (after asking to replace its pair), not to the loaded one.
  const auto loadedSize = fs::file_size(f.layout.workFolder + "/equip97.eqp");
  zr4::deleteUnit(document, 3);
  QVERIFY(f.enabled("saveButton"));
  f.dialogs.answer(Dialogs::Answer::Yes);
  f.click("saveButton");
  QVERIFY(!document.changed());
  // Ten units now, after two deletes from twelve.
  QCOMPARE(fs::file_size(target + "/EQUIP97.EQP"), uintmax_t(2 + 73 * 10));
  // The loaded folder's file keeps the size it had before the save, so Save wrote only to the new
  // folder.
  QCOMPARE(fs::file_size(f.layout.workFolder + "/equip97.eqp"), loadedSize);
}

void TestWorkflows::titlesCarryTheChangedMark() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  zr4::Document& document = f.context.document;
  const QString clean = shownTitle(f.window.get());
  QVERIFY(clean.startsWith("ZR4-Equipment editor - "));
  QVERIFY(!f.window->isWindowModified());

  // A document edit alone marks the window modified, and undoing it clears the mark, so the mark
  // follows document.changed.
  zr4::test::poke(document).record(2).fuel = 11;
  QVERIFY(f.window->isWindowModified());
  QCOMPARE(shownTitle(f.window.get()), clean + "*");
  zr4::undo(document);
  QVERIFY(!f.window->isWindowModified());
  QCOMPARE(shownTitle(f.window.get()), clean);

  // The unit editor and the spreadsheet follow the same flag, their titles otherwise as before.
  f.window->openEditorAtListRow(2);
  zr4::ui::UnitEditorWindow* editor = editorWindow();
  // The editor's title counts units and used icons; the double spaces are part of the expected
  // text.
  QCOMPARE(shownTitle(editor), QString("Edit Equipment Data. -  12 units,  %1 icons.").arg(document.usedIcons().size()));
  zr4::test::poke(document).record(2).fuel = 12;
  QVERIFY(editor->isWindowModified());
  QVERIFY(shownTitle(editor).endsWith("icons.*"));
  editor->findChild<QPushButton*>("exitEditScreenButton")->click();

  f.action("spreadsheetAction")->trigger();
  zr4::ui::SpreadsheetWindow* sheet = sheetWindow();
  // The sheet opens while the document is still changed by the poke to record 2, so its title
  // already ends in "*".
  QCOMPARE(shownTitle(sheet), QString("Zadod-Evazud - SpreadSheetView.*"));
  sheet->returnWithoutChanges();

  // A save clears the mark everywhere.
  f.dialogs.answer(Dialogs::Answer::Yes);
  // Saving over the default pair asks first. With Yes it writes, and the editor and sheet windows
  // lose their mark as well as the main window.
  f.click("saveDefaultButton");
  QVERIFY(!document.changed());
  QVERIFY(!f.window->isWindowModified());
  QVERIFY(!editor->isWindowModified());
  QVERIFY(!sheet->isWindowModified());
}

void TestWorkflows::openedFolderEnablesWhatItsUnitOrderAllows() {
  MainWindowFixture f(12);
  f.window->openWorkFolder(qs(f.layout.workFolder));
  // After opening a work folder from disk, every position command must be enabled.
  for (const char* name : {"addSuffixButton", "removeSuffixButton", "spreadsheetAction", "addUnitButton"})
    QVERIFY2(f.enabled(name), name);
}

void TestWorkflows::badFolderMessagesNameTheFolder() {
  MainWindowFixture f(12);
  const std::string gone = f.temp.path() + "/gone";
  // A missing folder, and an existing folder without the equipment file, each produce one message
  // that names the folder.
  f.window->openWorkFolder(qs(gone));
  QCOMPARE(f.dialogs.messages.size(), 1);
  QVERIFY2(f.dialogs.messages[0].contains(qs(gone)) && f.dialogs.messages[0].contains("not found"),
           qPrintable(f.dialogs.messages[0]));
  const std::string empty = f.temp.path() + "/empty";
  fs::create_directories(empty);
  f.window->openWorkFolder(qs(empty));
  QCOMPARE(f.dialogs.messages.size(), 2);
  QVERIFY2(f.dialogs.messages[1].contains(qs(empty)) && f.dialogs.messages[1].contains("equip97.eqp"),
           qPrintable(f.dialogs.messages[1]));

  // A recent folder that vanished: named, and dropped from the list on Yes.
  const std::string moved = f.temp.path() + "/moved";
  fs::create_directories(moved);
  // Copy the work folder and open both, so the copy is first in the recent list, then remove the
  // copy from disk.
  fs::copy(f.layout.workFolder, moved, fs::copy_options::recursive);
  f.window->openWorkFolder(qs(f.layout.workFolder));
  f.window->openWorkFolder(qs(moved));
  fs::remove_all(moved);
  auto* recent = f.window->findChild<QToolButton*>("recentFoldersButton");
  f.dialogs.answer(Dialogs::Answer::Yes);
  // Choosing the vanished first entry asks once. Yes drops it from the menu and from the stored
  // recent folders, leaving only the work folder.
  recent->menu()->actions().first()->trigger();
  QCOMPARE(f.dialogs.questions.size(), 1);
  QVERIFY2(f.dialogs.questions[0].contains(qs(moved)) && f.dialogs.questions[0].contains("Recent folders"),
           qPrintable(f.dialogs.questions[0]));
  QCOMPARE(recent->menu()->actions().size(), 1);
  QCOMPARE(recent->menu()->actions().first()->data().toString(), qs(f.layout.workFolder));
  QCOMPARE(zr4::readRecentFolders(f.context.resources.programFolder), std::vector<std::string>{f.layout.workFolder});
}

void TestWorkflows::filterFollowsEditsAndCompareFilterIsLive() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  zr4::Document& document = f.context.document;
  auto* filter = f.window->findChild<QLineEdit*>("unitFilterEdit");
  filter->setText("fuel>=200");
  // Units 3 and 4 are made to match fuel>=200 only after the filter is set, so the view has to
  // re-evaluate the filter on each edit.
  zr4::test::poke(document).record(3).fuel = 250;
  zr4::test::poke(document).record(4).fuel = 250;
  const int shown = f.window->unitListModel()->rowCount();
  QVERIFY(f.window->unitListModel()->rowOfUnit(3) >= 0);
  // Edited so that it no longer matches: it leaves the view, and the count says so.
  zr4::test::poke(document).record(3).fuel = 1;
  QCOMPARE(f.window->unitListModel()->rowCount(), shown - 1);
  QCOMPARE(f.window->unitListModel()->rowOfUnit(3), -1);
  QVERIFY(f.window->unitListModel()->rowOfUnit(4) >= 0);
  QCOMPARE(f.window->findChild<QLabel*>("filterCountLabel")->text(), QString("%1 of 12 units shown").arg(shown - 1));
  // Editing the unit back into range returns it to the view and restores the earlier row count.
  zr4::test::poke(document).record(3).fuel = 220;
  QCOMPARE(f.window->unitListModel()->rowCount(), shown);
  filter->clear();

  // Compare's unit filter applies as it is typed.
  zr4::test::poke(document).record(2).fuel = 3;
  // Units 2 and 7 now differ from the data folder's file, so compare has at least two rows, and
  // typing "7" must narrow them without emptying the list.
  zr4::test::poke(document).record(7).fuel = 3;
  f.action("compareAction")->trigger();
  QWidget* picker = MainWindowFixture::topLevel("comparePicker");
  QVERIFY(picker->findChild<zr4::ui::FolderBrowser*>()->setFolder(qs(f.layout.dataFolder)));
  QTest::mouseClick(picker->findChild<QPushButton*>("pickPairButton"), Qt::LeftButton);
  auto* compare = qobject_cast<zr4::ui::CompareWindow*>(MainWindowFixture::topLevel("compareWindow"));
  QVERIFY(compare);
  const int all = compare->model()->rowCount();
  QVERIFY(all >= 2);
  QTest::keyClicks(compare->findChild<QLineEdit*>("unitFilterEdit"), "7");
  QVERIFY(compare->model()->rowCount() < all);
  QVERIFY(compare->model()->rowCount() > 0);
  QVERIFY(f.dialogs.messages.isEmpty());
}

void TestWorkflows::mergeAllSidesKeepsHandPicksUnlessAsked() {
  // Base, ours and theirs differ in three fields, so three conflicts.
  zr4::Document base, ours, theirs;
  zr4::test::fillNumbered(base, 4);
  zr4::test::fillNumbered(ours, 4);
  zr4::test::fillNumbered(theirs, 4);
  for (int unit : {1, 2, 3}) {
    zr4::test::poke(ours).record(unit).fuel = 10;
    zr4::test::poke(theirs).record(unit).fuel = 20;
  }
  zr4::ui::test::ScriptedDialogs dialogs;
  // The window has no parent and is deleted at the end. ours is passed directly, while base and
  // theirs are handed over as owned copies.
  auto* window = new zr4::ui::MergeWindow(ours, std::make_unique<zr4::Document>(base),
                                          std::make_unique<zr4::Document>(theirs), "base", "theirs", nullptr);
  auto* model = window->model();
  QVERIFY(model);
  QCOMPARE(model->rowCount(), 3);
  // Row 0 is picked by hand before either bulk button is used.
  model->pick({0}, zr4::MergeSide::Ours);
  // No: the hand pick stays, the rest go to theirs.
  dialogs.answer(Dialogs::Answer::No);
  // The bulk button asks whether to replace hand picks. With No it sets theirs only on the rows
  // not picked by hand.
  QTest::mouseClick(window->findChild<QPushButton*>("allTheirsButton"), Qt::LeftButton);
  QCOMPARE(dialogs.questions.size(), 1);
  QCOMPARE(model->choices()[0], std::optional(zr4::MergeSide::Ours));
  QCOMPARE(model->choices()[2], std::optional(zr4::MergeSide::Theirs));
  // Yes: every conflict goes to ours.
  dialogs.answer(Dialogs::Answer::Yes);
  // With Yes the hand pick is replaced too, so every conflict becomes ours.
  QTest::mouseClick(window->findChild<QPushButton*>("allOursButton"), Qt::LeftButton);
  QCOMPARE(model->choices()[1], std::optional(zr4::MergeSide::Ours));
  QCOMPARE(model->choices()[2], std::optional(zr4::MergeSide::Ours));
  delete window;
}

void TestWorkflows::largeImportPreviewListsEveryChange() {
  MainWindowFixture f(60);
  f.click("loadDefaultButton");
  zr4::Document& document = f.context.document;
  std::string csv = "Index,fuel\r\n";
  for (int unit = 1; unit < 60; ++unit) {
    // One line for each unit from 1 to 59. (fuel + 1) % 250 differs from the old fuel for any
    // value, so every line is a real change and all 59 must be listed.
    csv += std::to_string(unit) + "," + std::to_string((document.record(unit).fuel + 1) % 250) + "\r\n";
  }
  const std::string path = f.temp.write("many.csv", csv);
  QVERIFY(!f.window->importCsvFile(qs(path)));
  QCOMPARE(f.dialogs.questions.size(), 1);
  // The question must not cut the list short with "more". The full list goes to the detail text
  // instead.
  QVERIFY(!f.dialogs.questions[0].contains("more"));
  QCOMPARE(f.dialogs.details.size(), 1);
  // Lines are counted as newlines plus one, so 59 changes means 58 separators and no trailing
  // newline.
  QCOMPARE(f.dialogs.details[0].count('\n') + 1, 59);
  QVERIFY(f.dialogs.details[0].contains("unit 59 fuel:"));
}

void TestWorkflows::listSelectionFollowsAddAndGoToUnit() {
  MainWindowFixture f(200);
  f.click("loadDefaultButton");
  auto* list = f.window->unitList();
  // With 200 units, row 150 is selected and the view is scrolled to the top, so the new row starts
  // out of sight.
  list->setCurrentIndex(f.window->unitListModel()->index(150, zr4::kListName));
  list->scrollToTop();
  f.click("addUnitButton");
  // Add inserts after the current row, selects the new unit 151 with an empty name and scrolls it
  // into view.
  QCOMPARE(list->currentIndex().row(), 151);
  QCOMPARE(f.context.document.name(151), std::string());
  QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));

  f.window->goToUnit(100);
  const QRect row = list->visualRect(list->currentIndex());
  QCOMPARE(list->currentIndex().row(), 100);
  // Go-to centres the row: its centre must lie within two row heights of the viewport's middle.
  QVERIFY2(qAbs(row.center().y() - list->viewport()->height() / 2) <= 2 * row.height(),
           qPrintable(QString("row at %1 of %2").arg(row.center().y()).arg(list->viewport()->height())));
}

void TestWorkflows::editorClosesOnEscAndNamesEachCountry() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  f.window->openEditorAtListRow(2);
  zr4::ui::UnitEditorWindow* editor = editorWindow();
  QVERIFY(editor);
  QSet<QString> names;
  // Countries 1 to 31 each need a non-empty accessible name, all distinct; country 1's must equal
  // its trimmed resource name.
  for (int c = 1; c < 32; ++c) {
    auto* check = editor->findChild<QCheckBox*>(QString("country%1Check").arg(c));
    QVERIFY(!check->accessibleName().isEmpty());
    names.insert(check->accessibleName());
  }
  QCOMPARE(names.size(), 31);
  QCOMPARE(editor->findChild<QCheckBox*>("country1Check")->accessibleName(),
           qs(f.context.resources.countryNames[1]).trimmed());

  // Esc pressed inside a line edit closes the editor window but leaves the main window open.
  QTest::keyClick(editor->findChild<QLineEdit*>("ammoEdit"), Qt::Key_Escape);
  QVERIFY(!editor->isVisible());
  QVERIFY(f.window->isVisible());
}

void TestWorkflows::listExposesNoUnnamedColumn() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  auto* list = f.window->unitList();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
  // Every column that the accessibility table reports must have a non-empty description. The
  // failure message names the column number.
  QVERIFY(table && table->tableInterface());
  QVERIFY(table->tableInterface()->columnCount() >= 5);
  for (int c = 0; c < table->tableInterface()->columnCount(); ++c) {
    QVERIFY2(!table->tableInterface()->columnDescription(c).isEmpty(), qPrintable(QString::number(c)));
  }
}

void TestWorkflows::helpAndAboutCoverTheNewCommands() {
  MainWindowFixture f(12);
  f.action("howDoIAction")->trigger();
  QWidget* help = MainWindowFixture::topLevel("helpWindow");
  QVERIFY(help);
  const QString text = help->findChild<QTextBrowser*>("helpText")->toPlainText();
  // Each command name must appear in the help window's plain text.
  for (const char* topic : {"Filter", "Go to unit", "Change units", "Undo", "Compare", "Merge", "Import CSV",
                            "Check units", "Save In..."}) {
    QVERIFY2(text.contains(QLatin1String(topic)), topic);
  }
  // Save In is a "save as": the chosen folder becomes the work folder.
  QVERIFY(text.contains("becomes the work folder"));
  help->close();
  f.action("aboutAction")->trigger();
  QWidget* about = MainWindowFixture::topLevel("aboutWindow");
  QVERIFY(about);
  const QString terms = about->findChild<QLabel*>("aboutTerms")->text();
  // The about window's terms must name each of these files.
  for (const char* file : {"EQUIP97.EQP", "equip97.csv", "shplist001.txt", "test.wav", "zr4_equipment.ini",
                           "zr4_recent_folders.txt"}) {
    QVERIFY2(terms.contains(QLatin1String(file)), file);
  }
}

QTEST_MAIN(TestWorkflows)
#include "test_workflows.moc"
