/*
 * Runs the editor's main window: the command panel, the filterable unit list, the menus, and the
 * file, unit and report commands behind them. Each command works on the shared Document and then
 * calls record or updateActions, which pass state_ and the document to mainCommandStates and
 * enable each button, menu action and the list from the result. The document observer does the
 * same after changes made in other windows. showUnitCount and showIconCount refresh the count
 * boxes only when a number changes, and then recompute the status title and background colour. The
 * load and save pickers disable this window until they report back; the editor, spreadsheet,
 * checklist and check windows are created on first use and kept.
 */
#include "main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/busy_cursor.h"
#include "common/code_page_text.h"
#include "common/dialogs.h"
#include "common/edit_menu.h"
#include "common/settings_location.h"
#include "compare/compare_commands.h"
#include "editor/unit_editor_window.h"
#include "main/batch_change_dialog.h"
#include "io/paths.h"
#include "main/about_window.h"
#include "main/busy_notice.h"
#include "main/check_units_window.h"
#include "main/checklist_window.h"
#include "main/folder_drop_filter.h"
#include "main/help_window.h"
#include "main/load_work_window.h"
#include "main/recent_folders_button.h"
#include "main/save_equipment_window.h"
#include "main/unit_list_model.h"
#include "main/unit_list_view.h"
#include "model/csv_export.h"
#include "model/csv_import.h"
#include "model/equipment_file.h"
#include "model/main_commands.h"
#include "model/unit_list.h"
#include "model/unit_operations.h"
#include "settings/settings_location.h"
#include "settings/settings_window.h"
#include "sheet/block_text.h"
#include "spreadsheet/spreadsheet_window.h"

namespace zr4::ui {

namespace {

QGroupBox* makeFrame(const QString& caption, QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  return frame;
}

// A count box the user can neither focus nor type in. Only showUnitCount and showIconCount set its
// text, right-aligned after a leading space.
QLineEdit* makeCountBox(const char* objectName, const QString& toolTip, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(objectName);
  box->setToolTip(toolTip);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight);
  // Grey marks information boxes.
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, QColor(192, 192, 192));
  palette.setColor(QPalette::Text, Qt::black);
  box->setPalette(palette);
  return box;
}

}  // namespace

// document_ refers to context.document itself. Changes made to that document from any other window
// reach this one through documentChanged.
MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), document_(context.document) {
  setObjectName("mainWindow");
  // "[*]": the platform's mark for unsaved work, shown while the document's changed flag is set.
  setWindowTitle(QString(kWindowCaption) + QStringLiteral("[*]"));
  // The widgets must exist first: the menus' callbacks use list_, and updateActions touches every
  // button and recentFolders_, all of which buildWindow creates.
  buildWindow();
  buildMenus();
  buildImportCheckMenu();

  // Start-up: nothing is loaded; the folder check decides which load commands may run.
  document_.setDefaultOrigin(false);
  // startupState derives the first command states from the resources' folder check, before any
  // file is loaded. The recent-folder count is added because it is part of the state the command
  // rules read.
  state_ = startupState(context_.resources.folderCheck);
  state_.recentFolderCount = recentFolders_->folderCount();
  updateActions();
  applyStatusColour();
  resize(1280, 800);
  // The observer is registered last, once every widget exists, so a document notification always
  // finds something to update.
  document_.addObserver(this);
}

void MainWindow::documentChanged(const Document&, const DocumentChange& change) {
  // The commands update the counts themselves; an undo or redo from any window does it here.
  if (change.cause == DocumentChange::Cause::Undo || change.cause == DocumentChange::Cause::Redo) showUnitCount();
  // setWindowModified shows or hides the "[*]" mark of the title, following the document's changed
  // flag after every change, undo or redo.
  setWindowModified(document_.changed());
  updateActions();
}

// The observer is removed first, so the deletions below cannot call back into a window that is
// being destroyed. The checklist is created without a parent and is deleted only here. The
// settings window and the picker are tested first, because those pointers may already be null once
// their windows have gone.
MainWindow::~MainWindow() {
  document_.removeObserver(this);
  delete checklist_;
  delete editor_;
  delete spreadsheet_;
  if (settingsWindow_) delete settingsWindow_.data();
  if (picker_) delete picker_.data();
}

// No parent is given here: each button gets one when a layout puts it into its frame. The minimum
// height of 30 gives the panel's buttons a common size.
QPushButton* MainWindow::makeButton(const char* objectName, const QString& caption, const QString& toolTip) {
  auto* button = new QPushButton(caption);
  button->setObjectName(objectName);
  if (!toolTip.isEmpty()) button->setToolTip(toolTip);
  button->setMinimumHeight(30);
  return button;
}

