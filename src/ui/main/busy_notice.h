#pragma once

#include <QWidget>

namespace zr4::ui {

// "Just to let you know I'm working": shown for the lifetime of the object while a long job runs on the
// user-interface thread.
class BusyNotice : public QWidget {
  Q_OBJECT

 public:
  explicit BusyNotice(QWidget* over);
};

}  // namespace zr4::ui
