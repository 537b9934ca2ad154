#pragma once

#include <QApplication>
#include <QCursor>

namespace zr4::ui {

// Shows the busy pointer for the lifetime of the guard.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace zr4::ui