// Builds the fixed-width command panel on the left and the filter row above the unit list on the
// right, then connects each button to its command. The central widget fills its own background
// because applyStatusColour paints the status colour into its Window palette role.
void MainWindow::buildWindow() {
  auto* central = new QWidget(this);
  central->setObjectName("mainPanel");
  central->setAutoFillBackground(true);
  setCentralWidget(central);

  newButton_ = makeButton("newButton", "New", "Click to make a New (empty) E-file.(Equip97.eqp + Equip97.txt)");
  loadFromButton_ = makeButton("loadFromButton", "Load From", "Click to load the E-file copy you're working on.");
  saveButton_ = makeButton("saveButton", "Save", "Save your Work-efile in the same folders as you loaded them from.");
  saveInButton_ = makeButton("saveInButton", "Save In...",
                             "Click to save your edited E-files. The files will be saved in a Folder of you choice.");
  loadDefaultButton_ = makeButton("loadDefaultButton", "Load Default",
                                  "Click to load your \"Default E-file\". It will be loaded from the default Folders.");
  saveDefaultButton_ = makeButton("saveDefaultButton", "Save Default", "Save E-file in the Default Folders.");
  addUnitButton_ = makeButton("addUnitButton", "Add Unit",
                              "Click on a unit in the list to the right, then click this button to ADD a new unit "
                              "in this place. The rest of the units will be moved down and renumbered.");
  deleteUnitButton_ =
      makeButton("deleteUnitButton", "Delete unit",
                 "Click on a unit in the list to the right, then click this button to delete the unit.");
  refreshButton_ = makeButton("refreshButton", "Refresh",
                              "Click this button to Refresh the '# of used icons'. (manually - sorry - but it takes "
                              "too long time to do it every time you add or delete a Unit :o) )");
  showStatsButton_ = makeButton("showStatsButton", "Show Stats",
                                "Click here to get a report on which icon-names your equip97 is using, and how many "
                                "times each icon is used.");
  generateButton_ = makeButton("generateButton", "Generate", QString());
  addSuffixButton_ =
      makeButton("addSuffixButton", "Add", "Click this button to add the A/PBEM suffix to the unitnames.");
  removeSuffixButton_ =
      makeButton("removeSuffixButton", "Remove", "Click this button to remove the A/PBEM suffix from the unitnames.");
  exitButton_ = makeButton("exitButton", "Exit Editor", "Click to exit this program.");
  unitCountBox_ = makeCountBox("unitCountBox", "This is the number of units you have in your E-file.", central);
  iconCountBox_ = makeCountBox("iconCountBox", "Displays the number of icons used by your equipment-file.", central);

  auto* workFrame = makeFrame("Work E-files", central);
  workFrame->setObjectName("workFilesFrame");
  auto* workLayout = new QGridLayout(workFrame);
  workLayout->addWidget(loadFromButton_, 0, 0);
  workLayout->addWidget(saveButton_, 0, 1);
  workLayout->addWidget(saveInButton_, 1, 0);
  workLayout->addWidget(newButton_, 1, 1);
  // Adds the Recent folders button as a third row of the Work E-files grid, spanning both columns,
  // and makes the window a drop target.
  buildFolderOpening(workLayout);

  auto* defaultFrame = makeFrame("Default E-file", central);
  defaultFrame->setObjectName("defaultFileFrame");
  auto* defaultLayout = new QHBoxLayout(defaultFrame);
  defaultLayout->addWidget(loadDefaultButton_);
  defaultLayout->addWidget(saveDefaultButton_);

  auto* unitFrame = makeFrame(QString(), central);
  unitFrame->setObjectName("unitCommandsFrame");
  auto* unitLayout = new QHBoxLayout(unitFrame);
  unitLayout->addWidget(addUnitButton_);
  unitLayout->addWidget(deleteUnitButton_);

  auto* unitCountFrame = makeFrame("# of Units", central);
  unitCountFrame->setObjectName("unitCountFrame");
  auto* unitCountLayout = new QHBoxLayout(unitCountFrame);
  unitCountLayout->addWidget(unitCountBox_);

  auto* iconFrame = makeFrame("# of icons used", central);
  iconFrame->setObjectName("iconCountFrame");
  auto* iconLayout = new QHBoxLayout(iconFrame);
  iconLayout->addWidget(iconCountBox_, 1);
  iconLayout->addWidget(refreshButton_);

  auto* countRow = new QHBoxLayout;
  countRow->addWidget(unitCountFrame, 2);
  countRow->addWidget(iconFrame, 3);

  auto* statsFrame = makeFrame("Stats and check", central);
  statsFrame->setObjectName("statsFrame");
  statsFrame->setToolTip("This is the reports that's currently implemented.");
  auto* statsLayout = new QHBoxLayout(statsFrame);
  statsLayout->addWidget(showStatsButton_);

  auto* csvFrame = makeFrame("Comma Separated", central);
  csvFrame->setObjectName("csvFrame");
  auto* csvLayout = new QHBoxLayout(csvFrame);
  csvLayout->addWidget(generateButton_);

  auto* reportRow = new QHBoxLayout;
  reportRow->addWidget(statsFrame);
  reportRow->addWidget(csvFrame);

  auto* suffixFrame = makeFrame("[A/PBEM] suffix", central);
  suffixFrame->setObjectName("suffixFrame");
  suffixFrame->setToolTip("Special abilities: A=Airmobile, P=Paratrooper, B=Bridging, E=Engineer, M=Mountain.");
  auto* suffixLayout = new QHBoxLayout(suffixFrame);
  suffixLayout->addWidget(addSuffixButton_);
  suffixLayout->addWidget(removeSuffixButton_);

  auto* exitFrame = makeFrame("Exit", central);
  exitFrame->setObjectName("exitFrame");
  auto* exitLayout = new QHBoxLayout(exitFrame);
  exitLayout->addWidget(exitButton_);

  auto* side = new QVBoxLayout;
  side->setSpacing(8);
  side->addWidget(workFrame);
  side->addWidget(defaultFrame);
  side->addWidget(unitFrame);
  side->addLayout(countRow);
  side->addLayout(reportRow);
  side->addWidget(suffixFrame);
  side->addStretch(1);
  side->addWidget(exitFrame);

  auto* sidePanel = new QWidget(central);
  sidePanel->setObjectName("commandPanel");
  sidePanel->setLayout(side);
  side->setContentsMargins(0, 0, 0, 0);
  // The panel keeps 300 pixels; the list column takes the rest of the width through its stretch
  // factor of 1.
  sidePanel->setFixedWidth(300);

  // model_ reads the units from document_ and the resources. Once the filter hides units, model
  // rows and document list rows differ, which is why the code below converts with listRow,
  // modelRow, rowOfUnit and unitAtRow.
  model_ = new UnitListModel(document_, context_.resources, this);
  list_ = new UnitListView(central);
  list_->setObjectName("unitList");
  list_->setToolTip(
      "Doubleclick to edit Unit, OR Left-click a Column and then Right-click to sort using the Column you "
      "Left-clicked.");
  list_->setModel(model_);
  list_->applyColumnWidths();
  // The status colour is the window's background; the list keeps its own colours.
  QPalette listPalette = QApplication::palette(list_);
  listPalette.setColor(QPalette::Window, listPalette.color(QPalette::Window));
  list_->setPalette(listPalette);

  filterEdit_ = new QLineEdit(central);
  filterEdit_->setObjectName("unitFilterEdit");
  filterEdit_->setAccessibleName(tr("Filter units"));
  filterEdit_->setPlaceholderText(tr("Filter (Ctrl+F): words of the name, class=TK, country=..., hard_attack>=10, icon=..."));
  filterEdit_->setToolTip(
      tr("Only units that match every term are shown. A word matches the unit name; FIELD OP VALUE compares a "
         "field (= != < <= > >=) by its export name or unit, name, class, country, icon. Esc clears the filter."));
  filterEdit_->setClearButtonEnabled(true);
  // Esc is bound as a widget shortcut of the filter box alone, so it clears the filter only while
  // that box has focus.
  auto* clearFilter = new QAction(filterEdit_);
  clearFilter->setShortcut(Qt::Key_Escape);
  clearFilter->setShortcutContext(Qt::WidgetShortcut);
  filterEdit_->addAction(clearFilter);
  connect(clearFilter, &QAction::triggered, filterEdit_, &QLineEdit::clear);
  filterCountLabel_ = new QLabel(central);
  filterCountLabel_->setObjectName("filterCountLabel");
  filterCountLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Wide enough for the longest count, so that the filter box keeps its width as the count changes.
  filterCountLabel_->setMinimumWidth(filterCountLabel_->fontMetrics().horizontalAdvance("5000 of 5000 units shown") + 8);
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(filterEdit_, 1);
  filterRow->addWidget(filterCountLabel_);
  auto* listColumn = new QVBoxLayout;
  listColumn->addLayout(filterRow);
  listColumn->addWidget(list_, 1);

  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(10);
  layout->addWidget(sidePanel);
  layout->addLayout(listColumn, 1);
  connect(filterEdit_, &QLineEdit::textChanged, this, &MainWindow::filterTextChanged);
  // The count label follows the model: whenever the model is reset or rows are inserted or
  // removed, "N of M units shown" is rewritten.
  connect(model_, &QAbstractItemModel::modelReset, this, &MainWindow::showFilterCount);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &MainWindow::showFilterCount);
  connect(model_, &QAbstractItemModel::rowsInserted, this, &MainWindow::showFilterCount);
  // Fills the label once, for the empty start-up document.
  showFilterCount();

  connect(newButton_, &QPushButton::clicked, this, &MainWindow::newFile);
  connect(loadDefaultButton_, &QPushButton::clicked, this, &MainWindow::loadDefault);
  connect(saveDefaultButton_, &QPushButton::clicked, this, &MainWindow::saveDefault);
  connect(loadFromButton_, &QPushButton::clicked, this, &MainWindow::loadFrom);
  connect(saveButton_, &QPushButton::clicked, this, &MainWindow::save);
  connect(saveInButton_, &QPushButton::clicked, this, &MainWindow::saveIn);
  connect(exitButton_, &QPushButton::clicked, this, &MainWindow::exitEditor);
  connect(addUnitButton_, &QPushButton::clicked, this, &MainWindow::addUnit);
  connect(deleteUnitButton_, &QPushButton::clicked, this, &MainWindow::deleteUnit);
  connect(refreshButton_, &QPushButton::clicked, this, &MainWindow::refreshIcons);
  connect(showStatsButton_, &QPushButton::clicked, this, &MainWindow::showStats);
  connect(generateButton_, &QPushButton::clicked, this, &MainWindow::generateCsv);
  connect(addSuffixButton_, &QPushButton::clicked, this, &MainWindow::addSuffixes);
  connect(removeSuffixButton_, &QPushButton::clicked, this, &MainWindow::removeSuffixes);
  connect(list_, &UnitListView::sortRequested, this, &MainWindow::sortBySelectedColumn);
  // editRequested passes a model row; openEditorAtRow converts it into a document list row before
  // opening the editor.
  connect(list_, &UnitListView::editRequested, this, &MainWindow::openEditorAtRow);
}

