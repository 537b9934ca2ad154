/*
 * Drives the spreadsheet window end to end against a document filled by test helpers. Each slot
 * builds a Fixture, opens the sheet, edits cells or triggers menu actions looked up by object
 * name, then checks the grid model, the clipboard, the document and what the scripted dialogs
 * recorded. Order matters throughout: openSheet must run before any cell is read or written, since
 * the grid is filled from the document on opening. Answers must be queued on the dialogs before
 * the action that asks its question.
 */
#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "common/code_page_text.h"
#include "equipment_builder.h"
#include "io/code_page.h"
#include "main/unit_list_model.h"
#include "model/unit_list.h"
#include "scripted_dialogs.h"
#include "spreadsheet/sheet_table_model.h"
#include "spreadsheet/spreadsheet_window.h"

using zr4::CellBlock;
using zr4::Document;
using zr4::UnitRecord;
using zr4::ui::SheetTableModel;
using zr4::ui::SpreadsheetWindow;

namespace {

// Compared against the title after removing "[*]", the placeholder Qt replaces with its modified
// mark, so the check holds whether or not the window counts as modified.
const QString kCaption = QStringLiteral("Zadod-Evazud - SpreadSheetView.");

// Three units; unit 1 carries a code-page name, a four-letter icon and a prestige cost byte of 10.
void fillThree(Document& doc) {
  UnitRecord tiger = zr4::test::unitRecord(2, "abcd");
  tiger.Index = 1;
  tiger.prestige_cost = 10;
  // A negative value, so the grid is shown to print this field signed ("-7" in column 22).
  tiger.nn_prestige = -7;
  UnitRecord panther = zr4::test::unitRecord(2, "pz");
  panther.Index = 2;
  // The first entry fills row 0 with a default record. The second name holds a single code-page
  // byte, which the grid must show decoded, as opensWithTheStoreInTheGrid checks.
  zr4::test::fillDocument(doc, {{"Not Used", UnitRecord{}}, {"K\xf6nigstiger", tiger}, {"Panther", panther}});
}

// Members are built in declaration order, so ctx, the parent widget and the dialogs exist before
// the window is built from them, and are destroyed after it. The dialogs record messages and
// questions and hand back queued answers.
struct Fixture {
  zr4::ui::AppContext ctx;
  QWidget mainWindow;
  zr4::ui::test::ScriptedDialogs dialogs;
  SpreadsheetWindow window{ctx, &mainWindow};

  // Shown so the tests can see it hide while the sheet is open and come back on return.
  Fixture() { mainWindow.show(); }
  SheetTableModel* model() const { return window.sheetModel(); }
  // Both go through the model's data and setData, as a finished edit would, without opening an
  // editor.
  QString cell(int row, int column) const { return model()->data(model()->index(row, column)).toString(); }
  void setCell(int row, int column, const QString& text) { model()->setData(model()->index(row, column), text); }
  // QVERIFY2 returns only from this helper, so a missing action is reported but the calling test
  // goes on.
  void trigger(const char* action) {
    auto* a = window.findChild<QAction*>(action);
    QVERIFY2(a, action);
    a->trigger();
  }
  // Replaces any selection with the inclusive rectangle, for example (1,0)-(2,1) covering four
  // cells.
  void select(int top, int left, int bottom, int right) {
    window.sheetView()->selectionModel()->select(
        QItemSelection(model()->index(top, left), model()->index(bottom, right)), QItemSelectionModel::ClearAndSelect);
  }
  // Follows the user's path: the action must show the frame before its edit and button are used.
  void setUnitCount(const QString& text) {
    trigger("setUnitCountAction");
    window.findChild<QLineEdit*>("unitCountEdit")->setText(text);
    window.findChild<QPushButton*>("setUnitCountButton")->click();
  }
  bool frameShown() const { return window.findChild<QGroupBox*>("unitCountFrame")->isVisible(); }
};

}  // namespace

class SpreadsheetTest : public QObject {
  Q_OBJECT

