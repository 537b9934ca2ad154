#pragma once

#include <QWidget>

class QPushButton;

namespace zr4::ui {

class FolderBrowser;

// Picks the folder of another equipment pair, the way "Load work E-file" does, for comparing and merging.
// The caller reads the pair; closing the window from its frame counts as Cancel.
class PairPickerWindow : public QWidget {
  Q_OBJECT

 public:
  PairPickerWindow(const QString& title, const QString& hint, const QString& buttonText, const QString& startFolder);

  FolderBrowser* browser() const { return browser_; }

 signals:
  void picked(const QString& folder);
  void cancelled();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void finish(bool pick);

  FolderBrowser* browser_;
  bool finished_ = false;
};

}  // namespace zr4::ui