void MainWindow::buildMenus() {
  // addEditMenu supplies the shared undo and redo entries; Copy and the unit queries follow after
  // a separator.
  QMenu* editMenu = addEditMenu(menuBar(), document_, this);
  editMenu->addSeparator();
  copyAction_ = editMenu->addAction("&Copy");
  copyAction_->setObjectName("copyAction");
  copyAction_->setShortcut(QKeySequence::Copy);
  copyAction_->setShortcutContext(Qt::WindowShortcut);
  connect(copyAction_, &QAction::triggered, this, &MainWindow::copySelection);
  addUnitQueryActions(editMenu);

  folderSettingsAction_ = menuBar()->addAction("Edit Folder Setings");
  folderSettingsAction_->setObjectName("folderSettingsAction");
  connect(folderSettingsAction_, &QAction::triggered, this, &MainWindow::openFolderSettings);

  spreadsheetAction_ = menuBar()->addAction("SpreadSheet");
  spreadsheetAction_->setObjectName("spreadsheetAction");
  connect(spreadsheetAction_, &QAction::triggered, this, &MainWindow::openSpreadsheet);

  buildCompareMenu();

  QMenu* infoMenu = menuBar()->addMenu("&Info");
  infoMenu->setObjectName("infoMenu");
  howDoIAction_ = infoMenu->addAction("How do I...");
  howDoIAction_->setObjectName("howDoIAction");
  howDoIAction_->setShortcut(QKeySequence::HelpContents);
  connect(howDoIAction_, &QAction::triggered, this, &MainWindow::showHelp);
  aboutAction_ = infoMenu->addAction("About");
  aboutAction_->setObjectName("aboutAction");
  connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::addUnitQueryActions(QMenu* editMenu) {
  editMenu->addSeparator();
  filterAction_ = editMenu->addAction(tr("&Filter units"));
  filterAction_->setObjectName("filterAction");
  filterAction_->setShortcut(QKeySequence::Find);
  connect(filterAction_, &QAction::triggered, this, [this] {
    filterEdit_->setFocus(Qt::ShortcutFocusReason);
    filterEdit_->selectAll();
  });
  goToUnitAction_ = editMenu->addAction(tr("&Go to unit..."));
  goToUnitAction_->setObjectName("goToUnitAction");
  goToUnitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  connect(goToUnitAction_, &QAction::triggered, this, &MainWindow::askGoToUnit);
  changeUnitsAction_ = editMenu->addAction(tr("C&hange units..."));
  changeUnitsAction_->setObjectName("changeUnitsAction");
  changeUnitsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  connect(changeUnitsAction_, &QAction::triggered, this, &MainWindow::openBatchChange);
}

void MainWindow::buildCompareMenu() {
  // The callback reports the list's enabled state, which updateActions sets from
  // commands_.unitList, so the compare commands follow the same rule as the list.
  compare_ = new CompareCommands(context_, this, [this] { return list_->isEnabled(); });
  compare_->addMenu(menuBar());
  // A taken-over difference changes units in place: the unit and icon counts and the command
  // states are refreshed.
  connect(compare_, &CompareCommands::documentChanged, this, [this] {
    showUnitCount();
    runUsedIconCount();
    updateActions();
  });
  connect(compare_, &CompareCommands::documentReplaced, this, [this] {
    // A merged file is new, as after New: it has no folder of its own until the user saves it somewhere.
    showUnitCount();
    runUsedIconCount();
    record(MainEvent::Merged);
    showListInUnitOrder();
  });
  // CompareCommands names a unit by number. rowOfUnit gives its list row, or a negative value when
  // there is none, and then nothing opens.
  connect(compare_, &CompareCommands::openUnitRequested, this, [this](int unit) {
    const int row = document_.rowOfUnit(unit);
    if (row >= 0) openEditorAtListRow(row);
  });
}

// Importing units from a CSV file and the check report share one menu of their own.
void MainWindow::buildImportCheckMenu() {
  QMenu* menu = menuBar()->addMenu(tr("&Units"));
  menu->setObjectName("unitsMenu");
  importCsvAction_ = menu->addAction(tr("Import CSV..."));
  importCsvAction_->setObjectName("importCsvAction");
  importCsvAction_->setToolTip(tr("Take changed and added units from a CSV or TSV file in the export's columns."));
  connect(importCsvAction_, &QAction::triggered, this, &MainWindow::importCsv);
  checkUnitsAction_ = menu->addAction(tr("Check units..."));
  checkUnitsAction_->setObjectName("checkUnitsAction");
  checkUnitsAction_->setToolTip(tr("List what is wrong in the units before the game shows it."));
  connect(checkUnitsAction_, &QAction::triggered, this, &MainWindow::openCheckUnits);
}

void MainWindow::buildFolderOpening(QGridLayout* workLayout) {
  // parentWidget is the Work E-files frame that owns the grid.
  recentFolders_ = new RecentFoldersButton(context_, workLayout->parentWidget());
  workLayout->addWidget(recentFolders_, 2, 0, 1, 2);
  connect(recentFolders_, &RecentFoldersButton::folderChosen, this, &MainWindow::openRecentFolder);
  // Drag events only arrive once the window accepts drops. The filter installed on the window then
  // handles them before the window's own handlers see them.
  setAcceptDrops(true);
  auto* drops = new FolderDropFilter(this);
  installEventFilter(drops);
  // Queued: the change question must not run inside the drop, while the file manager waits for it.
  connect(drops, &FolderDropFilter::folderDropped, this, &MainWindow::openWorkFolder, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------------------
// Shared steps

bool MainWindow::mayDiscardChanges() {
  // With unsaved changes the user is asked. Only the answer No lets the command drop the changes
  // and go on; any other answer keeps them and stops the command.
  if (!document_.changed()) return true;
  return dialogs().askYesNo(kChangedLoadQuestion) == Dialogs::Answer::No;
}

void MainWindow::showMessages(const std::vector<std::string>& messages) {
  // One message box per message, in order; an empty list shows nothing.
  for (const std::string& message : messages) dialogs().inform(qs(message));
}

void MainWindow::applyFolderCheck() {
  // Combines the current state with the resources' newest folder check. The settings window calls
  // this when its check changes, and resourcesReloaded calls it again when that window closes.
  state_ = afterFolderCheck(state_, context_.resources.folderCheck);
  updateActions();
}

// Shows the count that countUsedIcons returns. rebuildIconUsage, below, instead runs numberIcons
// for the per-icon usage the reports need, then shows the size of the document's used-icon set.
void MainWindow::runUsedIconCount() { showIconCount(countUsedIcons(document_)); }

IconUsage MainWindow::rebuildIconUsage(const char* commandName) {
  // The notice stays for the whole function, covering the numberIcons run.
  BusyNotice notice(this);
  IconUsage usage = numberIcons(document_, commandName);
  showIconCount(static_cast<int>(document_.usedIcons().size()));
  return usage;
}

void MainWindow::showUnitCount() {
  // The count rules run when the count shown changes, as the box's change event ran them.
  if (shownUnitCount_ == document_.unitCount()) return;
  shownUnitCount_ = document_.unitCount();
  unitCountBox_->setText(QStringLiteral(" %1").arg(document_.unitCount()));
  // unitCountChanged updates status_ from the new unit count, the used-icon count and the version
  // text. The title and the background colour are then both taken from status_.
  unitCountChanged(status_, document_.unitCount(), static_cast<int>(document_.usedIcons().size()),
                   context_.resources.versionText);
  setWindowTitle(fromCodePage(status_.title) + QStringLiteral("[*]"));
  applyStatusColour();
}

void MainWindow::showIconCount(int count) {
  if (shownIconCount_ == count) return;
  shownIconCount_ = count;
  iconCountBox_->setText(QStringLiteral(" %1").arg(count));
  // iconCountChanged updates status_ and may return a warning. Because an unchanged count returns
  // early above, the warning is not shown again while the count stays the same.
  std::optional<std::string> warning = iconCountChanged(status_, document_.unitCount(), count);
  if (warning) dialogs().inform(qs(*warning));
  applyStatusColour();
}

void MainWindow::applyStatusColour() {
  QWidget* panel = centralWidget();
  QPalette palette = panel->palette();
  const std::optional<Rgb> rgb = statusRgb(status_.colour);
  // When statusRgb gives no colour, the panel falls back to the application palette's Button
  // colour.
  palette.setColor(QPalette::Window,
                   rgb ? QColor(rgb->red, rgb->green, rgb->blue) : QApplication::palette().color(QPalette::Button));
  panel->setPalette(palette);
}

void MainWindow::record(MainEvent event) {
  // afterMainEvent derives the next state from the event and the document. Each command whose
  // outcome changes what may run next goes through here.
  state_ = afterMainEvent(state_, event, document_);
  updateActions();
}

void MainWindow::updateActions() {
  // commands_ is kept so that openSpreadsheet can check it again when the action fires.
  commands_ = mainCommandStates(document_, state_);
  list_->setEnabled(commands_.unitList);
  newButton_->setEnabled(commands_.newFile);
  loadDefaultButton_->setEnabled(commands_.loadDefault);
  loadFromButton_->setEnabled(commands_.loadFrom);
  recentFolders_->setEnabled(commands_.recentFolders);
  saveButton_->setEnabled(commands_.save);
  saveInButton_->setEnabled(commands_.saveIn);
  saveDefaultButton_->setEnabled(commands_.saveDefault);
  addUnitButton_->setEnabled(commands_.addUnit);
  deleteUnitButton_->setEnabled(commands_.deleteUnit);
  addSuffixButton_->setEnabled(commands_.addSuffix);
  removeSuffixButton_->setEnabled(commands_.removeSuffix);
  showStatsButton_->setEnabled(commands_.showStats);
  refreshButton_->setEnabled(commands_.refresh);
  generateButton_->setEnabled(commands_.generate);
  copyAction_->setEnabled(commands_.copy);
  spreadsheetAction_->setEnabled(commands_.spreadsheet);
  importCsvAction_->setEnabled(commands_.importCsv);
  checkUnitsAction_->setEnabled(commands_.checkUnits);
  compare_->setCommandsEnabled(commands_.compare, commands_.merge);
}

void MainWindow::showListInUnitOrder() {
  // The order is restored only when it is not already unit order. updateActions runs either way,
  // because the order decides whether the unit-changing commands are offered.
  if (!document_.inUnitOrder()) restoreUnitOrder(document_);
  updateActions();
}

int MainWindow::currentRow() const {
  const QModelIndex index = list_->currentIndex();
  // The list always has a current row; before the first click it is the first one.
  return index.isValid() ? index.row() : 0;
}

int MainWindow::currentColumn() const {
  const QModelIndex index = list_->currentIndex();
  // With no current cell, the kListNumber column is used.
  return index.isValid() ? index.column() : kListNumber;
}

void MainWindow::selectCell(int row, int column) {
  // Rows outside the model are ignored, so callers may pass row + 1, or the row after a deleted
  // last unit, without checking it first.
  if (row < 0 || row >= model_->rowCount()) return;
  list_->setCurrentIndex(model_->index(row, column));
  list_->scrollTo(model_->index(row, column));
}

// A work folder that no longer exists is not offered; the home folder is used instead.
QString MainWindow::startFolder() const {
  QString work = qs(document_.workFolder());
  if (!work.isEmpty() && QDir(work).exists()) return work;
  return QDir::homePath();
}

// ---------------------------------------------------------------------------------------------------------
// File commands

void MainWindow::loadDefault() {
  if (!mayDiscardChanges()) return;
  // The file counts as the default one from here on, even if the load that follows fails.
  document_.setDefaultOrigin(true);
  const Settings& settings = context_.resources.settings;
  LoadResult result;
  {
    // The busy cursor covers the load alone, so it has gone before any message box appears.
    BusyCursor busy;
    result = loadEquipmentFile(document_, settings.dataFolder, settings.namesFolder, settings.textExtension);
  }
  showMessages(result.messages);
  // The commands are enabled even when the files were missing: the previous file stays workable.
  showUnitCount();
  runUsedIconCount();
  // record runs after the counts, so the command rules see the units just loaded.
  record(MainEvent::LoadDefault);
  showListInUnitOrder();
}

void MainWindow::loadFrom() {
  if (!mayDiscardChanges()) return;
  // The picker is a separate window. This window disables itself until loadRequested or cancelled
  // arrives, and both paths enable it again.
  auto* window = new LoadWorkWindow(startFolder(), fromCodePage(context_.resources.settings.textExtension));
  // picker_ lets the destructor delete a picker that is still open when the main window goes.
  picker_ = window;
  connect(window, &LoadWorkWindow::loadRequested, this, [this](const QString& folder) { loadWorkFolder(folder); });
  connect(window, &LoadWorkWindow::cancelled, this, &MainWindow::cancelLoadFrom);
  setEnabled(false);
  window->show();
  window->raise();
  window->activateWindow();
}

void MainWindow::loadWorkFolder(const QString& folderText, bool byName) {
  // The folder is converted to native separators; that form is both loaded from and remembered in
  // Recent folders.
  const std::string folder = QDir::toNativeSeparators(folderText).toStdString();
  const std::string& extension = context_.resources.settings.textExtension;
  // workFolderRefusal gives the reason the folder cannot be loaded, or nothing when it can. For a
  // folder named by a drop or by Recent folders (byName), namedFolderRefusal supplies a more
  // specific message when it finds a cause.
  const std::optional<std::string> refusal = workFolderRefusal(folder, extension);
  bool loaded = false;
  if (refusal && byName) {
    dialogs().inform(namedFolderRefusal(folder).value_or(fromCodePage(*refusal)));
  } else if (!refusal) {
    LoadResult result;
    {
      BusyCursor busy;
      result = loadEquipmentFile(document_, folder, folder, extension);
    }
    showMessages(result.messages);
    loaded = result.loaded;
    if (loaded) {
      recentFolders_->remember(qs(folder));
      state_.recentFolderCount = recentFolders_->folderCount();
    }
  } else {
    dialogs().inform(fromCodePage(*refusal));
  }
  // Loaded or refused, the current file no longer counts as the default one: Save Default follows.
  document_.setDefaultOrigin(false);
  // Three outcomes. Not loaded (refused, or the load failed) records LoadFromRefused. Loaded from
  // a drop or a recent folder records FolderOpened. Loaded through the Load From picker records
  // LoadFromLoaded.
  record(!loaded ? MainEvent::LoadFromRefused : byName ? MainEvent::FolderOpened : MainEvent::LoadFromLoaded);
  // loadFrom disabled this window before showing its picker, so it is enabled again here. A drop
  // or a recent folder only gets this far while the window is already enabled.
  setEnabled(true);
  raise();
  activateWindow();
  showUnitCount();
  runUsedIconCount();
  showListInUnitOrder();
}

void MainWindow::openWorkFolder(const QString& folder) {
  // While another window holds the main window (a picker, the settings) nothing is loaded behind it.
  if (!isEnabled() || !mayDiscardChanges()) return;
  // Without a settings file no folder check has set the extension yet; it is "txt" as the check makes it.
  if (context_.resources.settings.textExtension.empty()) context_.resources.settings.textExtension = "txt";
  loadWorkFolder(folder, true);
}

void MainWindow::openRecentFolder(const QString& folder) {
  if (!isEnabled()) return;
  // isDir is false both for a path that does not exist and for a file.
  if (!QFileInfo(folder).isDir()) {
    // A folder moved or deleted since: say which, and offer to drop the dead entry.
    if (dialogs().askYesNo(tr("The recent folder %1 was not found.\n\nRemove it from Recent folders?")
                               .arg(QDir::toNativeSeparators(folder))) == Dialogs::Answer::Yes) {
      // The entry is removed only on Yes. The count in state_ follows, and updateActions then
      // applies the new count to the button.
      recentFolders_->forget(folder);
      state_.recentFolderCount = recentFolders_->folderCount();
      updateActions();
    }
    return;
  }
  openWorkFolder(folder);
}

std::optional<QString> MainWindow::namedFolderRefusal(const std::string& folder) const {
  const QString shown = qs(folder);
  const QFileInfo info(shown);
  // The checks run from the general to the specific: a missing path, then not a folder, then the
  // two files. For example, with extension "txt" and only the .eqp file present, the message ends
  // "equip97.txt is missing. A work folder holds both equip97.eqp and equip97.txt."
  if (!info.exists()) return tr("The folder %1 was not found.").arg(shown);
  if (!info.isDir()) return tr("%1 is not a folder.").arg(shown);
  const std::string& extension = context_.resources.settings.textExtension;
  QStringList missing;
  if (!io::fileExistsNoCase(folder, kEqpFileName)) missing << QString::fromLatin1(kEqpFileName);
  if (!io::fileExistsNoCase(folder, "equip97." + extension)) missing << "equip97." + fromCodePage(extension);
  // nullopt means no specific cause was found; loadWorkFolder then shows the general refusal.
  if (missing.isEmpty()) return std::nullopt;
  return tr("The folder %1 has no equipment file pair: %2 missing. A work folder holds both equip97.eqp and "
            "equip97.%3.")
      .arg(shown, missing.join(tr(" and ")) + (missing.size() > 1 ? tr(" are") : tr(" is")),
           fromCodePage(extension));
}

// Ends the picker without loading: the cancellation is recorded, and the window is enabled and
// brought forward again.
void MainWindow::cancelLoadFrom() {
  record(MainEvent::LoadFromCancelled);
  setEnabled(true);
  raise();
  activateWindow();
}

bool MainWindow::saveTo(const std::string& eqpFolder, const std::string& namesFolder) {
  const std::string& extension = context_.resources.settings.textExtension;
  // The question is asked only when overwriteQuestion finds files to replace. Any answer but Yes
  // ends the save with nothing written, and false is returned.
  if (std::optional<std::string> question = overwriteQuestion(eqpFolder, namesFolder, extension)) {
    if (dialogs().askYesNo(qs(*question)) != Dialogs::Answer::Yes) return false;
  }
  Status status;
  {
    BusyCursor busy;
    status = saveEquipmentFile(document_, eqpFolder, namesFolder, extension);
  }
  // Command states are refreshed after every save attempt, whether it failed or not.
  updateActions();
  if (!status) {
    dialogs().inform(qs(status.error()));
    return false;
  }
  return true;
}

// Save writes both files into the work folder: the one the file was loaded from, or the one last
// used by Save In.
void MainWindow::save() { saveTo(document_.workFolder(), document_.workFolder()); }

void MainWindow::saveDefault() {
  const Settings& settings = context_.resources.settings;
  saveTo(settings.dataFolder, settings.namesFolder);
}

void MainWindow::saveIn() {
  // Units are renumbered and the icons counted before the picker opens, even if the user then
  // cancels.
  renumberUnits(document_);
  runUsedIconCount();
  auto* window = new SaveEquipmentWindow(startFolder());
  picker_ = window;
  // The chosen folder is converted to native separators before saving, as in loadWorkFolder.
  connect(window, &SaveEquipmentWindow::saveRequested, this, [this](const QString& folderText) {
    const std::string folder = QDir::toNativeSeparators(folderText).toStdString();
    // A "save as": the folder saved to becomes the work folder, which Save and Recent folders then mean.
    if (saveTo(folder, folder)) {
      document_.setWorkFolder(folder);
      recentFolders_->remember(qs(folder));
      state_.recentFolderCount = recentFolders_->folderCount();
      record(MainEvent::SavedIn);
    }
    // The window is enabled again whatever saveTo returned, including after a refused overwrite.
    setEnabled(true);
    raise();
    activateWindow();
  });
  connect(window, &SaveEquipmentWindow::cancelled, this, [this] {
    setEnabled(true);
    raise();
    activateWindow();
  });
  setEnabled(false);
  window->show();
  window->raise();
  window->activateWindow();
}

// With unsaved changes: No exits without saving; Yes only opens the Save In picker and does not
// end the program; Cancel does nothing.
void MainWindow::exitEditor() {
  if (!document_.changed()) {
    endExit();
    return;
  }
  switch (dialogs().askYesNoCancel(kChangedExitQuestion)) {
    case Dialogs::Answer::No:
      endExit();
      break;
    case Dialogs::Answer::Yes:
      saveIn();
      break;
    case Dialogs::Answer::Cancel:
      break;
  }
}

void MainWindow::endExit() {
  // exiting_ is set before close, so that closeEvent accepts the close.
  exiting_ = true;
  if (checklist_) checklist_->close();
  close();
  emit exitRequested();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The program ends only through "Exit Editor".
  if (exiting_) {
    event->accept();
  } else {
    event->ignore();
  }
}

// ---------------------------------------------------------------------------------------------------------
// Unit commands

void MainWindow::newFile() {
  if (!mayDiscardChanges()) return;
  newEquipmentFile(document_);
  showUnitCount();
  // A new file's icon count is set to 0 directly instead of being counted.
  showIconCount(0);
  record(MainEvent::NewFile);
  showListInUnitOrder();
}

void MainWindow::addUnit() {
  // Row and column are read before the change, so that the new unit can be selected in the row
  // below the one that was current.
  const int row = currentRow();
  const int column = currentColumn();
  // The Error{} value only fills the Result until addUnit returns.
  Result<AddUnitResult> result = Error{};
  {
    BusyCursor busy;
    result = zr4::addUnit(document_, row);
  }
  if (!result) {
    dialogs().inform(qs(result.error()));
    return;
  }
  showUnitCount();
  // The new unit is selected and shown, ready to be opened in the editor.
  selectCell(row + 1, column);
  // The limit message comes after the unit has been added and selected; nothing here takes the
  // addition back.
  if (result->limitReached) dialogs().inform(kUnitLimitMessage);
  updateActions();
}

void MainWindow::deleteUnit() {
  const int row = currentRow();
  const int column = currentColumn();
  // deleteRefusal can stop the deletion before the question is asked.
  if (std::optional<std::string> refusal = deleteRefusal(document_, row)) {
    dialogs().inform(qs(*refusal));
    return;
  }
  if (dialogs().askYesNo(fromCodePage(deleteQuestion(document_, row))) == Dialogs::Answer::Yes) {
    Status status;
    {
      BusyCursor busy;
      status = zr4::deleteUnit(document_, row);
    }
    if (!status) dialogs().inform(qs(status.error()));
    showUnitCount();
    // Keeps the same row selected, which now holds the next unit. If the last of 10 rows (row 9)
    // was deleted, the model has 9 rows and row 8 is selected. If the list is now empty, the row
    // is -1 and selectCell ignores it.
    selectCell(std::min(row, model_->rowCount() - 1), column);
  }
  updateActions();
}

void MainWindow::refreshIcons() {
  BusyCursor busy;
  // The window stays disabled through both counts, so no other command can start in between.
  setEnabled(false);
  runUsedIconCount();
  rebuildIconUsage("Refresh");
  setEnabled(true);
}

void MainWindow::showStats() {
  IconUsage usage;
  {
    BusyCursor busy;
    runUsedIconCount();
    usage = rebuildIconUsage("Show Stats");
  }
  // A portable copy writes the report into the folder it runs in; an installed one where the user looks.
  const std::string reportPath =
      io::joinPath(documentFolder(QDir::currentPath().toStdString()), kReportFileName);
  Status written = writeReportFile(reportPath, usage);
  if (!written) dialogs().inform(qs(written.error()));
  QString missing = fromCodePage(missingIconsText(document_, context_.resources.archive));
  // missingIconsText separates lines with CR LF; the report window gets single line feeds.
  missing.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // The checklist window is made once, without a parent, and reused; the destructor deletes it.
  if (!checklist_) checklist_ = new ChecklistWindow;
  checklist_->showReport(usage, missing,
                         context_.resources.outputs.installed && written ? qs(reportPath) : QString());
}

std::string MainWindow::documentFolder(const std::string& specifiedPlace) const {
  const std::string& work = document_.workFolder();
  // documentFolderFor chooses from the output settings, the specified place, the work folder and
  // whether that folder is writable.
  return documentFolderFor(context_.resources.outputs, specifiedPlace, work, isFolderWritable(work));
}

std::string MainWindow::dialogFolder() const {
  const std::string& work = document_.workFolder();
  // For an installed copy, or once a work folder is known, file dialogs open in the work folder
  // (or in the home folder when there is none). A portable copy with no work folder opens them in
  // the program folder.
  if (context_.resources.outputs.installed || !work.empty()) return work.empty() ? QDir::homePath().toStdString() : work;
  return context_.resources.programFolder;
}

void MainWindow::generateCsv() {
  // The CSV goes where documentFolder decides, with the settings folder as the specified place.
  const std::string path = io::joinPath(documentFolder(settingsFolderOf(context_.resources)), kCsvFileName);
  Status status;
  {
    BusyCursor busy;
    // The export works in unit order, so the list is put back into it first. updateActions follows
    // because that order changes which commands are offered.
    restoreUnitOrder(document_);
    updateActions();
    status = exportCsv(document_, path);
  }
  dialogs().inform(status ? qs(csvSavedMessage(path)) : qs(status.error()));
}

void MainWindow::importCsv() {
  // Like the other list commands, this does nothing while the list is disabled.
  if (!list_->isEnabled()) return;
  const QString path = QFileDialog::getOpenFileName(this, tr("Import CSV"), qs(dialogFolder()),
                                                    tr("CSV and TSV files (*.csv *.tsv *.txt);;All files (*)"));
  if (!path.isEmpty()) importCsvFile(path);
}

bool MainWindow::importCsvFile(const QString& path) {
  // Up to 25 change lines go into a plain question box; 26 or more go into a scrollable list.
  constexpr size_t kLinesShown = 25;
  // The empty Error only fills the Result until the file has been read.
  Result<CsvImport> import = Error{std::string()};
  std::vector<std::string> lines;
  {
    BusyCursor busy;
    import = readCsvImportFile(document_, path.toStdString(), std::nullopt);
    if (import) lines = csvImportLines(document_, *import);
  }
  if (!import) {
    dialogs().inform(fromCodePage(import.error()) + tr("\n\nNothing was imported."), tr("Import CSV"));
    return false;
  }
  const QString summary = qs(csvImportSummary(*import));
  // A file that reads correctly but changes nothing shows its summary and returns false, as a
  // refusal does.
  if (import->changes.empty(document_)) {
    dialogs().inform(summary, tr("Import CSV"));
    return false;
  }
  Dialogs::Answer answer = Dialogs::Answer::No;
  if (lines.size() <= kLinesShown) {
    QString question = path + ":\n" + summary + "\n\n";
    for (const std::string& line : lines) question += fromCodePage(line) + "\n";
    question += tr("\nTake these changes?");
    answer = dialogs().askYesNo(question, tr("Import CSV"));
  } else {
    // Too many lines for a message box: every change in a list the user can scroll through.
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) shown.append(fromCodePage(line));
    answer = dialogs().askYesNoOverList(path + ":\n" + summary + "\n" + tr("\nTake these changes?"),
                                        shown.join('\n'), tr("Import CSV"));
  }
  // false for No or Cancel, and the document stays untouched.
  if (answer != Dialogs::Answer::Yes) return false;
  {
    BusyCursor busy;
    // The changes are applied only after Yes. On failure the error is shown and false returned,
    // and the counts and command states are not refreshed.
    if (Status applied = applyCsvImport(document_, *import); !applied) {
      dialogs().inform(qs(applied.error()), tr("Import CSV"));
      return false;
    }
    runUsedIconCount();
    showUnitCount();
    updateActions();
  }
  return true;
}

void MainWindow::openCheckUnits() {
  if (!list_->isEnabled()) return;
  // The check window is made once and reused, so its openUnitRequested is connected only the first
  // time.
  if (!checkUnits_) {
    checkUnits_ = new CheckUnitsWindow(context_, this);
    connect(checkUnits_, &CheckUnitsWindow::openUnitRequested, this, [this](int unit) {
      // A unit number outside 0 to unitCount - 1 is ignored.
      if (unit < 0 || unit >= document_.unitCount()) return;
      openEditorAtListRow(document_.rowOfUnit(unit));
    });
  }
  checkUnits_->runCheck();
  checkUnits_->show();
  checkUnits_->raise();
  checkUnits_->activateWindow();
}

void MainWindow::addSuffixes() {
  Status added;
  {
    BusyCursor busy;
    // Only adding can fail with a message; removeSuffixes returns nothing to check.
    added = zr4::addSuffixes(document_);
  }
  if (!added) dialogs().inform(qs(added.error()));
}

void MainWindow::removeSuffixes() {
  BusyCursor busy;
  zr4::removeSuffixes(document_);
}

void MainWindow::copySelection() {
  const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return;
  // The selection need not be a rectangle; the loop finds its outer rows and columns. For example,
  // cells (2,1) and (4,3) selected give rows 2 to 4 and columns 1 to 3: three rows of three cells,
  // of which only the two selected cells hold text.
  int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
  for (const QModelIndex& index : selected) {
    top = std::min(top, index.row());
    bottom = std::max(bottom, index.row());
    left = std::min(left, index.column());
    right = std::max(right, index.column());
  }
  // The bounding box of the selection, without the hidden columns; cells in it that are not selected
  // are copied empty, so that the pasted cells keep their places.
  std::vector<std::vector<std::string>> rows;
  for (int row = top; row <= bottom; ++row) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int column = left; column <= right; ++column) {
      // Hidden columns are skipped entirely, so they leave no empty cell in the copied text.
      if (list_->isColumnHidden(column)) continue;
      const QModelIndex index = model_->index(row, column);
      cells.push_back(list_->selectionModel()->isSelected(index) ? model_->data(index).toString().toStdString()
                                                                 : std::string());
    }
  }
  // One row of cells per selected row, ended by line feeds, with tabs between the cells.
  QApplication::clipboard()->setText(QString::fromStdString(joinBlockText(rows, RowEnd::LineFeed)));
}

