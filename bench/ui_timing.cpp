// Times the real windows, offscreen, on the largest files the game allows (see bench_fixture.h) and
// prints one table: operation, median of several runs, budget, peak memory of the process so far.
// Usage: ui_timing [RUNS]   (bench/run.sh builds it in Release and runs it)
#include <sys/resource.h>
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "common/app_context.h"
#include "common/dialogs.h"
#include "compare/compare_model.h"
#include "compare/compare_window.h"
#include "editor/unit_editor_window.h"
#include "main/batch_change_dialog.h"
#include "main/check_units_window.h"
#include "main/main_window.h"
#include "main/unit_list_model.h"
#include "main/unit_list_view.h"
#include "model/document_edit.h"
#include "model/unit_check.h"
#include "model/unit_list.h"
#include "settings/game_resources.h"
#include "spreadsheet/sheet_table_model.h"
#include "spreadsheet/spreadsheet_window.h"

namespace zr4::bench {
namespace {

// Answers every question with No (go on without saving) and keeps what the windows said.
class QuietDialogs : public ui::Dialogs {
 public:
  void inform(const QString& text, const QString&) override { said.push_back(text); }
  Answer askYesNo(const QString& text, const QString&) override {
    said.push_back(text);
    return Answer::No;
  }
  Answer askYesNoCancel(const QString& text, const QString&) override {
    said.push_back(text);
    return Answer::No;
  }
  std::vector<QString> said;
};

// This process's CPU time: on a machine shared with other builds the wall time mostly measures waiting.
double cpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Lets the windows lay out and paint what the operation changed.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

struct Row {
  std::string operation;
  double medianMs = 0;
  double budgetMs = 0;  // 0: none
  double peakMb = 0;
  std::string note;
  double floorMs = 0;     // 0: no floor; else the bare Qt work the operation cannot beat
  double budgetRatio = 0; // with a floor: the budget as a multiple of it
  double cpuMs = 0;       // median CPU time of the process for the operation
};

// A table model with nothing behind it but ready strings: the least any list or grid of that size costs.
class FloorModel : public QAbstractTableModel {
 public:
  FloorModel(int rows, int columns) : rows_(rows), columns_(columns) {}
  void fill(int seed) {
    beginResetModel();
    cells_.clear();
    cells_.reserve(static_cast<size_t>(rows_) * static_cast<size_t>(columns_));
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < columns_; ++c) cells_.push_back(QString::number(r * 7 + c + seed));
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || cells_.empty()) return {};
    return cells_[static_cast<size_t>(index.row()) * static_cast<size_t>(columns_) + static_cast<size_t>(index.column())];
  }

 private:
  int rows_;
  int columns_;
  std::vector<QString> cells_;
};

// A table of given texts, row by row: the least a table of those rows costs.
class TextsModel : public QAbstractTableModel {
 public:
  TextsModel(std::vector<QString> cells, int columns) : cells_(std::move(cells)), columns_(columns) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(cells_.size()) / columns_;
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return cells_[static_cast<size_t>(index.row()) * static_cast<size_t>(columns_) + static_cast<size_t>(index.column())];
  }

 private:
  std::vector<QString> cells_;
  int columns_;
};

std::vector<Row> gRows;
int gRuns = 7;

std::vector<QString>* gSaid = nullptr;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "ui_timing: %s\n", what.c_str());
  if (gSaid) {
    for (const QString& s : *gSaid) std::fprintf(stderr, "  message: %s\n", s.left(200).toLocal8Bit().constData());
  }
  std::exit(1);
}

// Runs `prepare` (untimed) and `operation` (timed, events settled) gRuns times; `check` must hold after
// each run.
void measure(const std::string& name, double budgetMs, const std::function<void()>& prepare,
             const std::function<void()>& operation, const std::function<bool()>& check, std::string note = {}) {
  std::vector<double> times;
  std::vector<double> cpuTimes;
  for (int run = 0; run < gRuns; ++run) {
    prepare();
    settle();
    QElapsedTimer timer;
    const double cpuStart = cpuMilliseconds();
    timer.start();
    operation();
    settle();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    cpuTimes.push_back(cpuMilliseconds() - cpuStart);
    if (!check()) fail(name + ": the operation did not do its work");
  }
  std::sort(times.begin(), times.end());
  std::sort(cpuTimes.begin(), cpuTimes.end());
  gRows.push_back({name, times[times.size() / 2], budgetMs, peakMegabytes(), std::move(note)});
  gRows.back().cpuMs = cpuTimes[cpuTimes.size() / 2];
}

