// Clipboard exchange with another program over a real X11 clipboard: xclip stands in for a spreadsheet
// program. Needs an X server (scripts/with_desktop.sh provides one); without DISPLAY the test fails.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>

#include "equipment_builder.h"
#include "scripted_dialogs.h"
#include "spreadsheet/sheet_table_model.h"
#include "spreadsheet/spreadsheet_window.h"

namespace {

struct XclipRun {
  bool finished = false;
  int exitCode = -1;
  QByteArray output;
};

// Runs xclip on the clipboard selection. Our own events are processed meanwhile, since xclip may be
// waiting for this program to hand over the selection; a run that does not end in time is killed.
XclipRun runXclip(const QStringList& arguments, const QByteArray* input = nullptr) {
  constexpr int kTimeoutMs = 5000;
  QProcess process;
  if (input) {
    // Given input, xclip goes on serving the selection in the background; it must not hold our pipes.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
  }
  process.start(QStringLiteral("xclip"), QStringList{"-selection", "clipboard"} + arguments);
  XclipRun run;
  if (!process.waitForStarted(kTimeoutMs)) return run;
  if (input) {
    process.write(*input);
    process.closeWriteChannel();
  }
  QElapsedTimer timer;
  timer.start();
  while (process.state() != QProcess::NotRunning && timer.elapsed() < kTimeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    process.waitForFinished(10);
  }
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(1000);
    return run;
  }
  run.finished = true;
  run.exitCode = process.exitCode();
  if (!input) run.output = process.readAllStandardOutput();
  return run;
}

struct Fixture {
  zr4::ui::AppContext ctx;
  QWidget mainWindow;
  zr4::ui::test::ScriptedDialogs dialogs;
  zr4::ui::SpreadsheetWindow window{ctx, &mainWindow};

  explicit Fixture(int units) {
    zr4::test::fillNumbered(ctx.document, units);
    zr4::DocumentEdit edit(ctx.document, "Rename");
    edit.setName(1, "Br\xf6tchen");
    edit.commit();
    mainWindow.show();
    window.openSheet();
  }
  QString cell(int row, int column) const {
    auto* model = window.sheetModel();
    return model->data(model->index(row, column)).toString();
  }
};

// X11 ignores a claim of the selection stamped earlier than the current owner's claim. A user's click or
// key press gives the program a fresh server time before it copies; here a property change on the
// program's own window (its title) does, since the server reports it with the current time.
void takeFreshServerTime(QWidget& window) {
  const QString title = window.windowTitle();
  window.setWindowTitle(title + QStringLiteral(" "));
  QTest::qWait(100);
  window.setWindowTitle(title);
  QTest::qWait(50);
}

// Puts text on the clipboard through xclip and waits until this program sees it there.
bool offerThroughXclip(const QByteArray& text) {
  XclipRun run = runXclip({"-in"}, &text);
  if (!run.finished || run.exitCode != 0) return false;
  QElapsedTimer timer;
  timer.start();
  while (QGuiApplication::clipboard()->text() != QString::fromUtf8(text) && timer.elapsed() < 5000) {
    QTest::qWait(20);
  }
  return QGuiApplication::clipboard()->text() == QString::fromUtf8(text);
}

}  // namespace

class ClipboardX11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
#ifdef _WIN32
    QSKIP("The X11 clipboard and xclip do not exist on Windows; the clipboard itself is tested in test_spreadsheet");
#endif
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(), "xclip is not installed");
  }

  void copyAllIsReadByAnotherProgram() {
    Fixture f(3);
    takeFreshServerTime(f.window);
    f.window.copyAll();
    XclipRun run = runXclip({"-out"});
    QVERIFY2(run.finished, "xclip -out did not finish");
    QCOMPARE(run.exitCode, 0);

    const QList<QByteArray> lines = run.output.split('\r');
    QCOMPARE(lines.size(), 3);
    for (int row = 0; row < 3; ++row) {
      const QList<QByteArray> cells = lines[row].split('\t');
      QCOMPARE(cells.size(), 64);
      QCOMPARE(QString::fromUtf8(cells[1]), f.cell(row, 1));
    }
    QCOMPARE(lines[1].split('\t')[1], QByteArray("Br\xc3\xb6tchen"));
  }

  void pastesWhatASpreadsheetProgramOffers() {
    struct Case {
      const char* what;
      QByteArray text;
    };
    const QList<Case> cases = {{"CR LF line ends",
                                "7\tAlpha\t1\r\n8\tBr\xc3\xbc"
                                "cke\t2\r\n9\tGamma\t3\r\n"},
                               {"LF line ends",
                                "7\tAlpha\t1\n8\tBr\xc3\xbc"
                                "cke\t2\n9\tGamma\t3\n"}};
    for (const Case& c : cases) {
      Fixture f(3);
      QVERIFY2(offerThroughXclip(c.text), c.what);
      // Three columns where the sheet has 64: the paste guard asks first; Yes takes the text as before.
      f.dialogs.answer(zr4::ui::Dialogs::Answer::Yes);
      f.window.pasteAll();
      QVERIFY2(f.dialogs.messages.isEmpty(), c.what);
      QCOMPARE(f.dialogs.questions.size(), 1);
      QVERIFY2(f.dialogs.questions[0].contains("3 columns where 64 are expected"), c.what);
      QCOMPARE(f.cell(0, 0), QStringLiteral("7"));
      QCOMPARE(f.cell(1, 0), QStringLiteral("8"));
      QCOMPARE(f.cell(1, 1), QStringLiteral("Brücke"));
      QCOMPARE(f.cell(2, 2), QStringLiteral("3"));
      QCOMPARE(f.cell(2, 3), QStringLiteral("2"));  // beyond the pasted table: kept
    }
  }

  void aCopiedTableComesBackUnchanged() {
    Fixture f(40);
    const zr4::SheetGrid original = f.window.sheetModel()->grid();
    takeFreshServerTime(f.window);
    f.window.copyAll();
    XclipRun run = runXclip({"-out"});
    QVERIFY(run.finished);
    f.window.sheetModel()->setGrid(zr4::SheetGrid(40));
    QVERIFY(offerThroughXclip(run.output));
    f.window.pasteAll();
    QVERIFY(f.window.sheetModel()->grid() == original);
    // Take the selection back so that no xclip stays behind serving it.
    takeFreshServerTime(f.window);
    f.window.copyAll();
    QCOMPARE(runXclip({"-out"}).output.size(), run.output.size());
  }
};

int main(int argc, char** argv) {
#ifndef _WIN32
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr,
                 "FAIL: DISPLAY is not set. This test needs an X server for the clipboard; run it under "
                 "scripts/with_desktop.sh.\n");
    return 1;
  }
  // ctest runs the UI tests offscreen; this one needs the real X11 clipboard.
  qputenv("QT_QPA_PLATFORM", "xcb");
#endif
  QApplication app(argc, argv);
  ClipboardX11Test test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_clipboard_x11.moc"