void MainWindow::sortBySelectedColumn() {
  // Sorting an empty list, or sorting while the list is disabled, does nothing.
  if (!list_->isEnabled() || document_.unitCount() == 0) return;
  const int row = currentRow();
  const int column = currentColumn();
  {
    BusyCursor busy;
    sortUnitList(document_, column, context_.resources.countryNames);
  }
  // Back in unit order, every unit-changing command is offered again, also those that Load From and New
  // leave disabled.
  record(MainEvent::Sorted);
  // The selected cell stays where it was, so that another right-click sorts by the same column.
  selectCell(row, column);
}

// ---------------------------------------------------------------------------------------------------------
// Other windows

void MainWindow::openEditorAtRow(int modelRow) { openEditorAtListRow(model_->listRow(modelRow)); }

void MainWindow::openEditorAtListRow(int row) {
  if (!list_->isEnabled() || row < 0 || row >= document_.unitCount()) return;
  // Unit 0 still opens after the notice.
  if (document_.order()[static_cast<size_t>(row)] == 0) dialogs().inform("Unit number 0 is not used");
  // The document's selection is set before the editor opens at that row.
  document_.selectRow(row);
  ensureEditor()->openAtRow(row);
}

UnitEditorWindow* MainWindow::ensureEditor() {
  if (!editor_) {
    editor_ = new UnitEditorWindow(context_, this);
    // The editor counts list rows; a row the filter hides has no row to select.
    connect(editor_, &UnitEditorWindow::currentRowChanged, this,
            [this](int r) { selectCell(model_->modelRow(r), kListNumber); });
  }
  return editor_;
}

