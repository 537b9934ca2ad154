/*
 * Keeps the list of recently loaded work folders behind a drop-down tool button. The list is read
 * from the settings folder when the button is made. remember and forget change it, then write it
 * back when the settings folder can be prepared. rebuildMenu then turns it into menu entries
 * again. Each entry carries its folder path and, when triggered, emits folderChosen with that
 * path; the button itself loads nothing.
 */
#include "main/recent_folders_button.h"

#include <QAction>
#include <QMenu>

#include "common/settings_location.h"
#include "settings/recent_folders.h"

namespace zr4::ui {

RecentFoldersButton::RecentFoldersButton(const AppContext& context, QWidget* parent)
    : QToolButton(parent), context_(context), folders_(readRecentFolders(settingsFolderOf(context.resources))) {
  setObjectName("recentFoldersButton");
  setText(tr("Recent folders"));
  setToolTip(tr("Load one of the last work folders you loaded, as Load From does."));
  // InstantPopup opens the menu on any click of the button, not only on a separate arrow part.
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  menu_ = new QMenu(this);
  menu_->setObjectName("recentFoldersMenu");
  setMenu(menu_);
  rebuildMenu();
}

void RecentFoldersButton::remember(const QString& folder) {
  // The old list is moved into withRecentFolder and its result replaces folders_, so folders_ must
  // not be read in between.
  folders_ = withRecentFolder(std::move(folders_), folder.toStdString());
  // The list is a convenience: when it cannot be written the load itself still stands.
  if (prepareSettingsFolder(context_)) writeRecentFolders(settingsFolderOf(context_.resources), folders_);
  rebuildMenu();
}

void RecentFoldersButton::forget(const QString& folder) {
  const std::string text = folder.toStdString();
  // std::erase drops every entry equal to the exact text; a folder not in the list changes
  // nothing, but the list is still written and the menu rebuilt.
  std::erase(folders_, text);
  if (prepareSettingsFolder(context_)) writeRecentFolders(settingsFolderOf(context_.resources), folders_);
  rebuildMenu();
}

void RecentFoldersButton::rebuildMenu() {
  // clear deletes the actions the menu owns, and their triggered connections go with them, so
  // entries never pile up across rebuilds.
  menu_->clear();
  int number = 1;
  for (const std::string& folder : folders_) {
    const QString path = QString::fromStdString(folder);
    // "&1".."&8" give each entry a key; a "&" in a folder name is shown as it is.
    QString label = path;
    label.replace('&', QStringLiteral("&&"));
    // For example, the third folder "C:/A&B" becomes the label "&3  C:/A&&B", shown as "3  C:/A&B"
    // with 3 as its key.
    QAction* action = menu_->addAction(QStringLiteral("&%1  %2").arg(number++).arg(label));
    action->setObjectName("recentFolderAction");
    action->setData(path);
    // The path is captured by value, so the signal carries the remembered text and not the escaped
    // label.
    connect(action, &QAction::triggered, this, [this, path] { emit folderChosen(path); });
  }
}

}  // namespace zr4::ui
