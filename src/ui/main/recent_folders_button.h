#pragma once

#include <QToolButton>
#include <string>
#include <vector>

#include "common/app_context.h"

class QMenu;

namespace zr4::ui {

// "Recent folders": the work folders loaded last, newest first, kept in their own file beside the
// settings file. Choosing one asks the main window to load it as Load From would; the main window enables
// the button while there is a folder to choose.
class RecentFoldersButton : public QToolButton {
  Q_OBJECT

 public:
  RecentFoldersButton(const AppContext& context, QWidget* parent = nullptr);

  // A work folder was loaded: it goes to the top of the list, which is saved at once.
  void remember(const QString& folder);
  // A folder that is gone leaves the list, which is saved at once.
  void forget(const QString& folder);
  const std::vector<std::string>& folders() const { return folders_; }
  int folderCount() const { return static_cast<int>(folders_.size()); }

 signals:
  // An entry was chosen; `folder` is its text as remembered.
  void folderChosen(const QString& folder);

 private:
  void rebuildMenu();

  const AppContext& context_;
  std::vector<std::string> folders_;
  QMenu* menu_ = nullptr;
};

}  // namespace zr4::ui