void MainWindow::filterTextChanged(const QString& text) {
  // The error is cleared first, so that an empty or valid text also removes an old message.
  filterError_.clear();
  if (text.trimmed().isEmpty()) {
    model_->setFilter(std::nullopt);
  } else if (std::optional<std::string> bytes = toCodePage(text); !bytes) {
    filterError_ = codePageRefusal(text);
  } else if (Result<UnitQuery> query = UnitQuery::parse(*bytes, &context_.resources.countryNames); !query) {
    // While the user is still typing a term the last good filter stays.
    filterError_ = fromCodePage(query.error());
  } else {
    model_->setFilter(std::move(*query));
  }
  showFilterCount();
  // listFiltered tells the command rules that the list shows only part of the units.
  state_.listFiltered = model_->filtered();
  updateActions();
}

void MainWindow::showFilterCount() {
  if (!filterError_.isEmpty()) {
    // A long error is cut to 80 characters plus "..." and shown in full in the tooltip.
    filterCountLabel_->setText(filterError_.left(80) + (filterError_.size() > 80 ? "..." : ""));
    filterCountLabel_->setToolTip(filterError_);
    filterCountLabel_->setStyleSheet("color: #b00000;");
    return;
  }
  filterCountLabel_->setStyleSheet(QString());
  filterCountLabel_->setToolTip(QString());
  filterCountLabel_->setText(tr("%1 of %2 units shown").arg(model_->rowCount()).arg(document_.unitCount()));
}

