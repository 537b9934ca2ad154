/*
 * Drives the main window's unit filter and the batch change dialog through a MainWindowFixture,
 * clicking and typing as a user would. The filter test checks several things: which rows the list
 * model shows, the count label, and that position-dependent commands are off while the list is
 * filtered or not sorted by number. It also checks how go-to and the editor's Prev Unit act on
 * filtered rows. The batch test checks that the dialog's scope follows the filter or a multi-row
 * selection, that an out-of-range result blocks OK, and that the preview table matches what OK
 * then writes. The helpers find widgets by object name.
 */
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "main/batch_change_dialog.h"
#include "main/unit_list_model.h"
#include "main/unit_list_view.h"
#include "main_window_fixture.h"
#include "model/unit_list.h"

using zr4::ui::test::MainWindowFixture;

namespace {

QLineEdit* filterEdit(const MainWindowFixture& f) { return f.window->findChild<QLineEdit*>("unitFilterEdit"); }
QString filterCount(const MainWindowFixture& f) { return f.window->findChild<QLabel*>("filterCountLabel")->text(); }

// Reads the kListNumber column row by row, so the result reflects both the filter and the current
// sort order.
QStringList shownUnits(const MainWindowFixture& f) {
  auto* model = f.window->unitListModel();
  QStringList units;
  for (int row = 0; row < model->rowCount(); ++row)
    units << model->data(model->index(row, zr4::kListNumber)).toString();
  return units;
}

// The units of class TK (2), found from the records themselves.
QStringList tankUnits(const MainWindowFixture& f) {
  QStringList units;
  const zr4::Document& document = f.context.document;
  // Scans every record in unit order, so the expected list is in numeric order and does not depend
  // on the query parser.
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    if (document.record(unit).class_ == 2) units << QString::number(unit);
  }
  return units;
}

void rightClickList(const MainWindowFixture& f) {
  auto* view = f.window->unitList();
  // The tests set the current index to a column first and expect the list to be sorted by that
  // column after this event, name in one case and number in the other.
  const QPoint pos = view->visualRect(view->model()->index(0, 1)).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(view->viewport(), &event);
}

zr4::ui::BatchChangeDialog* openBatchDialog(const MainWindowFixture& f) {
  // Deletes objects already scheduled with deleteLater, so a batch dialog closed earlier is gone
  // and findChild returns the one this trigger opens.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  f.action("changeUnitsAction")->trigger();
  auto* dialog = f.window->findChild<zr4::ui::BatchChangeDialog*>("batchChangeDialog");
  // A dialog that exists but is hidden was refused or already closed, so it is reported as not
  // opened and the caller's QVERIFY fails.
  if (dialog && !dialog->isVisible()) return nullptr;
  return dialog;
}

void chooseChange(zr4::ui::BatchChangeDialog* dialog, const char* label, const char* operation, const char* value) {
  auto* field = dialog->findChild<QComboBox*>("batchFieldCombo");
  // findText returns -1 for an unknown label, which leaves the combo with no current item, so the
  // check right after catches a label that is not offered.
  field->setCurrentIndex(field->findText(label));
  QVERIFY2(field->currentText() == label, label);
  auto* op = dialog->findChild<QComboBox*>("batchOperationCombo");
  op->setCurrentIndex(op->findText(operation));
  QVERIFY2(op->currentText() == operation, operation);
  dialog->findChild<QLineEdit*>("batchValueEdit")->setText(value);
}

QStringList previewColumn(zr4::ui::BatchChangeDialog* dialog, int column) {
  auto* table = dialog->findChild<QTableWidget*>("batchPreviewTable");
  QStringList texts;
  for (int row = 0; row < table->rowCount(); ++row) texts << table->item(row, column)->text();
  return texts;
}

// These commands depend on list positions. The filter test expects each one to be enabled only
// while the list is unfiltered and ordered by unit number.
const char* const kPositionCommands[] = {"addUnitButton", "deleteUnitButton", "addSuffixButton", "removeSuffixButton",
                                         "spreadsheetAction"};

}  // namespace

class TestUnitQuery : public QObject {
  Q_OBJECT

 private slots:
  void filterBoxHidesRowsAndDisablesPositionCommands();
  void batchDialogPreviewsAppliesAndRefuses();
};

