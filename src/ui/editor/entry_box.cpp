#include "editor/entry_box.h"

#include <QFocusEvent>

namespace zr4::ui {

EntryBox::EntryBox(const EntryRule* rule, QWidget* parent) : QLineEdit(parent), rule_(rule) {
  // Typed numbers never need more; the limit also keeps a pasted text from growing without end.
  setMaxLength(rule ? 32 : 64);
  connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

int EntryBox::value() const { return rule_ ? normaliseEntry(text().toStdString(), *rule_) : 0; }

void EntryBox::setValue(int value) {
  setText(QString::number(value));
  edited_ = true;
}

void EntryBox::fill(int value) {
  setText(QString::number(value));
  edited_ = false;
}

void EntryBox::normalise() {
  if (!rule_) return;
  const QString normalised = QString::number(value());
  if (normalised != text()) setText(normalised);
}

void EntryBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  selectAll();
  // A click places the cursor after focusing; select again once the click is done.
  selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
}

void EntryBox::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (selectOnRelease_ && !hasSelectedText()) selectAll();
  selectOnRelease_ = false;
}

void EntryBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  selectOnRelease_ = false;
  // Passing through a box is no edit: a stored value outside the box's range stays as it is.
  if (edited_) normalise();
}

}  // namespace zr4::ui