 private slots:
  void editMenuUndoesAReturnAndKeepsUnreturnedEdits() {
    Fixture f;
    fillThree(f.ctx.document);
    f.window.openSheet();
    // Column 1 holds the name.
    f.setCell(2, 1, QStringLiteral("Puma"));
    f.trigger("returnUsingChangesAction");
    QCOMPARE(f.ctx.document.name(2), std::string("Puma"));

    // Reopening after the return gives a fresh grid; the undo text names the return step just
    // stored.
    f.window.openSheet();
    auto* undo = f.window.findChild<QAction*>("undoAction");
    auto* redo = f.window.findChild<QAction*>("redoAction");
    QVERIFY(undo && redo);
    QCOMPARE(undo->text(), QStringLiteral("Undo Return and Use changes"));
    // Shortcuts reach the view only once the window is active, hence the wait before the key
    // click.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTest::keyClick(f.window.sheetView(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.ctx.document.name(2), std::string("Panther"));
    // An untouched grid shows the undone state.
    QCOMPARE(f.cell(2, 1), QStringLiteral("Panther"));
    // Undoing the only step leaves the document unchanged again.
    QVERIFY(!f.ctx.document.changed());

    // Typed but not returned: a redo would pass under the grid, whose return would then write the stale
    // cells back. It waits, saying why; store and grid stay as they are.
    f.setCell(1, 3, QStringLiteral("12"));
    // Ctrl+Y while a cell differs from the store must not act. One message names the return
    // command, and the redo step stays available.
    QTest::keyClick(f.window.sheetView(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.messages[0].contains(QStringLiteral("Return and Use changes")), qPrintable(f.dialogs.messages[0]));
    QCOMPARE(f.ctx.document.name(2), std::string("Panther"));
    QCOMPARE(f.cell(1, 3), QStringLiteral("12"));
    QVERIFY(redo->isEnabled());
    // Returned, the typed cell is the one change; the redo step gives way to it.
    f.trigger("returnUsingChangesAction");
    QCOMPARE(f.ctx.document.name(2), std::string("Panther"));
    QVERIFY(!redo->isEnabled());
  }

  void opensWithTheStoreInTheGrid() {
    Fixture f;
    fillThree(f.ctx.document);
    f.window.openSheet();

    QVERIFY(f.window.isVisible());
    QVERIFY(!f.mainWindow.isVisible());
    QCOMPARE(f.window.windowTitle().remove("[*]"), kCaption);
    // 67 columns in all, of which 64 to 66 are hidden and 63 is the last one shown.
    QCOMPARE(f.model()->rowCount(), 3);
    QCOMPARE(f.model()->columnCount(), 67);
    QCOMPARE(f.cell(1, 0), QStringLiteral("1"));
    QCOMPARE(f.cell(1, 1), QStringLiteral("Königstiger"));
    QCOMPARE(f.cell(1, 21), QStringLiteral("10"));
    QCOMPARE(f.cell(1, 22), QStringLiteral("-7"));
    // The icon name is padded with spaces to six characters, two letters or four alike.
    QCOMPARE(f.cell(1, 38), QStringLiteral("abcd  "));
    QCOMPARE(f.cell(2, 38), QStringLiteral("pz    "));
    QCOMPARE(f.model()->headerData(21, Qt::Horizontal).toString(), QStringLiteral("Prestige Cost"));
    // Vertical headers number units from 1, so row 0 is headed 1.
    QCOMPARE(f.model()->headerData(0, Qt::Vertical).toInt(), 1);
    for (int column = 64; column < 67; ++column) QVERIFY(f.window.sheetView()->isColumnHidden(column));
    QVERIFY(!f.window.sheetView()->isColumnHidden(63));
    QVERIFY(f.window.sheetView()->columnWidth(1) > 2 * f.window.sheetView()->columnWidth(2));
    QVERIFY(!f.frameShown());

    // Leaving without changes and opening again shows the store anew.
    f.setCell(1, 1, QStringLiteral("Scratch"));
    f.trigger("returnWithoutChangesAction");
    {
      zr4::DocumentEdit edit(f.ctx.document, "Rename");
      edit.setName(2, "Puma");
      edit.commit();
    }
    f.window.openSheet();
    QCOMPARE(f.cell(1, 1), QStringLiteral("Königstiger"));
    QCOMPARE(f.cell(2, 1), QStringLiteral("Puma"));
  }

  void copyAllPutsEveryUnitRowOnTheClipboard() {
    Fixture f;
    fillThree(f.ctx.document);
    f.window.openSheet();
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    f.trigger("copyAllAction");

    const QString text = QGuiApplication::clipboard()->text();
    // Rows are joined by CR alone and have no trailing separator: three units give exactly three
    // parts, and no LF appears anywhere.
    const QStringList lines = text.split('\r');
    QCOMPARE(lines.size(), 3);
    for (int row = 0; row < 3; ++row) {
      const QStringList cells = lines[row].split('\t');
      // Only the 64 shown columns are copied; the hidden ones are left out.
      QCOMPARE(cells.size(), 64);
      for (int column = 0; column < 64; ++column) QCOMPARE(cells[column], f.cell(row, column));
    }
    QVERIFY(!text.contains('\n'));
    // Copy All also selects the whole copied block, rows 0 to 2 and columns 0 to 63, without
    // marking the window modified.
    QCOMPARE(f.window.selectedBlock(), (CellBlock{0, 0, 2, 63}));
    QCOMPARE(f.window.windowTitle().remove("[*]"), kCaption);
  }

  void copySelectionTakesTheSelectedBlock() {
    Fixture f;
    fillThree(f.ctx.document);
    f.window.openSheet();
    f.select(1, 0, 2, 1);
    f.trigger("copySelectionAction");
    // Rows 1 to 2, columns 0 to 1: two cells per row, tab-joined, with rows joined by CR.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\tKönigstiger\r2\tPanther"));
  }

  void everyCodePageByteSurvivesCopyAndPaste() {
    Fixture f;
    fillThree(f.ctx.document);
    std::string bytes;
    // Every byte from 0x20 to 0xFF, so each printable code-page character goes out and back.
    for (int b = 0x20; b < 0x100; ++b) bytes += static_cast<char>(b);
    {
      zr4::DocumentEdit edit(f.ctx.document, "Rename");
      edit.setName(2, bytes);
      edit.commit();
    }
    f.window.openSheet();
    f.select(2, 1, 2, 1);
    f.trigger("copySelectionAction");
    // The clipboard receives the UTF-8 form of the code-page bytes.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(zr4::io::cp1252ToUtf8(bytes)));

    f.select(1, 1, 1, 1);
    f.trigger("pasteSelectionAction");
    // Pasting the copied text back must restore the raw bytes exactly in the grid.
    QCOMPARE(f.model()->grid().cell(1, 1), bytes);
  }

  void pastesCarriageReturnLineFeedTextBothWays() {
    Fixture f;
    fillThree(f.ctx.document);
    f.window.openSheet();
    QGuiApplication::clipboard()->setText(QStringLiteral("0\tA\tx\r\n1\tB\r\n2\tC\r\n"));
    // The text's rows are narrower than the grid and the selections below: each paste asks first.
    for (int i = 0; i < 3; ++i) f.dialogs.answer(zr4::ui::Dialogs::Answer::Yes);

    // Paste All splits rows at CR LF, so the trailing CR LF adds no fourth row and no cell keeps
    // an LF.
    f.trigger("pasteAllAction");
    QCOMPARE(f.cell(0, 0), QStringLiteral("0"));
    QCOMPARE(f.cell(1, 0), QStringLiteral("1"));
    QCOMPARE(f.cell(2, 0), QStringLiteral("2"));
    QCOMPARE(f.cell(2, 1), QStringLiteral("C"));
    QCOMPARE(f.cell(0, 2), QStringLiteral("x"));
    // Row 1 of the text has two cells, so column 2 of that row keeps its value.
    QCOMPARE(f.cell(1, 2), QStringLiteral("2"));  // beyond the text: kept
    QCOMPARE(f.model()->rowCount(), 3);

    f.select(0, 3, 2, 4);
    f.trigger("pasteSelectionAction");
    QCOMPARE(f.cell(0, 3), QStringLiteral("0"));
    // Paste into a selection splits at CR only, so each later row starts with the LF.
    QCOMPARE(f.cell(1, 3), QStringLiteral("\n1"));
    QCOMPARE(f.cell(2, 3), QStringLiteral("\n2"));
    QCOMPARE(f.cell(1, 4), QStringLiteral("B"));
    QCOMPARE(f.cell(0, 5), QStringLiteral("0"));  // the block ends at column 4

    // One selected cell takes one cell of the text.
    f.select(2, 10, 2, 10);
    f.trigger("pasteSelectionAction");
    // A single selected cell takes only the text's first cell; the neighbour at column 11 keeps
    // its own value.
    QCOMPARE(f.cell(2, 10), QStringLiteral("0"));
    QCOMPARE(f.cell(2, 11), QStringLiteral("0"));
    QVERIFY(f.dialogs.messages.isEmpty());
    // The widths expected are 64 for Paste All, 2 for the two-column block and 1 for the single
    // cell; each narrower text raises one question.
    QCOMPARE(f.dialogs.questions,
             (QStringList{QStringLiteral("The pasted text has 3 columns where 64 are expected. Paste anyway?"),
                          QStringLiteral("The pasted text has 3 columns where 2 are expected. Paste anyway?"),
                          QStringLiteral("The pasted text has 3 columns where 1 are expected. Paste anyway?")}));
  }

  void pasteGuardAsksAndYesPastesAsWithoutIt() {
    // A header row over rows of 64 columns, as a spreadsheet copies the export.
    QString header = QStringLiteral("Index\tName");
    QString rows;
    for (int c = 2; c < 64; ++c) header += QStringLiteral("\tf%1").arg(c);
    for (int r = 0; r < 2; ++r) {
      rows += QString::number(r) + QStringLiteral("\tUnit ") + QString::number(r);
      for (int c = 2; c < 64; ++c) rows += QStringLiteral("\t") + QString::number(c);
      rows += QStringLiteral("\r\n");
    }
    const QString text = header + QStringLiteral("\r\n") + rows;
    const QString headerQuestion = QStringLiteral(
        "The pasted text starts with a header row (\"Index\", \"Name\", ...), which would be pasted as a unit. "
        "Paste anyway?");

    for (const char* action : {"pasteAllAction", "pasteSelectionAction"}) {
      Fixture f;
      fillThree(f.ctx.document);
      f.window.openSheet();
      // The whole visible grid is selected, so both actions cover the same block and only the
      // header question can arise.
      f.select(0, 0, 2, 63);
      const zr4::SheetGrid before = f.model()->grid();
      QGuiApplication::clipboard()->setText(text);

      // Answering No must leave the grid exactly as it was.
      f.dialogs.answer(zr4::ui::Dialogs::Answer::No);
      f.trigger(action);
      QCOMPARE(f.dialogs.questions, QStringList{headerQuestion});
      QVERIFY(f.model()->grid() == before);

      // Yes pastes exactly what the paste without the question gives.
      zr4::SheetGrid expected = before;
      // The text is all ASCII, so its UTF-8 bytes equal its code-page bytes and the library calls
      // see what the window pastes.
      const std::string bytes = text.toStdString();
      if (std::string(action) == "pasteAllAction") {
        zr4::pasteAllText(expected, bytes);
      } else {
        zr4::readBlockText(expected, CellBlock{0, 0, 2, 63}, bytes);
      }
      f.dialogs.answer(zr4::ui::Dialogs::Answer::Yes);
      f.trigger(action);
      // Only the header question is asked again; 64-column rows raise no width question.
      QCOMPARE(f.dialogs.questions.size(), 2);
      QVERIFY(f.model()->grid() == expected);
      // After Yes the header lands in row 0 as if it were a unit.
      QCOMPARE(f.cell(0, 1), QStringLiteral("Name"));

      // Rows of the grid's own width ask nothing.
      QGuiApplication::clipboard()->setText(rows);
      f.trigger(action);
      QCOMPARE(f.dialogs.questions.size(), 2);
      // Without the header the first data row goes to row 0, so "Unit 1" lands in row 1.
      QCOMPARE(f.cell(1, 1), QStringLiteral("Unit 1"));
    }
  }

  void refusesTextTheCodePageCannotHold() {
    Fixture f;
    fillThree(f.ctx.document);
    f.window.openSheet();
    // Cyrillic letters have no Windows-1252 byte, so both paste actions must refuse the whole
    // text.
    QGuiApplication::clipboard()->setText(QStringLiteral("9\tЖук"));
    f.trigger("pasteAllAction");
    f.select(0, 0, 0, 1);
    f.trigger("pasteSelectionAction");
    QCOMPARE(f.cell(0, 1), QStringLiteral("Not Used"));
    QCOMPARE(f.dialogs.messages.size(), 2);
    const QString refusal = QStringLiteral(
        "The clipboard text contains characters that cannot be stored in the game's files (Windows-1252), the "
        "first in row %1, column \"%2\". Nothing was pasted.");
    // Rows are counted from 1 and columns are named by their sheet header.
    QCOMPARE(f.dialogs.messages[0], refusal.arg(1).arg(QString::fromLatin1(zr4::sheetHeader(1))));
    // The row and column count from the paste's top left cell, rows split at CR LF.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\tA\r\n2\tB\tC\tЖ\r\n"));
    // With the block starting at row 1, column 2, text row 1 column 3 maps to grid row 2, shown as
    // row 3, and column 5. Paste All starts at (0,0), giving row 2 and column 3.
    f.select(1, 2, 2, 6);
    f.trigger("pasteSelectionAction");
    QCOMPARE(f.dialogs.messages.last(), refusal.arg(3).arg(QString::fromLatin1(zr4::sheetHeader(5))));
    f.trigger("pasteAllAction");
    QCOMPARE(f.dialogs.messages.last(), refusal.arg(2).arg(QString::fromLatin1(zr4::sheetHeader(3))));
    QCOMPARE(f.cell(1, 1), QStringLiteral("Königstiger"));
    f.dialogs.messages.clear();

    // A typed cell the code page cannot hold is refused with one message, and the old value stays.
    f.setCell(1, 1, QStringLiteral("Жук"));
    QCOMPARE(f.cell(1, 1), QStringLiteral("Königstiger"));
    QCOMPARE(f.dialogs.messages.size(), 1);

    // An empty clipboard is no silent no-op.
    QGuiApplication::clipboard()->clear();
    f.trigger("pasteAllAction");
    f.select(0, 0, 0, 1);
    f.trigger("pasteSelectionAction");
    const QString empty = QStringLiteral("The clipboard holds no text. Nothing was pasted.");
    // The first message came from the refused cell; each empty paste then adds its own.
    QCOMPARE(f.dialogs.messages.mid(1), (QStringList{empty, empty}));
    QCOMPARE(f.cell(0, 1), QStringLiteral("Not Used"));
  }

  void aCellStillBeingTypedCountsForEveryCommand() {
    Fixture f;
    fillThree(f.ctx.document);
    f.window.openSheet();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTableView* view = f.window.sheetView();
    // Opens the real editor on a cell and puts the text into it without committing, as a user
    // still typing would.
    auto typeInto = [&](int row, int column, const QString& text) {
      const QModelIndex index = f.model()->index(row, column);
      view->setCurrentIndex(index);
      view->edit(index);
      QWidget* editor = view->indexWidget(index);
      QVERIFY(editor);
      auto* line = qobject_cast<QLineEdit*>(editor);
      QVERIFY(line);
      line->selectAll();
      line->insert(text);  // as typed; key clicks cannot carry Cyrillic
    };

    // Copy All takes the typed value.
    typeInto(2, 3, QStringLiteral("42"));
    f.trigger("copyAllAction");
    QVERIFY2(QGuiApplication::clipboard()
                 ->text()
                 .section(QLatin1Char('\r'), 2, 2)
                 .startsWith(QStringLiteral("2\tPanther\t2\t42\t")),
             qPrintable(QGuiApplication::clipboard()->text()));
    // Copy All commits the open editor and closes it before copying, so the clipboard carries 42
    // in column 3.
    QVERIFY(!view->indexWidget(f.model()->index(2, 3)));

    // A text the code page cannot hold stops the return; the editor stays open with it.
    typeInto(1, 1, QStringLiteral("Жук"));
    f.trigger("returnUsingChangesAction");
    // The return commits the editor first. A refused value stops it before anything is stored, and
    // the editor stays open with the text.
    QCOMPARE(f.dialogs.messages, QStringList{zr4::ui::codePageRefusal(QStringLiteral("Жук"))});
    QVERIFY(f.window.isVisible());
    QVERIFY(!f.ctx.document.changed());
    auto* open = qobject_cast<QLineEdit*>(view->indexWidget(f.model()->index(1, 1)));
    QVERIFY(open);
    QCOMPARE(open->text(), QStringLiteral("Жук"));

    // Corrected in the open editor, Return and Use changes stores it with the value typed before.
    open->selectAll();
    QTest::keyClicks(open, QStringLiteral("Tiger"));
    f.trigger("returnUsingChangesAction");
    QVERIFY(!f.window.isVisible());
    QCOMPARE(f.ctx.document.name(1), std::string("Tiger"));
    // Column 3 is the soft attack field; the 42 typed earlier is stored in the same return.
    QCOMPARE(int(f.ctx.document.record(2).soft_attack), 42);
  }

  void setsTheNumberOfUnitRows() {
    Fixture f;
    zr4::test::fillNumbered(f.ctx.document, 5000);
    f.window.openSheet();
    QCOMPARE(f.model()->rowCount(), 5000);

    // Opening the frame hides the grid and shows the current count.
    f.trigger("setUnitCountAction");
    QVERIFY(f.frameShown());
    QVERIFY(!f.window.sheetView()->isVisible());
    QCOMPARE(f.window.findChild<QLineEdit*>("unitCountEdit")->text(), QStringLiteral("5000"));

    struct Case {
      QString text;
      QString message;  // empty: none
      bool frameStays;
      int rows;
    };
    // Counts run from 0 to 4999. 5000 gets its own message, other numbers out of range or with
    // fractions get the general one, and a non-number gets none but keeps the frame.
    const QString whole = QStringLiteral("The number of units must be a whole number from 0 to 4999, please retype.");
    const QList<Case> cases = {
        {"5000", "This Editor only support 5000 units, please retype.", true, 5000},
        {"-3", whole, true, 5000},
        {"2.5", whole, true, 5000},
        {"many", "", true, 5000},
        {"4999", "", false, 4999},
        {"4", "", false, 4},
        {"6", "", false, 6},
    };
    for (const Case& c : cases) {
      f.dialogs.messages.clear();
      f.setUnitCount(c.text);
      QCOMPARE(f.dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
      QCOMPARE(f.frameShown(), c.frameStays);
      QCOMPARE(f.model()->rowCount(), c.rows);
      // A refused entry stays in the edit so it can be retyped.
      if (c.frameStays) QCOMPARE(f.window.findChild<QLineEdit*>("unitCountEdit")->text(), c.text);
    }
    // Rows dropped and added again come back empty; the kept rows keep their cells.
    QCOMPARE(f.cell(3, 1), QStringLiteral("Unit 3"));
    // Going from 5000 to 4 and then to 6 drops rows 4 and 5, which come back with empty cells,
    // while row 3 keeps its name.
    QCOMPARE(f.cell(5, 1), QString());
  }

  void returnUsingChangesWritesTheGridIntoTheDocument() {
    Fixture f;
    Document& doc = f.ctx.document;
    zr4::test::fillNumbered(doc, 5);
    // Built before the sheet opens, so it must follow the document change made by the return.
    zr4::ui::UnitListModel list(doc, f.ctx.resources);
    f.window.openSheet();
    QSignalSpy returned(&f.window, &SpreadsheetWindow::returnedToMain);

    f.setUnitCount(QStringLiteral("4"));
    // Leading and trailing spaces are trimmed on storing.
    f.setCell(1, 1, QStringLiteral("  Zebra "));
    f.setCell(2, 1, QStringLiteral("Ärger"));
    // A fraction in an integer field is stored truncated: 2.5 becomes 2.
    f.setCell(3, 3, QStringLiteral("2.5"));
    f.setCell(3, 38, QStringLiteral("ab"));
    f.trigger("returnUsingChangesAction");

    QCOMPARE(returned.size(), 1);
    // The signal's argument is true when the grid was stored.
    QCOMPARE(returned.at(0).at(0).toBool(), true);
    QVERIFY(!f.window.isVisible());
    QVERIFY(f.mainWindow.isVisible());
    QCOMPARE(doc.unitCount(), 4);
    QVERIFY(doc.changed());
    QCOMPARE(doc.name(1), std::string("Zebra"));
    // The accented letter is stored as its single code-page byte.
    QCOMPARE(doc.name(2), std::string("\xc4rger"));
    QCOMPARE(int(doc.record(3).soft_attack), 2);
    QCOMPARE(doc.record(3).iconNameRaw(), std::string("ab    "));
    QCOMPARE(doc.currentUnit(), 3);
    // The grid is emptied once the window returns.
    QCOMPARE(f.model()->rowCount(), 0);

    // The main list follows the document: four rows in unit order with the new names.
    QCOMPARE(list.rowCount(), 4);
    QStringList names;
    for (int row = 0; row < list.rowCount(); ++row) names << list.data(list.index(row, zr4::kListName)).toString();
    QCOMPARE(names, (QStringList{"Unit 0", "Zebra", "Ärger", "Unit 3"}));
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  void anOutOfRangeCellIsRefusedAndTheStoreKept() {
    Fixture f;
    Document& doc = f.ctx.document;
    zr4::test::fillNumbered(doc, 5);
    const Document before = doc;
    f.window.openSheet();
    QSignalSpy returned(&f.window, &SpreadsheetWindow::returnedToMain);

    f.setCell(0, 1, QStringLiteral("Renamed"));
    // Column 3 takes 0 to 255, so 300 blocks the return.
    f.setCell(3, 3, QStringLiteral("300"));
    f.trigger("returnUsingChangesAction");

    QCOMPARE(f.dialogs.messages,
             QStringList{"Row 4, column \"SA\": the value 300 lies outside the range 0 to 255. Nothing was stored; "
                         "please correct the cell."});
    QVERIFY(f.window.isVisible());
    QVERIFY(!f.mainWindow.isVisible());
    QCOMPARE(returned.size(), 0);
    // The offending cell becomes current. Nothing is stored, not even the valid rename in row 0,
    // and the document still equals the earlier copy.
    QCOMPARE(f.window.sheetView()->currentIndex(), f.model()->index(3, 3));
    QCOMPARE(doc.name(0), before.name(0));
    QCOMPARE(doc.record(3), before.record(3));
    QVERIFY(!doc.changed());

    // Mended, the same grid goes through.
    f.setCell(3, 3, QStringLiteral("255"));
    // With every cell in range, the whole grid, rename included, is stored in one return.
    f.trigger("returnUsingChangesAction");
    QCOMPARE(returned.size(), 1);
    QCOMPARE(doc.name(0), std::string("Renamed"));
  }

  void returnsWithoutStoringWhenAskedOrWhenTheGridIsEmpty() {
    Fixture f;
    Document& doc = f.ctx.document;
    zr4::test::fillNumbered(doc, 3);
    QSignalSpy returned(&f.window, &SpreadsheetWindow::returnedToMain);

    f.window.openSheet();
    f.setCell(1, 1, QStringLiteral("Changed"));
    f.trigger("returnWithoutChangesAction");
    f.window.openSheet();
    // A grid of zero units is not stored: the return reports false and the document keeps all 3
    // units.
    f.setUnitCount(QStringLiteral("0"));
    f.trigger("returnUsingChangesAction");

    QCOMPARE(returned.size(), 2);
    QCOMPARE(returned.at(0).at(0).toBool(), false);
    QCOMPARE(returned.at(1).at(0).toBool(), false);
    QCOMPARE(doc.unitCount(), 3);
    QCOMPARE(doc.name(1), std::string("Unit 1"));
    QVERIFY(!doc.changed());
    QVERIFY(f.mainWindow.isVisible());
    QVERIFY(!f.window.isVisible());
  }

  void refusesToCloseFromTheFrame() {
    Fixture f;
    fillThree(f.ctx.document);
    f.window.openSheet();
    // close() returns false because the window ignores the close request; only the return actions
    // leave it.
    QVERIFY(!f.window.close());
    QVERIFY(f.window.isVisible());
  }

  void menuEntriesCarryTheirShortcuts() {
    Fixture f;
    const QList<QPair<const char*, QString>> expected = {{"returnUsingChangesAction", "Ctrl+S"},
                                                         {"returnWithoutChangesAction", "Ctrl+U"},
                                                         {"copySelectionAction", "Ctrl+C"},
                                                         {"pasteSelectionAction", "Ctrl+V"},
                                                         {"copyAllAction", "F5"},
                                                         {"setUnitCountAction", "Ctrl+N"},
                                                         {"pasteAllAction", "F6"}};
    for (const auto& [name, keys] : expected) {
      auto* action = f.window.findChild<QAction*>(name);
      QVERIFY2(action, name);
      // QKeySequence built from the portable text, so the comparison does not depend on the
      // platform's key names.
      QCOMPARE(action->shortcut(), QKeySequence(keys));
    }
    // The shortcuts reach the window while the grid has the focus.
    fillThree(f.ctx.document);
    f.window.openSheet();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.window.sheetView()->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(f.window.sheetView(), Qt::Key_F5);
    // F5 on the focused grid copies all three rows, giving two CR separators.
    QCOMPARE(QGuiApplication::clipboard()->text().count('\r'), 2);
    f.select(1, 1, 1, 1);
    QTest::keyClick(f.window.sheetView(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Königstiger"));
  }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SpreadsheetTest)
#include "test_spreadsheet.moc"
