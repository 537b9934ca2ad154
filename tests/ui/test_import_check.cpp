/*
 * Drives the main window's CSV import and unit-check commands through a test fixture, then checks
 * the dialogs the fixture records and the document it holds. Each test builds its own
 * MainWindowFixture and loads the default file with the Load Default button. It then calls main
 * window methods or works the check window that the command opens as a top-level widget. Answers
 * are queued on the fixture's dialogs object before the action that asks, and the recorded
 * questions and messages are compared afterwards. Document contents are compared as csvText, so
 * identical text means an import left every unit as it was.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "equipment_builder.h"
#include "main/check_units_window.h"
#include "main/unit_list_model.h"
#include "main/unit_list_view.h"
#include "main_window_fixture.h"
#include "model/csv_export.h"
#include "model/unit_list.h"

using zr4::ui::CheckUnitsWindow;
using zr4::ui::Dialogs;
using zr4::ui::test::MainWindowFixture;

namespace {

// Reads the unit count box by its object name; the window writes the count with a leading space,
// which is why the comparisons below expect " 13".
QString countBox(const MainWindowFixture& f) { return f.window->findChild<QLineEdit*>("unitCountBox")->text(); }

}  // namespace

// Qt Test runs each private slot as its own test function; each slot builds its own fixture, so no
// state carries from one test to the next.
class TestImportCheck : public QObject {
  Q_OBJECT

 private slots:
  // The four file commands stay disabled until a file is loaded, and they remain enabled once the
  // list is sorted out of unit order.
  void commandsWaitForALoadedFile() {
    MainWindowFixture f(12);
    QVERIFY(f.action("importCsvAction"));
    QCOMPARE(f.action("importCsvAction")->text(), QStringLiteral("Import CSV..."));
    QCOMPARE(f.action("checkUnitsAction")->text(), QStringLiteral("Check units..."));
    const char* const fileCommands[] = {"importCsvAction", "checkUnitsAction", "compareAction", "mergeAction"};
    for (const char* name : fileCommands) QVERIFY2(!f.enabled(name), name);
    f.click("loadDefaultButton");
    for (const char* name : fileCommands) QVERIFY2(f.enabled(name), name);
    // In any list order.
    f.window->unitList()->setCurrentIndex(f.window->unitListModel()->index(2, zr4::kListName));
    // A keyboard context-menu event on the viewport sorts the list by the current column, here the
    // name column, so the document leaves unit order.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(f.window->unitList()->viewport(), &menuKey);
    QVERIFY(!f.context.document.inUnitOrder());
    for (const char* name : fileCommands) QVERIFY2(f.enabled(name), name);
  }

  void importShowsTheChangesAndAppliesThemOnYes() {
    MainWindowFixture f(12);
    f.click("loadDefaultButton");
    zr4::Document& document = f.context.document;
    const std::string name3 = document.name(3);
    // The file raises unit 3's fuel by one and adds a row for unit 12, one past the last of the
    // twelve loaded units (numbered 0 to 11). The import therefore both edits a field and appends
    // a unit. Rows end in CR LF, and the name is quoted.
    const std::string csv = f.temp.write("changes.csv",
                                         "Index,Name,fuel\r\n"
                                         "3,\"" +
                                             name3 + "\"," + std::to_string(document.record(3).fuel + 1) +
                                             "\r\n"
                                             "12,\"Jeep\",5\r\n");
    // The whole document is taken as CSV text, so any change made by the refused import would show
    // up in the comparison below.
    const std::string before = zr4::csvText(document);

    // No: nothing changes.
    f.dialogs.answer(Dialogs::Answer::No);
    // With No, importCsvFile returns false, and the document keeps both its content and its
    // unchanged flag.
    QVERIFY(!f.window->importCsvFile(QString::fromStdString(csv)));
    QCOMPARE(zr4::csvText(document), before);
    QVERIFY(!document.changed());
    QCOMPARE(f.dialogs.questions.size(), 1);
    const QString question = f.dialogs.questions[0];
    // The summary counts first: the fuel edit is one field in one unit, and unit 12 counts as one
    // added unit.
    QVERIFY2(question.contains(QStringLiteral("1 field changed in 1 unit; 1 unit added.")), qPrintable(question));
    QVERIFY2(question.contains(
                 QStringLiteral("unit 3 fuel: %1 -> %2").arg(document.record(3).fuel).arg(document.record(3).fuel + 1)),
             qPrintable(question));
    // The added unit had no name before, so nothing stands between the two spaces and the arrow.
    QVERIFY2(question.contains(QStringLiteral("unit 12 Name:  -> Jeep")), qPrintable(question));
    QVERIFY(question.endsWith(QStringLiteral("Take these changes?")));

    // Yes: one step changes both units, and the list and the count follow.
    const int fuel = document.record(3).fuel;
    f.dialogs.answer(Dialogs::Answer::Yes);
    QVERIFY(f.window->importCsvFile(QString::fromStdString(csv)));
    // Thirteen units: the twelve loaded plus unit 12 from the file. The model row count and the
    // count box must follow in the same step.
    QCOMPARE(document.unitCount(), 13);
    QCOMPARE(document.record(3).fuel, fuel + 1);
    QCOMPARE(document.name(12), std::string("Jeep"));
    QVERIFY(document.changed());
    QCOMPARE(f.window->unitListModel()->rowCount(), 13);
    QCOMPARE(countBox(f), QStringLiteral(" 13"));

    // The same file again: nothing to change, said so, no question.
    QVERIFY(!f.window->importCsvFile(QString::fromStdString(csv)));
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(f.dialogs.messages.last(),
             QStringLiteral("Nothing to change: the 2 rows of the file equal the units as they are."));
  }

  // One bad cell refuses the whole file, and the message gives the file path, the line, the column
  // header and the raw value.
  void aRefusedImportNamesLineColumnAndValue() {
    MainWindowFixture f(12);
    f.click("loadDefaultButton");
    const std::string before = zr4::csvText(f.context.document);
    const std::string csv = f.temp.write("bad.csv", "Index,month_avail\r\n2,4\r\n3,x\r\n");
    QVERIFY(!f.window->importCsvFile(QString::fromStdString(csv)));
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0], QString::fromStdString(csv) +
                                        " line 3, column month_avail: \"x\" is not a number.\n\nNothing was imported.");
    // The refusal comes without a question, so no queued answer is used.
    QVERIFY(f.dialogs.questions.isEmpty());
    QCOMPARE(zr4::csvText(f.context.document), before);
    QVERIFY(!f.context.document.changed());
  }

  void checkWindowListsFiltersSortsCopiesAndOpensUnits() {
    MainWindowFixture f(12);
    f.click("loadDefaultButton");
    zr4::Document& document = f.context.document;
    // Three findings are planted: unit 5 gets month_avail 0, unit 7 takes unit 6's name, and unit
    // 9 gets an empty country.
    zr4::test::poke(document).record(5).month_avail = 0;
    zr4::test::poke(document).setName(7, document.name(6));
    zr4::test::poke(document).record(9).country = {0, 0, 0, 0};

    f.action("checkUnitsAction")->trigger();
    // Triggering the action does not return the window, so it is found among the top-level widgets
    // by its object name.
    auto* window = qobject_cast<CheckUnitsWindow*>(MainWindowFixture::topLevel("checkUnitsWindow"));
    QVERIFY(window);
    QTableView* view = window->findingsView();
    // The demo's units 4 and 8 have icons that its archive lacks, on purpose.
    QCOMPARE(view->model()->rowCount(), 5);
    // Reads the display text of a findings cell in the model's current sorted and filtered order.
    auto cell = [&](int row, int column) { return view->model()->index(row, column).data().toString(); };
    QCOMPARE(cell(0, 0), QStringLiteral("4"));
    QCOMPARE(cell(0, 1), QStringLiteral("icon-missing"));
    QCOMPARE(cell(1, 0), QStringLiteral("5"));
    QCOMPARE(cell(1, 1), QStringLiteral("range"));
    QCOMPARE(cell(1, 2), QStringLiteral("error"));
    QCOMPARE(cell(4, 1), QStringLiteral("country-none"));

    // Sorting by unit, descending, is numeric.
    view->sortByColumn(0, Qt::DescendingOrder);
    // Descending order by unit puts unit 9 at the top.
    QCOMPARE(cell(0, 0), QStringLiteral("9"));

    // Filtered by rule, the table and the copied report hold that rule only.
    auto* filter = window->findChild<QComboBox*>("ruleFilter");
    // The combo box's item data holds the rule id, so findData finds the entry for name-duplicate
    // whatever its display text.
    filter->setCurrentIndex(filter->findData(QStringLiteral("name-duplicate")));
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(cell(0, 0), QStringLiteral("7"));
    window->findChild<QPushButton*>("copyReportButton")->click();
    // The copied report has one line per shown finding and then a summary. The summary counts only
    // the filtered findings: no errors and one warning.
    const QString expected = QStringLiteral(
                                 "warning [name-duplicate] Unit 7 (%1): the same name as unit 6.\n"
                                 "Checked 11 units: 0 errors, 1 warning.\n")
                                 .arg(QString::fromStdString(document.name(7)));
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    // Entry 0 is the unfiltered choice, and it brings back all five rows.
    filter->setCurrentIndex(0);
    QCOMPARE(view->model()->rowCount(), 5);

    // Double-click opens the unit in the unit editor.
    view->sortByColumn(0, Qt::AscendingOrder);
    // In ascending order the units run 4, 5, 7, 8, 9, so unit 7 is row 2.
    QCOMPARE(cell(2, 0), QStringLiteral("7"));
    const QRect rect = view->visualRect(view->model()->index(2, 3));
    // The double-click lands at the centre of a cell in that row, as a real mouse would, and the
    // document's record index becomes the finding's unit.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QWidget* editor = MainWindowFixture::topLevel("unitEditorWindow");
    QVERIFY(editor);
    QCOMPARE(document.recordIndex(), 7);
    editor->close();

    // Enter on the current row does the same.
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(document.recordIndex(), 5);

    // Check again sees the document as it is now.
    zr4::test::poke(document).record(5).month_avail = 3;
    window->findChild<QPushButton*>("checkAgainButton")->click();
    QCOMPARE(view->model()->rowCount(), 4);
    QCOMPARE(window->findChild<QLabel*>("checkSummary")->text(),
             QStringLiteral("Checked 11 units: 2 errors, 2 warnings."));

    // Without the archive its rules are skipped, and the window says so.
    f.context.resources.archiveFound = false;
    window->findChild<QPushButton*>("checkAgainButton")->click();
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(window->findChild<QLabel*>("checkSummary")->text(),
             QStringLiteral("Checked 11 units: 0 errors, 2 warnings. bastion.dat was not found, so these rules were "
                            "skipped: icon-missing icon-unusable icon-warning"));
  }
};

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestImportCheck)
#include "test_import_check.moc"