void MainWindow::askGoToUnit() {
  if (!list_->isEnabled() || document_.unitCount() == 0) return;
  // unitAtRow can be negative, and std::max then starts the dialog at 0. The dialog accepts 0 to
  // unitCount - 1 in steps of 1.
  const int current = model_->unitAtRow(currentRow());
  bool ok = false;
  const int unit = QInputDialog::getInt(this, tr("Go to unit"), tr("Unit number:"), std::max(current, 0), 0,
                                        document_.unitCount() - 1, 1, &ok);
  if (ok) goToUnit(unit);
}

void MainWindow::goToUnit(int unit) {
  if (unit < 0 || unit >= document_.unitCount()) {
    dialogs().inform(tr("There is no unit %1; the file has units 0 to %2.").arg(unit).arg(document_.unitCount() - 1));
    return;
  }
  // rowOfUnit is negative when the filter hides the unit, even though the unit exists.
  const int row = model_->rowOfUnit(unit);
  if (row < 0) {
    dialogs().inform(tr("Unit %1 is hidden by the filter. Clear the filter (Esc in the filter box) to see it.")
                         .arg(unit));
    return;
  }
  selectCell(row, currentColumn());
  // selectCell has already scrolled the row into view; this second scroll puts it in the middle of
  // the list.
  list_->scrollTo(model_->index(row, currentColumn()), QAbstractItemView::PositionAtCenter);
  list_->setFocus(Qt::ShortcutFocusReason);
}

