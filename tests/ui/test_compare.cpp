/*
 * Tests the compare and merge windows reached from the main window. Each test loads the demo pair,
 * writes a changed copy of it into the temporary folder with writeChangedPair, and picks that
 * folder in a picker so that the window opens. The test then checks the rows of the window's table
 * model and drives the window through objectNames. Questions are answered in advance through the
 * fixture's ScriptedDialogs.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <functional>

#include "equipment_builder.h"
#include "compare/compare_model.h"
#include "compare/merge_window.h"
#include "main/folder_browser.h"
#include "main/unit_list_model.h"
#include "main_window_fixture.h"
#include "model/equipment_file.h"
#include "model/unit_operations.h"

using zr4::ui::Dialogs;
using zr4::ui::test::MainWindowFixture;

namespace {

// Picks `folder` in the pair picker with this objectName.
void pickFolder(const char* pickerName, const std::string& folder) {
  // Only a visible top-level window with this objectName counts; a failed QVERIFY returns from
  // this helper, not from the test.
  QWidget* picker = MainWindowFixture::topLevel(pickerName);
  QVERIFY2(picker, pickerName);
  // setFolder reports whether the browser accepted the folder, so a bad path fails here rather
  // than at the click.
  QVERIFY(picker->findChild<zr4::ui::FolderBrowser*>()->setFolder(QString::fromStdString(folder)));
  // The click on pickPairButton takes the chosen folder and closes the picker.
  QTest::mouseClick(picker->findChild<QPushButton*>("pickPairButton"), Qt::LeftButton);
}

// Writes a copy of the pair in `from` with changes into temp/`name` and returns that folder.
std::string writeChangedPair(MainWindowFixture& f, const std::string& from, const std::string& name,
                             const std::function<void(zr4::Document&)>& change) {
  zr4::Document document;
  // The same folder is passed as both folder arguments, as when a pair lives in one folder; an
  // unreadable pair ends the run.
  if (!zr4::loadEquipmentFile(document, from, from, "txt").loaded) qFatal("cannot read %s", from.c_str());
  change(document);
  // The copy goes into its own sub-folder of the fixture's temporary folder, so the fixture
  // removes it at the end.
  const std::string folder = f.temp.path() + "/" + name;
  std::filesystem::create_directories(folder);
  if (!zr4::saveEquipmentFile(document, folder, folder, "txt")) qFatal("cannot write %s", folder.c_str());
  return folder;
}

// Adds a unit at index d.unitCount() with a default record, the given fuel and name: with 12 units
// it becomes unit 12 and the count 13. The count is raised only after the record and name are set.
void append(zr4::Document& d, const std::string& name, int fuel) {
  const int unit = d.unitCount();
  zr4::test::poke(d).record(unit) = zr4::UnitRecord{};
  zr4::test::poke(d).record(unit).fuel = static_cast<uint8_t>(fuel);
  zr4::test::poke(d).setName(unit, name);
  zr4::test::poke(d).setUnitCount(unit + 1);
}

// The display text of one cell.
QString cell(QAbstractItemModel* model, int row, int column) { return model->index(row, column).data().toString(); }

}  // namespace

class TestCompare : public QObject {
  Q_OBJECT

 private slots:
  void compareListsFiltersTakesAndOpensUnits();
  void takingAShorterFileAsksBeforeDroppingUnits();
  void mergeSettlesConflictsIntoANewUnsavedFile();
};

void TestCompare::compareListsFiltersTakesAndOpensUnits() {
  // The fixture holds 12 demo units; loadDefaultButton loads the demo pair from the data folder.
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  // The other file differs in unit 3's fuel and in unit 5's ammo and name. It also holds two more
  // units, 12 and 13.
  const std::string other = writeChangedPair(f, f.layout.dataFolder, "other", [](zr4::Document& d) {
    zr4::test::poke(d).record(3).fuel = 77;
    zr4::test::poke(d).record(5).ammo = 5;
    zr4::test::poke(d).setName(5, "Other five");
    append(d, "Extra one", 1);
    append(d, "Extra two", 2);
  });
  QVERIFY(f.action("compareAction"));
  f.action("compareAction")->trigger();
  // The main window stays disabled while the picker is open and is enabled again once a folder is
  // picked.
  QVERIFY(!f.window->isEnabled());
  pickFolder("comparePicker", other);
  QVERIFY(f.window->isEnabled());
  QWidget* window = MainWindowFixture::topLevel("compareWindow");
  QVERIFY(window);
  auto* table = window->findChild<QTableView*>("compareTable");
  QAbstractItemModel* model = table->model();
  // fuel of 3; name and ammo of 5; the two units only the other file has.
  QCOMPARE(model->rowCount(), 5);
  // Columns: 0 unit number, 1 unit name, 2 field, 3 value in this file, 4 value in the other file;
  // rows run by unit, with unit 5's name row before its ammo row.
  const zr4::Document& document = f.context.document;
  QCOMPARE(cell(model, 0, 0), QString("3"));
  QCOMPARE(cell(model, 0, 2), QString("fuel"));
  QCOMPARE(cell(model, 0, 3), QString::number(document.record(3).fuel));
  QCOMPARE(cell(model, 0, 4), QString("77"));
  QCOMPARE(cell(model, 1, 2), QString("Name"));
  QCOMPARE(cell(model, 1, 4), QString("Other five"));
  QCOMPARE(cell(model, 3, 1), QString("Extra one"));
  QCOMPARE(cell(model, 3, 2), QString("(unit only in the other file)"));

  // Filters: by unit, then by field; a unit text that names no unit is refused with a message.
  auto* unitFilter = window->findChild<QLineEdit*>("unitFilterEdit");
  auto* fieldFilter = window->findChild<QComboBox*>("fieldFilterBox");
  // The unit filter applies on editingFinished, not on each change of text, so the signal is
  // emitted by hand.
  unitFilter->setText("5");
  emit unitFilter->editingFinished();
  QCOMPARE(model->rowCount(), 2);
  fieldFilter->setCurrentIndex(fieldFilter->findText("ammo"));
  QCOMPARE(model->rowCount(), 1);
  unitFilter->setText("x");
  emit unitFilter->editingFinished();
  QCOMPARE(f.dialogs.messages.size(), 1);
  QVERIFY(f.dialogs.messages.last().contains("\"x\" names no unit"));
  unitFilter->setText("");
  emit unitFilter->editingFinished();
  // Index 0 of the field box lists every field again, which brings back all 5 rows.
  fieldFilter->setCurrentIndex(0);
  QCOMPARE(model->rowCount(), 5);

  // Take the fuel of unit 3 and the last extra unit (the one before comes with it): one change.
  table->selectionModel()->clearSelection();
  table->selectRow(0);
  table->selectionModel()->select(model->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTest::mouseClick(window->findChild<QPushButton*>("takeOtherButton"), Qt::LeftButton);
  QCOMPARE(document.record(3).fuel, 77);
  QCOMPARE(document.unitCount(), 14);
  QCOMPARE(document.name(13), std::string("Extra two"));
  QVERIFY(document.changed());
  // The count box shows the number with a leading space.
  QCOMPARE(f.window->findChild<QLineEdit*>("unitCountBox")->text(), QString(" 14"));
  QCOMPARE(model->rowCount(), 2);  // unit 5's name and ammo are left

  // An edit elsewhere shows in the list.
  zr4::UnitRecord record = document.record(5);
  record.ammo = 5;
  QVERIFY(zr4::storeUnit(f.context.document, 5, record, "Other five").ok());
  QTRY_COMPARE(model->rowCount(), 0);

  // A double-click opens the unit in the unit editor.
  zr4::test::poke(f.context.document).record(7).fuel = 1;
  QTRY_COMPARE(model->rowCount(), 1);
  // A single click selects the row first; the double-click then opens that unit.
  const QRect rect = table->visualRect(model->index(0, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rect.center());
  QVERIFY(MainWindowFixture::topLevel("unitEditorWindow"));
  QCOMPARE(document.recordIndex(), 7);
  // And Enter from the keyboard.
  zr4::test::poke(f.context.document).record(9).fuel = 1;
  QTRY_COMPARE(model->rowCount(), 2);
  // The compare window is activated and the table given focus so that the Return key reaches the
  // table.
  window->activateWindow();
  table->setFocus();
  table->setCurrentIndex(model->index(1, 0));
  QTest::keyClick(table, Qt::Key_Return);
  QCOMPARE(document.recordIndex(), 9);
}

void TestCompare::takingAShorterFileAsksBeforeDroppingUnits() {
  // The shorter copy keeps 10 of the 12 units, so units 10 and 11 are only in this file.
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  const std::string shorter =
      writeChangedPair(f, f.layout.dataFolder, "shorter", [](zr4::Document& d) { zr4::test::poke(d).setUnitCount(10); });
  f.action("compareAction")->trigger();
  pickFolder("comparePicker", shorter);
  QWidget* window = MainWindowFixture::topLevel("compareWindow");
  QVERIFY(window);
  auto* table = window->findChild<QTableView*>("compareTable");
  QCOMPARE(table->model()->rowCount(), 2);
  QCOMPARE(cell(table->model(), 0, 2), QString("(unit only in this file)"));
  // The other value reads "(none)" for a unit the other file lacks.
  QCOMPARE(cell(table->model(), 0, 4), QString("(none)"));
  table->selectRow(0);
  const QString question =
      "The other file has no unit 10: taking its state removes units 10 to 11 from this file. Go on?";
  // The first take is answered No: the count stays 12 and the document is unchanged.
  f.dialogs.answer(Dialogs::Answer::No);
  QTest::mouseClick(window->findChild<QPushButton*>("takeOtherButton"), Qt::LeftButton);
  QCOMPARE(f.dialogs.questions, QStringList{question});
  QCOMPARE(f.context.document.unitCount(), 12);
  QVERIFY(!f.context.document.changed());
  // Row 0 is still selected, so the second click takes the same row. Answered Yes, it cuts the
  // file to 10 units and leaves no rows.
  f.dialogs.answer(Dialogs::Answer::Yes);
  QTest::mouseClick(window->findChild<QPushButton*>("takeOtherButton"), Qt::LeftButton);
  QCOMPARE(f.context.document.unitCount(), 10);
  QVERIFY(f.context.document.changed());
  QCOMPARE(table->model()->rowCount(), 0);
}

void TestCompare::mergeSettlesConflictsIntoANewUnsavedFile() {
  MainWindowFixture f(12);
  f.click("loadDefaultButton");
  // The loaded pair serves as the base. Theirs changes unit 2's fuel, which ours also changes, so
  // that is a conflict. It also changes unit 4's ammo and adds unit 12, which only theirs changes.
  const std::string base = f.layout.dataFolder;
  const std::string theirs = writeChangedPair(f, base, "theirs", [](zr4::Document& d) {
    zr4::test::poke(d).record(2).fuel = 22;  // against ours: a conflict
    zr4::test::poke(d).record(4).ammo = 9;   // theirs only
    append(d, "Their new unit", 3);
  });
  // Ours is the current file, with an unsaved change.
  zr4::UnitRecord record = f.context.document.record(2);
  record.fuel = 11;
  QVERIFY(zr4::storeUnit(f.context.document, 2, record, f.context.document.name(2)).ok());

  // Merging replaces neither the files on disk nor the work folder, and is one undo step: no change question.
  f.action("mergeAction")->trigger();
  QVERIFY(f.dialogs.questions.isEmpty());
  // The base is picked first, then theirs.
  pickFolder("mergeBasePicker", base);
  pickFolder("mergeTheirsPicker", theirs);
  auto* window = qobject_cast<zr4::ui::MergeWindow*>(MainWindowFixture::topLevel("mergeWindow"));
  QVERIFY(window);
  QAbstractItemModel* model = window->table()->model();
  // Only the conflict is listed: ours 11 in column 4, theirs 22 in column 5, and the choice in
  // column 6.
  QCOMPARE(model->rowCount(), 1);
  QCOMPARE(cell(model, 0, 2), QString("fuel"));
  QCOMPARE(cell(model, 0, 4), QString("11"));
  QCOMPARE(cell(model, 0, 5), QString("22"));
  auto* make = window->findChild<QPushButton*>("makeMergedButton");
  // The merged file cannot be made while the conflict is unsettled.
  QVERIFY(!make->isEnabled());

  window->table()->selectRow(0);
  QTest::mouseClick(window->findChild<QPushButton*>("takeTheirsButton"), Qt::LeftButton);
  QCOMPARE(cell(model, 0, 6), QString("theirs"));
  QVERIFY(make->isEnabled());
  QTest::mouseClick(make, Qt::LeftButton);

  const zr4::Document& document = f.context.document;
  // The result has 12 + 1 units: fuel 22 from the chosen side, and ammo 9 and the new unit taken
  // from theirs without asking.
  QCOMPARE(document.unitCount(), 13);
  QCOMPARE(document.record(2).fuel, 22);
  QCOMPARE(document.record(4).ammo, 9);
  QCOMPARE(document.name(12), std::string("Their new unit"));
  QVERIFY(document.changed());
  // The merged document is unsaved. Save is off and Save in is on, so it has to be saved under a
  // folder of the user's choice.
  QVERIFY(!f.enabled("saveButton"));
  QVERIFY(f.enabled("saveInButton"));
  QCOMPARE(f.window->findChild<QLineEdit*>("unitCountBox")->text(), QString(" 13"));
  QCOMPARE(f.window->unitListModel()->rowCount(), 13);
}

// QTEST_MAIN creates the application object and runs the private slots in order.
QTEST_MAIN(TestCompare)
#include "test_compare.moc"
