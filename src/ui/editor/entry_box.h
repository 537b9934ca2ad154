#pragma once

#include <QLineEdit>

#include "editor/entry_rules.h"

namespace zr4::ui {

// A number box of the unit editor: entering it selects the whole text so that typing replaces it; leaving
// it after an edit replaces the text by its normalised value (when it has a rule). A box filled from a
// record and left alone keeps showing, and storing keeps, the record's value, whatever it is.
class EntryBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EntryBox(const EntryRule* rule, QWidget* parent = nullptr);

  const EntryRule* rule() const { return rule_; }
  // The normalised value of the text as it stands (the rule's replacement for an empty box).
  int value() const;
  // Shows a value as the program computed it (the prestige calculator): it counts as an edit.
  void setValue(int value);
  // Shows a stored value; the box is unedited until the user changes it.
  void fill(int value);
  void normalise();
  // Whether the text was changed since the last fill, by the user or by setValue.
  bool edited() const { return edited_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const EntryRule* rule_;
  bool selectOnRelease_ = false;
  bool edited_ = false;
};

}  // namespace zr4::ui
