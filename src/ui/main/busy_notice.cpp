#include "main/busy_notice.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace zr4::ui {

BusyNotice::BusyNotice(QWidget* over) : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("busyNotice");
  setWindowTitle("Just to let you know I'm working");
  auto* text = new QLabel("I'm working on the job, have patience.....", this);
  text->setObjectName("busyText");
  text->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->addWidget(text);
  adjustSize();
  if (over) move(over->geometry().center() - rect().center());
  show();
  // The job that follows blocks the event loop: paint the notice before it starts.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zr4::ui
