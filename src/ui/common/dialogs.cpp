#include "common/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace zr4::ui {

namespace {
Dialogs* g_installed = nullptr;

Dialogs::Answer toAnswer(QMessageBox::StandardButton b) {
  switch (b) {
    case QMessageBox::Yes:
      return Dialogs::Answer::Yes;
    case QMessageBox::No:
      return Dialogs::Answer::No;
    default:
      return Dialogs::Answer::Cancel;
  }
}

QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString& text, const QString& title,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
  QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
  box.setDefaultButton(def);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}
}  // namespace

Dialogs& dialogs() {
  static MessageBoxDialogs boxes;
  return g_installed ? *g_installed : boxes;
}

void setDialogs(Dialogs* d) { g_installed = d; }

void MessageBoxDialogs::inform(const QString& text, const QString& title) {
  run(QMessageBox::NoIcon, text, title, QMessageBox::Ok, QMessageBox::Ok);
}

Dialogs::Answer MessageBoxDialogs::askYesNo(const QString& text, const QString& title) {
  return toAnswer(run(QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes));
}

Dialogs::Answer MessageBoxDialogs::askYesNoCancel(const QString& text, const QString& title) {
  return toAnswer(run(QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                      QMessageBox::Yes));
}

}  // namespace zr4::ui