void printTable() {
  std::printf("| %-38s | %9s | %6s | %8s | %6s | %9s | %7s | %-6s |\n", "operation", "median ms", "CPU ms",
              "floor ms", "ratio", "budget", "peak MB", "");
  std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(40, '-').c_str(), std::string(11, '-').c_str(),
              std::string(8, '-').c_str(),
              std::string(10, '-').c_str(), std::string(8, '-').c_str(), std::string(11, '-').c_str(),
              std::string(9, '-').c_str(), std::string(8, '-').c_str());
  for (const Row& r : gRows) {
    std::string floor = "-", ratio = "-", budget = "-", verdict;
    if (r.floorMs > 0) {
      char text[32];
      std::snprintf(text, sizeof text, "%.1f", r.floorMs);
      floor = text;
      std::snprintf(text, sizeof text, "%.2fx", r.medianMs / r.floorMs);
      ratio = text;
    }
    if (r.floorMs > 0 && r.budgetRatio > 0) {
      char text[32];
      std::snprintf(text, sizeof text, "<= %.1fx", r.budgetRatio);
      budget = text;
      verdict = r.medianMs <= r.budgetRatio * r.floorMs ? "ok" : "MISSED";
    } else if (r.budgetMs > 0) {
      budget = std::to_string(static_cast<int>(r.budgetMs));
      verdict = r.medianMs <= r.budgetMs ? "ok" : "MISSED";
    }
    std::printf("| %-38s | %9.1f | %6.1f | %8s | %6s | %9s | %7.1f | %-6s |\n", (r.operation + r.note).c_str(),
                r.medianMs, r.cpuMs, floor.c_str(), ratio.c_str(), budget.c_str(), r.peakMb, verdict.c_str());
  }
  const double peak = peakMegabytes();
  std::printf("| %-38s | %9s | %6s | %8s | %6s | %9s | %7.1f | %-6s |\n", "peak memory, everything open", "-", "-",
              "-", "-", "150 MB", peak, peak <= 150 ? "ok" : "MISSED");
}

// Times `operation` the way measure() does and returns the median, without a row of its own.
double medianOf(const std::function<void()>& prepare, const std::function<void()>& operation) {
  std::vector<double> times;
  for (int run = 0; run < gRuns; ++run) {
    prepare();
    settle();
    QElapsedTimer timer;
    timer.start();
    operation();
    settle();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Gives a bare floor view the geometry of the window's own view: column widths, hidden columns, row height,
// header heights and visibility. The floor then paints as many cells as the window does; with Qt's
// default section sizes it would paint about half as many (the windows' columns and rows are narrower),
// and painting cells is most of the cost of either.
void copyGeometry(QTableView& floor, const QTableView& like) {
  for (int column = 0; column < like.model()->columnCount(); ++column) {
    if (like.isColumnHidden(column)) {
      floor.setColumnHidden(column, true);
    } else {
      floor.setColumnWidth(column, like.columnWidth(column));
    }
  }
  floor.horizontalHeader()->setStretchLastSection(like.horizontalHeader()->stretchLastSection());
  floor.horizontalHeader()->setFixedHeight(like.horizontalHeader()->height());
  floor.verticalHeader()->setDefaultSectionSize(like.verticalHeader()->defaultSectionSize());
  floor.verticalHeader()->setVisible(like.verticalHeader()->isVisible());
}

// The floor of filling the main list: a bare view with the list's size and geometry, its model reset to
// 5000 x 6 ready strings.
double listResetFloor(const QTableView& like) {
  FloorModel model(kUnits, like.model()->columnCount());
  QTableView view;
  view.setModel(&model);
  copyGeometry(view, like);
  view.resize(like.size());
  view.show();
  int seed = 0;
  return medianOf([&] {}, [&] { model.fill(++seed); });
}

// The floor of opening the spreadsheet: a new window of the spreadsheet's size with a bare 5000 x 67 table
// of ready strings in the spreadsheet's geometry, shown.
double tableOpenFloor(const QTableView& like, QSize size) {
  FloorModel model(kUnits, 67);
  model.fill(0);
  std::unique_ptr<QTableView> view;
  return medianOf([&] { view.reset(); },
                  [&] {
                    view = std::make_unique<QTableView>();
                    view->setModel(&model);
                    copyGeometry(*view, like);
                    view->resize(size);
                    view->show();
                  });
}

template <class T>
T* visibleTopLevel(const char* objectName) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(objectName) && w->isVisible()) return qobject_cast<T*>(w);
  }
  return nullptr;
}