void TestUnitQuery::filterBoxHidesRowsAndDisablesPositionCommands() {
  MainWindowFixture f(40);
  f.click("loadDefaultButton");
  QCOMPARE(filterCount(f), QString("40 of 40 units shown"));
  for (const char* name : kPositionCommands) QVERIFY2(f.enabled(name), name);

  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  // Ctrl+F must move focus to the filter box, which needs the window to be active, hence the wait
  // above.
  QTest::keyClick(f.window.get(), Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(QApplication::focusWidget(), filterEdit(f));

  const QStringList tanks = tankUnits(f);
  // Checks the test data itself: the filter has to keep some but not all of the 40 units,
  // otherwise the comparisons below would pass without showing any filtering.
  QVERIFY(tanks.size() > 2 && tanks.size() < 40);
  QTest::keyClicks(filterEdit(f), "class=TK");
  QCOMPARE(shownUnits(f), tanks);
  QCOMPARE(filterCount(f), QString("%1 of 40 units shown").arg(tanks.size()));
  for (const char* name : kPositionCommands) QVERIFY2(!f.enabled(name), name);

  // Sorting by name works inside the filter.
  f.window->unitList()->setCurrentIndex(f.window->unitListModel()->index(0, zr4::kListName));
  rightClickList(f);
  auto* model = f.window->unitListModel();
  QStringList names;
  for (int row = 0; row < model->rowCount(); ++row) names << model->data(model->index(row, zr4::kListName)).toString();
  QStringList sortedNames = names;
  std::sort(sortedNames.begin(), sortedNames.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QCOMPARE(names, sortedNames);
  // Sorting only reorders the same units: put back into numeric order, they equal the unsorted
  // filter result.
  QStringList unitsAfterSort = shownUnits(f);
  std::sort(unitsAfterSort.begin(), unitsAfterSort.end(),
            [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  QCOMPARE(unitsAfterSort, tanks);

  // A malformed query shows its error and keeps the last good filter.
  filterEdit(f)->setText("class=TK hard_atack>2");
  QVERIFY2(filterCount(f).contains("hard_atack"), qPrintable(filterCount(f)));
  QCOMPARE(shownUnits(f).size(), tanks.size());

  // Esc clears the filter; the list is still sorted by name, so the position commands stay off until "#".
  QTest::keyClick(filterEdit(f), Qt::Key_Escape);
  QCOMPARE(filterEdit(f)->text(), QString());
  QCOMPARE(filterCount(f), QString("40 of 40 units shown"));
  QVERIFY(!f.enabled("addUnitButton"));
  f.window->unitList()->setCurrentIndex(model->index(0, zr4::kListNumber));
  rightClickList(f);
  for (const char* name : kPositionCommands) QVERIFY2(f.enabled(name), name);

  // Rows of a filtered list open the unit they show; go-to finds shown units and names hidden ones.
  filterEdit(f)->setText("unit>=5 unit<=6");
  QCOMPARE(shownUnits(f), (QStringList{"5", "6"}));
  f.window->goToUnit(6);
  // Unit 6 is the second of the two shown rows, so go-to selects row 1, not row 6.
  QCOMPARE(f.window->unitList()->currentIndex().row(), 1);
  f.window->goToUnit(3);
  QCOMPARE(f.dialogs.messages.last(),
           QString("Unit 3 is hidden by the filter. Clear the filter (Esc in the filter box) to see it."));
  f.window->openEditorAtRow(1);
  // Row 1 of the filtered list opens unit 6, so the editor maps rows through the filter rather
  // than treating the row as the unit number.
  QCOMPARE(f.context.document.recordIndex(), 6);
  // The editor's Prev Unit selects the row of unit 5, which is the first row the filter shows.
  QWidget* editor = MainWindowFixture::topLevel("unitEditorWindow");
  QVERIFY(editor);
  QTest::mouseClick(editor->findChild<QPushButton*>("prevUnitButton"), Qt::LeftButton);
  QCOMPARE(f.context.document.recordIndex(), 5);
  QCOMPARE(f.window->unitList()->currentIndex().row(), 0);
}

void TestUnitQuery::batchDialogPreviewsAppliesAndRefuses() {
  MainWindowFixture f(40);
  f.click("loadDefaultButton");
  zr4::Document& document = f.context.document;
  const QStringList tanks = tankUnits(f);
  std::vector<int> hardBefore;
  // Hard attack of every unit before the change, indexed by unit number, so the check after OK can
  // show that only tanks moved.
  for (int unit = 0; unit < document.unitCount(); ++unit) hardBefore.push_back(document.record(unit).hard_attack);

  // Filtered units are the default scope when no rows are selected.
  filterEdit(f)->setText("class=TK");
  auto* dialog = openBatchDialog(f);
  QVERIFY(dialog);
  QVERIFY(dialog->findChild<QRadioButton*>("filteredUnitsScope")->isChecked());
  chooseChange(dialog, "Hard attack", "set to", "300");
  // Setting 300 on a field that must fit 0..255 is refused before anything is written. The message
  // names the first offending unit in unit order, with its name trimmed.
  const int firstTank = tanks.first().toInt();
  QCOMPARE(dialog->findChild<QLabel*>("batchMessageLabel")->text(),
           QString("Unit %1 \"%2\": hard_attack would become 300, outside 0..255. Nothing was changed.")
               .arg(firstTank)
               .arg(QString::fromStdString(document.name(firstTank)).trimmed()));
  QVERIFY(!dialog->findChild<QPushButton*>("batchOkButton")->isEnabled());

  // Adding 2 stays in range for these records, so the preview fills and OK can be used. Each
  // tank's new value is its old value plus 2.
  chooseChange(dialog, "Hard attack", "add", "2");
  QCOMPARE(previewColumn(dialog, 0), tanks);
  QStringList expectedOld, expectedNew;
  for (const QString& unit : tanks) {
    expectedOld << QString::number(hardBefore[static_cast<size_t>(unit.toInt())]);
    expectedNew << QString::number(hardBefore[static_cast<size_t>(unit.toInt())] + 2);
  }
  QCOMPARE(previewColumn(dialog, 2), expectedOld);
  QCOMPARE(previewColumn(dialog, 3), expectedNew);
  // The preview alone leaves the document unchanged; only OK applies the change.
  QVERIFY(!document.changed());
  QTest::mouseClick(dialog->findChild<QPushButton*>("batchOkButton"), Qt::LeftButton);
  QVERIFY(!dialog->isVisible());
  QVERIFY(document.changed());
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    const int expected = hardBefore[static_cast<size_t>(unit)] + (tanks.contains(QString::number(unit)) ? 2 : 0);
    QCOMPARE(static_cast<int>(document.record(unit).hard_attack), expected);
  }
  // After applying, the filter still shows exactly the tanks, since class was not touched.
  QCOMPARE(shownUnits(f), tanks);

  // Selected rows (Ctrl+click) are the scope once more than one is selected.
  filterEdit(f)->clear();
  auto* view = f.window->unitList();
  auto* model = f.window->unitListModel();
  // A plain click on row 2 and then a Ctrl+click on row 4 make a two-row selection, which switches
  // the default scope to the selected units.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(2, 1)).center());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    view->visualRect(model->index(4, 1)).center());
  dialog = openBatchDialog(f);
  QVERIFY(dialog);
  QVERIFY(dialog->findChild<QRadioButton*>("selectedUnitsScope")->isChecked());
  QCOMPARE(dialog->units(), (std::vector<int>{2, 4}));
  // Unit 2 lacks country 11 and unit 4 already has it, so setting that bit changes only unit 2 and
  // the preview lists a single row.
  document.recordForEdit(2).setCountry(11, false);
  document.recordForEdit(4).setCountry(11, true);
  chooseChange(dialog, "Unit Country", "set bit", "Kestmoor");
  QCOMPARE(previewColumn(dialog, 0), (QStringList{"2"}));
  QVERIFY(previewColumn(dialog, 3).first().contains("Kestmoor"));
  QTest::mouseClick(dialog->findChild<QPushButton*>("batchOkButton"), Qt::LeftButton);
  QVERIFY(document.record(2).hasCountry(11));
}

QTEST_MAIN(TestUnitQuery)
#include "test_unit_query.moc"
