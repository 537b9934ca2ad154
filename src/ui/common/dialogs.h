#pragma once

#include <QString>

class QWidget;

namespace zr4::ui {

// Every message box and question of the program goes through this interface, so that tests can answer
// from a script and check the exact texts.
class Dialogs {
 public:
  enum class Answer { Yes, No, Cancel };
  virtual ~Dialogs() = default;
  // A message with an OK button. An empty title gives a box without title text.
  virtual void inform(const QString& text, const QString& title = QString()) = 0;
  virtual Answer askYesNo(const QString& text, const QString& title = QString()) = 0;
  virtual Answer askYesNoCancel(const QString& text, const QString& title = QString()) = 0;
  // A Yes/No question over a list too long for a message box (one item a line), shown scrollable.
  virtual Answer askYesNoOverList(const QString& text, const QString& list, const QString& title = QString()) {
    return askYesNo(text + QStringLiteral("\n\n") + list, title);
  }
};

// The dialogs in use: message boxes unless a test installed its own.
Dialogs& dialogs();
// Installs an implementation (not owned); nullptr goes back to message boxes.
void setDialogs(Dialogs* dialogs);

// The application's implementation with QMessageBox, parented to the active window.
class MessageBoxDialogs : public Dialogs {
 public:
  void inform(const QString& text, const QString& title) override;
  Answer askYesNo(const QString& text, const QString& title) override;
  Answer askYesNoCancel(const QString& text, const QString& title) override;
  Answer askYesNoOverList(const QString& text, const QString& list, const QString& title) override;
};

}  // namespace zr4::ui
