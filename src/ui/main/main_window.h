#pragma once

#include <QMainWindow>
#include <QPointer>
#include <optional>

#include "common/app_context.h"
#include "model/icon_usage.h"
#include "model/main_commands.h"
#include "model/window_status.h"

class QAction;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zr4::ui {

class CheckUnitsWindow;
class ChecklistWindow;
class CompareCommands;
class RecentFoldersButton;
class SettingsWindow;
class SpreadsheetWindow;
class UnitEditorWindow;
class UnitListModel;
class UnitListView;

// The program's hub: the unit list, the file commands, the unit commands and the menus. Every command
// collects what it needs from the window, calls a core operation and shows the result.
class MainWindow : public QMainWindow, private DocumentObserver {
  Q_OBJECT

 public:
  explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  StatusColour statusColour() const { return status_.colour; }
  UnitListView* unitList() const { return list_; }
  UnitListModel* unitListModel() const { return model_; }

 public slots:
  // Opens the unit editor on a row of the list as shown (0-based; while filtered, among the rows shown).
  void openEditorAtRow(int row);
  // The same on a position of the list's order (document order), whether or not the filter shows it.
  void openEditorAtListRow(int row);
  void openSpreadsheet();
  // Selects the row of a unit; tells the user when there is no such unit or the filter hides it.
  void goToUnit(int unit);
  // "Change units...": the batch change dialog over the selected or filtered units.
  void openBatchChange();
  void openFolderSettings();
  // "Import CSV..." with the file already chosen: reads it, shows what would change, and on Yes applies it
  // as one step. False when nothing was applied.
  bool importCsvFile(const QString& path);
  void openCheckUnits();
  // Loads a work folder as Load From does (change question, same checks and messages): the folder named
  // on the command line, dropped on the window or chosen under "Recent folders".
  void openWorkFolder(const QString& folder);
  // The settings changed (folder settings window closed): re-read the folder check, names and flags.
  void resourcesReloaded();

 signals:
  // "Exit Editor" decided that the program ends.
  void exitRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void documentChanged(const Document& document, const DocumentChange& change) override;
  void buildWindow();
  void buildMenus();
  void addUnitQueryActions(QMenu* editMenu);
  void filterTextChanged(const QString& text);
  void showFilterCount();
  void askGoToUnit();
  void buildCompareMenu();
  void buildImportCheckMenu();
  void buildFolderOpening(QGridLayout* workLayout);
  QPushButton* makeButton(const char* objectName, const QString& caption, const QString& toolTip);

  // Commands.
  void loadDefault();
  void loadFrom();
  // `byName`: the folder was named without the picker (command line, drop, Recent folders).
  void loadWorkFolder(const QString& folder, bool byName = false);
  // What is wrong with a folder named without the picker, naming it; nothing when it holds the pair.
  std::optional<QString> namedFolderRefusal(const std::string& folder) const;
  void openRecentFolder(const QString& folder);
  void cancelLoadFrom();
  void save();
  void saveDefault();
  void saveIn();
  void exitEditor();
  void newFile();
  void addUnit();
  void deleteUnit();
  void refreshIcons();
  void showStats();
  void generateCsv();
  void importCsv();
  void addSuffixes();
  void removeSuffixes();
  void copySelection();
  void sortBySelectedColumn();
  void showHelp();
  void showAbout();

  // Shared steps.
  // Where a document the program writes goes (see documentFolderFor), and where file dialogs open.
  std::string documentFolder(const std::string& specifiedPlace) const;
  std::string dialogFolder() const;
  bool mayDiscardChanges();
  bool saveTo(const std::string& eqpFolder, const std::string& namesFolder);
  void showMessages(const std::vector<std::string>& messages);
  void applyFolderCheck();
  void runUsedIconCount();
  // The icon numbering, as an undo step named after the command that ran it.
  IconUsage rebuildIconUsage(const char* commandName);
  void showUnitCount();
  void showIconCount(int count);
  void applyStatusColour();
  // Records what a command did to the window's state, then updates the commands.
  void record(MainEvent event);
  // Enables every command from the document and the window's state: the one place that does.
  void updateActions();
  void showListInUnitOrder();
  int currentRow() const;
  int currentColumn() const;
  void selectCell(int row, int column);
  void endExit();
  // The unit editor, made on first use; it also owns the model-unit list.
  UnitEditorWindow* ensureEditor();
  QString startFolder() const;

  AppContext& context_;
  Document& document_;
  WindowStatus status_;

  UnitListModel* model_ = nullptr;
  UnitListView* list_ = nullptr;

  QPushButton* newButton_ = nullptr;
  QPushButton* loadDefaultButton_ = nullptr;
  QPushButton* saveDefaultButton_ = nullptr;
  QPushButton* loadFromButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* saveInButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QPushButton* addUnitButton_ = nullptr;
  QPushButton* deleteUnitButton_ = nullptr;
  QPushButton* refreshButton_ = nullptr;
  QPushButton* showStatsButton_ = nullptr;
  QPushButton* generateButton_ = nullptr;
  QPushButton* addSuffixButton_ = nullptr;
  QPushButton* removeSuffixButton_ = nullptr;
  QLineEdit* unitCountBox_ = nullptr;
  QLineEdit* iconCountBox_ = nullptr;
  QLineEdit* filterEdit_ = nullptr;
  QLabel* filterCountLabel_ = nullptr;
  QString filterError_;
  RecentFoldersButton* recentFolders_ = nullptr;

  QAction* copyAction_ = nullptr;
  QAction* folderSettingsAction_ = nullptr;
  QAction* spreadsheetAction_ = nullptr;
  QAction* howDoIAction_ = nullptr;
  QAction* aboutAction_ = nullptr;
  QAction* filterAction_ = nullptr;
  QAction* goToUnitAction_ = nullptr;
  QAction* changeUnitsAction_ = nullptr;
  QAction* importCsvAction_ = nullptr;
  QAction* checkUnitsAction_ = nullptr;

  // What decides the commands besides the document, and what updateActions() last made of it.
  MainWindowState state_;
  MainCommandStates commands_;
  // The counts the boxes show; none before the first.
  std::optional<int> shownUnitCount_;
  std::optional<int> shownIconCount_;

  QPointer<QWidget> picker_;
  ChecklistWindow* checklist_ = nullptr;
  CompareCommands* compare_ = nullptr;
  UnitEditorWindow* editor_ = nullptr;
  SpreadsheetWindow* spreadsheet_ = nullptr;
  CheckUnitsWindow* checkUnits_ = nullptr;
  QPointer<SettingsWindow> settingsWindow_;
  bool exiting_ = false;
};

}  // namespace zr4::ui