int run(const std::string& programFolder) {
  QuietDialogs dialogs;
  ui::setDialogs(&dialogs);
  gSaid = &dialogs.said;

  // Start-up to a ready main window: the whole resource sequence and the first paint.
  std::unique_ptr<ui::AppContext> context;
  std::unique_ptr<ui::MainWindow> main;
  measure(
      "start-up to ready main window", 150,
      [&] {
        main.reset();
        context.reset();
      },
      [&] {
        context = std::make_unique<ui::AppContext>();
        context->resources.programFolder = programFolder;
        for (const std::string& m : loadStartupResources(context->resources)) dialogs.said.push_back(QString::fromStdString(m));
        main = std::make_unique<ui::MainWindow>(*context);
        main->show();
      },
      [&] { return main->isVisible() && context->resources.archive.entries.size() == static_cast<size_t>(kMembers); });

  auto* loadDefault = main->findChild<QPushButton*>("loadDefaultButton");
  if (!loadDefault) fail("no loadDefaultButton");
  ui::UnitListView* list = main->unitList();
  measure(
      "Load Default, 5000 units to filled list", 50, [] {}, [&] { loadDefault->click(); },
      [&] { return main->unitListModel()->rowCount() == kUnits && list->isEnabled(); });
  gRows.back().floorMs = listResetFloor(*list);
  gRows.back().budgetRatio = 2.0;

  auto sortBy = [&](int column) {
    list->setCurrentIndex(main->unitListModel()->index(0, column));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), list->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list->viewport(), &event);
  };
  measure(
      "sort 5000 rows by name", 20, [&] { sortBy(kListNumber); }, [&] { sortBy(kListName); },
      [&] { return !context->document.inUnitOrder(); });
  measure(
      "sort 5000 rows by class", 20, [&] { sortBy(kListNumber); }, [&] { sortBy(kListClassName); },
      [&] { return !context->document.inUnitOrder(); });
  sortBy(kListNumber);
  settle();

  // The filter box: a three-term query typed at once, the list refreshed to the matching rows.
  auto* filter = main->findChild<QLineEdit*>("unitFilterEdit");
  if (!filter) fail("no unitFilterEdit");
  measure(
      "filter 5000 units, three terms", 25, [&] { filter->clear(); },
      [&] { filter->setText("mk class=TK year_avail>=40"); },
      [&] { return main->unitListModel()->rowCount() > 0 && main->unitListModel()->rowCount() < kUnits; });
  filter->clear();
  settle();

  // Change units on all 5000: OK in the dialog applies the change and the list is refreshed. The dialog's
  // preview is made while the value is typed, before the timed OK.
  int ammo = 10;
  measure(
      "Change units: 5000 units, list refreshed", 50,
      [&] {
        main->findChild<QAction*>("changeUnitsAction")->trigger();
        auto* dialog = main->findChild<ui::BatchChangeDialog*>("batchChangeDialog");
        if (!dialog) fail("no batch change dialog");
        dialog->findChild<QRadioButton*>("allUnitsScope")->setChecked(true);
        auto* field = dialog->findChild<QComboBox*>("batchFieldCombo");
        field->setCurrentIndex(field->findText("Ammo"));
        dialog->findChild<QLineEdit*>("batchValueEdit")->setText(QString::number(++ammo));
      },
      [&] { main->findChild<ui::BatchChangeDialog*>("batchChangeDialog")->findChild<QPushButton*>("batchOkButton")->click(); },
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return context->document.record(kUnits - 1).ammo == ammo && !main->findChild<ui::BatchChangeDialog*>();
      });

  measure(
      "open the unit editor", 0,
      [&] {
        if (auto* editor = visibleTopLevel<ui::UnitEditorWindow>("unitEditorWindow")) {
          editor->findChild<QPushButton*>("exitEditScreenButton")->click();
        }
      },
      [&] { main->openEditorAtRow(10); }, [&] { return visibleTopLevel<ui::UnitEditorWindow>("unitEditorWindow") != nullptr; });
  visibleTopLevel<ui::UnitEditorWindow>("unitEditorWindow")->findChild<QPushButton*>("exitEditScreenButton")->click();
  settle();

  // The main window opens the spreadsheet; while it does not yet, the window is driven directly.
  std::unique_ptr<ui::SpreadsheetWindow> ownSheet;
  std::string sheetNote;
  auto openSheet = [&] {
    main->openSpreadsheet();
    if (visibleTopLevel<ui::SpreadsheetWindow>("spreadsheetWindow")) return;
    if (!ownSheet) ownSheet = std::make_unique<ui::SpreadsheetWindow>(*context, main.get());
    ownSheet->openSheet();
    sheetNote = " (*)";
  };
  auto sheet = [&] { return visibleTopLevel<ui::SpreadsheetWindow>("spreadsheetWindow"); };
  measure(
      "open the spreadsheet, 5000 units", 150,
      [&] {
        if (sheet()) sheet()->returnWithoutChanges();
      },
      openSheet, [&] { return sheet() && sheet()->sheetModel()->rowCount() == kUnits; });
  gRows.back().floorMs = tableOpenFloor(*sheet()->sheetView(), sheet()->size());
  gRows.back().budgetRatio = 1.5;

  measure(
      "Copy All", 30, [] {}, [&] { sheet()->findChild<QAction*>("copyAllAction")->trigger(); },
      [&] { return QGuiApplication::clipboard()->text().size() > kUnits * 64; }, sheetNote);

  measure(
      "Paste All + Return and Use changes", 150,
      [&] {
        if (!sheet()) openSheet();
      },
      [&] {
        sheet()->pasteAll();
        sheet()->returnUsingChanges();
      },
      [&] { return !sheet() && main->isVisible() && context->document.unitCount() == kUnits; }, sheetNote);

  QDir::setCurrent(QString::fromStdString(scratchFolder("report")));
  auto* showStats = main->findChild<QPushButton*>("showStatsButton");
  if (!showStats) fail("no showStatsButton");
  measure(
      "Show Stats", 50, [] {}, [&] { showStats->click(); },
      [&] { return visibleTopLevel<QWidget>("checklistWindow") != nullptr; });

  // The compare window over the loaded file and a mod that differs in every unit (fuel and name).
  loadDefault->click();
  settle();
  std::unique_ptr<Document> other;
  std::unique_ptr<ui::CompareWindow> compare;
  measure(
      "open the compare window, 5000 units differ", 100,
      [&] {
        compare.reset();
        other = std::make_unique<Document>(largeMods().ours);
      },
      [&] {
        compare = std::make_unique<ui::CompareWindow>(context->document, std::move(other), QStringLiteral("mod"));
        compare->show();
      },
      [&] { return compare->isVisible() && compare->model()->rowCount() == 2 * kUnits; });
  compare.reset();

  // Check units over 10,000 findings (two in each unit: a record Index that is not the unit number and no
  // country), against a bare table of the same rows of ready texts in the window's geometry, made and shown.
  {
    DocumentEdit edit(context->document, "bench: findings");
    for (int unit = 1; unit < kUnits; ++unit) {
      edit.record(unit).Index = static_cast<int16_t>(unit + 1);
      edit.record(unit).country = {0, 0, 0, 0};
    }
    edit.commit();
  }
  auto* checkAction = main->findChild<QAction*>("checkUnitsAction");
  if (!checkAction) fail("no checkUnitsAction");
  auto checkWindow = [] { return visibleTopLevel<ui::CheckUnitsWindow>("checkUnitsWindow"); };
  const CheckReport findings =
      checkUnits(context->document, {&context->resources.archive, &context->resources.sounds});
  measure(
      "Check units, " + std::to_string(findings.findings.size()) + " findings", 0,
      [&] {
        if (checkWindow()) checkWindow()->close();
      },
      [&] { checkAction->trigger(); },
      [&] {
        return checkWindow() &&
               checkWindow()->findingsView()->model()->rowCount() == static_cast<int>(findings.findings.size());
      });
  {
    std::vector<QString> cells;
    for (const CheckFinding& f : findings.findings) {
      cells.push_back(QString::number(f.unit));
      cells.push_back(QString::fromLatin1(f.rule.data(), static_cast<qsizetype>(f.rule.size())));
      cells.push_back(QString::fromLatin1(severityName(f.severity).data()));
      cells.push_back(QString::fromLatin1(f.message.data(), static_cast<qsizetype>(f.message.size())));
    }
    TextsModel texts(std::move(cells), 4);
    const QTableView& like = *checkWindow()->findingsView();
    const QSize size = checkWindow()->size();
    std::unique_ptr<QTableView> view;
    gRows.back().floorMs = medianOf([&] { view.reset(); },
                                    [&] {
                                      view = std::make_unique<QTableView>();
                                      view->setModel(&texts);
                                      copyGeometry(*view, like);
                                      view->resize(size);
                                      view->show();
                                    });
    gRows.back().budgetRatio = 2.0;
  }
  checkWindow()->close();
  undo(context->document);
  settle();

  // Everything open at once for the peak memory figure.
  main->openEditorAtRow(10);
  settle();
  if (auto* editor = visibleTopLevel<ui::UnitEditorWindow>("unitEditorWindow")) {
    editor->findChild<QPushButton*>("exitEditScreenButton")->click();
  }
  openSheet();
  settle();

  printTable();
  if (!sheetNote.empty()) std::printf("(*) spreadsheet opened directly: the main window does not open it yet\n");
  std::fprintf(stderr, "messages shown: %zu\n", dialogs.said.size());
  for (const QString& s : dialogs.said) std::fprintf(stderr, "  %s\n", s.left(120).toLocal8Bit().constData());
  ui::setDialogs(nullptr);
  return 0;
}

}  // namespace
}  // namespace zr4::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc > 1) zr4::bench::gRuns = std::max(1, std::atoi(argv[1]));
  const std::string programFolder = zr4::bench::largeDemo().programFolder;
  return zr4::bench::run(programFolder);
}
