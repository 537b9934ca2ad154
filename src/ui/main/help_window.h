#pragma once

#include <QDialog>

class QTextBrowser;

namespace zr4::ui {

// "How do I...": the colour legend of the boxes and the common tasks.
class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  QTextBrowser* text() const { return text_; }

 private:
  QTextBrowser* text_;
};

}  // namespace zr4::ui
