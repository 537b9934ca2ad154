/*
 * A small window that shows one name read-only and emits returned whenever it is closed, by its
 * Return button or by the window frame; showName fills it and brings it to the front.
 */
#include "editor/country_name_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zr4::ui {

CountryNameWindow::CountryNameWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::Dialog) {
  setObjectName(QStringLiteral("countryNameWindow"));
  setWindowTitle(QStringLiteral("Country Name in GUI97.txt (deu/fra)"));
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(QStringLiteral("countryNameEdit"));
  nameEdit_->setReadOnly(true);
  nameEdit_->setMinimumWidth(320);
  auto* returnButton = new QPushButton(QStringLiteral("Return"), this);
  returnButton->setObjectName(QStringLiteral("returnButton"));
  returnButton->setAutoDefault(true);
  connect(returnButton, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nameEdit_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(returnButton);
  layout->addLayout(row);
  // Focus given to the window lands on Return, so after showName's setFocus, Enter presses it and
  // closes the window.
  setFocusProxy(returnButton);
}

void CountryNameWindow::showName(const QString& name) {
  nameEdit_->setText(name);
  // The cursor goes to the start, so a long name shows its beginning.
  nameEdit_->setCursorPosition(0);
  show();
  raise();
  activateWindow();
  setFocus();
}

QString CountryNameWindow::shownName() const { return nameEdit_->text(); }

// Every accepted close emits returned, so the editor hears of both ways out.
void CountryNameWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit returned();
}

}  // namespace zr4::ui
