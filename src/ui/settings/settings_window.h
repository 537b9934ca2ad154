#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "common/app_context.h"
#include "settings/folder_select_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zr4::ui {

// The folder settings window. Every edit changes the shared settings at once and reruns the folder check;
// the settings file is written only by "Save Setup and Return". Both buttons rerun the start-up resource
// sequence, give the main window back and emit closed().
class SettingsWindow : public QWidget {
  Q_OBJECT

 public:
  // The path boxes: the checked folders in the folder check's own order, then the sound folder, which is
  // never checked.
  enum class PathBox {
    Archive = FolderCheck::Archive,
    Data = FolderCheck::Data,
    Names = FolderCheck::Names,
    GameText = FolderCheck::GameText,
    Program = FolderCheck::Program,
    Sound = FolderCheck::kItemCount,
  };

  SettingsWindow(AppContext& context, QWidget* mainWindow);

  QLineEdit* pathEdit(PathBox box) const { return edits_[static_cast<size_t>(box)]; }
  // The folder browser while one is open.
  FolderSelectWindow* folderBrowser() const { return browser_; }
  // Opens the folder browser for a box, as a double-click does.
  void browse(PathBox box);

  static const QColor& foundColour();
  static const QColor& missingColour();

 signals:
  // The folder check ran after an edit or a pick; the main window's file buttons may change.
  void folderCheckChanged();
  // The window closed after the resources were loaded again.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  QLineEdit* makePathEdit(PathBox box, const char* objectName, const QString& toolTip);
  void showSettings();
  void pathEdited(PathBox box);
  void takeExtension();
  void checkFolders(PathBox editedBox);
  void colourBoxes(const PathBox* editedBox);
  void folderChosen(PathBox box, const QString& folder);
  void save();
  void cancel();
  void finish();
  std::string& settingFor(PathBox box);
  // The program folder changed: the settings file may move between it and the user's folder.
  void locateSettingsFile();

  AppContext& context_;
  QPointer<QWidget> mainWindow_;
  std::array<QLineEdit*, 6> edits_{};
  QComboBox* extensionCombo_ = nullptr;
  QLabel* settingsFileLabel_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPointer<FolderSelectWindow> browser_;
  bool finished_ = false;
};

}  // namespace zr4::ui
