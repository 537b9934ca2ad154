/*
 * Routes every message through one Dialogs object. dialogs() returns a test-installed
 * implementation when one is set, otherwise a function-local MessageBoxDialogs. The message-box
 * methods share run(), which shows a modal box over the active window and maps the clicked button
 * to an Answer.
 */
#include "common/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zr4::ui {

namespace {
// Not owned; setDialogs sets it and every dialogs() call reads it, so an installed implementation
// answers all later messages.
Dialogs* g_installed = nullptr;

Dialogs::Answer toAnswer(QMessageBox::StandardButton b) {
  switch (b) {
    case QMessageBox::Yes:
      return Dialogs::Answer::Yes;
    case QMessageBox::No:
      return Dialogs::Answer::No;
    default:
      // Every result other than Yes or No, Cancel included, reads as Cancel.
      return Dialogs::Answer::Cancel;
  }
}

QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString& text, const QString& title,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
  QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
  box.setDefaultButton(def);
  // exec() returns the clicked standard button's value, which is cast back here.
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

Dialogs::Answer MessageBoxDialogs::askYesNoOverList(const QString& text, const QString& list, const QString& title) {
  QDialog box(QApplication::activeWindow());
  box.setWindowTitle(title);
  auto* label = new QLabel(text, &box);
  label->setWordWrap(true);
  auto* items = new QPlainTextEdit(list, &box);
  items->setObjectName(QStringLiteral("questionList"));
  items->setReadOnly(true);
  items->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The list's accessible name is the question's first line, e.g. "Delete these units?\nThey are
  // used by..." gives "Delete these units?".
  items->setAccessibleName(text.section(QLatin1Char('\n'), 0, 0));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, &box);
  buttons->button(QDialogButtonBox::Yes)->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(label);
  // Stretch factor 1 gives the list the height gained on resizing, while the label and buttons
  // keep theirs.
  layout->addWidget(items, 1);
  layout->addWidget(buttons);
  box.resize(640, 480);
  // Anything but accepting, closing the window included, counts as No; this question never answers
  // Cancel.
  return box.exec() == QDialog::Accepted ? Answer::Yes : Answer::No;
}

}  // namespace zr4::ui
