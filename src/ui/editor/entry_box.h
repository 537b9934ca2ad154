#pragma once

#include <QLineEdit>

#include "editor/entry_rules.h"

namespace zr4::ui {

// A number box of the unit editor: entering it selects the whole text so that typing replaces it; leaving
// it replaces the text by its normalised value (when it has a rule).
class EntryBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EntryBox(const EntryRule* rule, QWidget* parent = nullptr);

  const EntryRule* rule() const { return rule_; }
  // The normalised value of the text as it stands (the rule's replacement for an empty box).
  int value() const;
  void setValue(int value);
  void normalise();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const EntryRule* rule_;
  bool selectOnRelease_ = false;
};

}  // namespace zr4::ui