void MainWindow::openBatchChange() {
  if (!list_->isEnabled() || document_.unitCount() == 0) return;
  std::vector<int> selected;
  // selectedIndexes lists every selected cell, so a row with several selected cells adds its unit
  // several times. The sort and unique below leave each unit once, in ascending order.
  for (const QModelIndex& index : list_->selectionModel()->selectedIndexes()) {
    const int unit = model_->unitAtRow(index.row());
    if (unit >= 0) selected.push_back(unit);
  }
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  std::optional<std::vector<int>> shown;
  // Only while filtered are the units in view order passed; otherwise shown stays nullopt.
  if (model_->filtered()) {
    shown.emplace();
    for (int row = 0; row < model_->rowCount(); ++row) shown->push_back(model_->unitAtRow(row));
  }
  auto* dialog = new BatchChangeDialog(document_, context_.resources.countryNames, std::move(selected),
                                       std::move(shown), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // A changed icon name changes the used-icon count.
  connect(dialog, &QDialog::accepted, this, &MainWindow::runUsedIconCount);
  // open shows the dialog window-modal and returns at once; the dialog deletes itself when it
  // closes.
  dialog->open();
}

void MainWindow::openSpreadsheet() {
  // commands_, the result of the last updateActions, is checked again here, apart from the
  // action's enabled state.
  if (!commands_.spreadsheet) return;
  if (!spreadsheet_) {
    spreadsheet_ = new SpreadsheetWindow(context_, this);
    connect(spreadsheet_, &SpreadsheetWindow::returnedToMain, this, [this](bool applied) {
      if (!applied) return;
      // Applying the grid changed the units and their count, and counted the used icons.
      showUnitCount();
      showIconCount(static_cast<int>(document_.usedIcons().size()));
      updateActions();
      // The editor is told as well, and is created first if it does not exist yet.
      ensureEditor()->gridApplied();
    });
  }
  spreadsheet_->openSheet();
}

void MainWindow::openFolderSettings() {
  // Only one settings window at a time: a second request brings the open one forward.
  if (settingsWindow_) {
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
    return;
  }
  auto* window = new SettingsWindow(context_, this);
  settingsWindow_ = window;
  connect(window, &SettingsWindow::folderCheckChanged, this, &MainWindow::applyFolderCheck);
  // When the settings window closes, resourcesReloaded applies the folder check again and makes
  // the list and the editor refresh their resource-based values.
  connect(window, &SettingsWindow::closed, this, &MainWindow::resourcesReloaded);
  window->show();
  window->raise();
  window->activateWindow();
}

void MainWindow::resourcesReloaded() {
  applyFolderCheck();
  model_->refreshAll();
  if (editor_) editor_->refreshResources();
}

void MainWindow::showHelp() {
  // A new help window is made for each request; it is created with WA_DeleteOnClose set.
  auto* help = new HelpWindow(this);
  help->show();
}

void MainWindow::showAbout() {
  auto* about = new AboutWindow(this);
  about->show();
}

}  // namespace zr4::ui
