/*
 * Turns a drag into a work folder and decides, while the drag is still moving, whether the window
 * takes it. folderIn reduces the mime data to one local path and asks workFolderForPath which
 * folder it stands for. eventFilter applies that same test on enter, move and drop, so a drop is
 * only taken if the drag was shown as acceptable, and a taken drop goes on through folderDropped.
 */
#include "main/folder_drop_filter.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "model/dropped_folder.h"

namespace zr4::ui {

QString FolderDropFilter::folderIn(const QMimeData* data) {
  // A drag of no items or of two or more items carries no folder; only a single URL is considered.
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().first();
  if (!url.isLocalFile()) return {};
  const QFileInfo info(url.toLocalFile());
  // workFolderForPath decides what the path stands for; it gets the absolute path with native
  // separators and whether it is a directory.
  const std::optional<std::string> folder =
      workFolderForPath(QDir::toNativeSeparators(info.absoluteFilePath()).toStdString(), info.isDir());
  return folder ? QString::fromStdString(*folder) : QString();
}

bool FolderDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (folderIn(drag->mimeData()).isEmpty()) {
        drag->ignore();
      } else {
        drag->acceptProposedAction();
      }
      // Returning true consumes the event, so the watched window's own drag handling never runs
      // for it.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString folder = folderIn(drop->mimeData());
      if (folder.isEmpty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      emit folderDropped(folder);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace zr4::ui
