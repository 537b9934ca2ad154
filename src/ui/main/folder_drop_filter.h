#pragma once

#include <QObject>
#include <QString>

class QMimeData;

namespace zr4::ui {

// Lets a window take a dropped work folder (or its equip97.eqp) from a file manager. Installed as an event
// filter on a window that accepts drops; anything else dropped is refused while it is dragged.
class FolderDropFilter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // The work folder a drag carries: exactly one local folder or equip97.eqp; empty otherwise.
  static QString folderIn(const QMimeData* data);

 signals:
  void folderDropped(const QString& folder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zr4::ui
