/*
 * Serves each entry of the document's display order as one list row, reading names from the
 * document on every `data` call instead of copying them. The only state held here is the
 * typed-name overrides (Names form) and the grid-form flags (ModelEntries form). The document
 * reports changes through the observer calls: `unitChanged` repaints one row and `listReset` drops
 * all local state inside a model reset. The model registers with the document on construction and
 * removes itself on destruction, so the document has to outlive it.
 */
#include "editor/unit_name_list_model.h"

#include "common/code_page_text.h"
#include "editor/editor_texts.h"

namespace zr4::ui {

UnitNameListModel::UnitNameListModel(Document& document, Form form, QObject* parent)
    : QAbstractListModel(parent), document_(document), form_(form) {
  document_.addObserver(this);
}

UnitNameListModel::~UnitNameListModel() { document_.removeObserver(this); }

int UnitNameListModel::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has children; the count is read live from the order on each call,
  // never cached.
  return parent.isValid() ? 0 : static_cast<int>(document_.order().size());
}

QVariant UnitNameListModel::data(const QModelIndex& index, int role) const {
  // A row past the order's end gets an empty variant instead of an out-of-range index into
  // `order()`.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const int unit = document_.order()[static_cast<size_t>(index.row())];
  if (form_ == Form::ModelEntries) {
    // After `useGridForm`, for example, unit 7 shows in the padded grid form until
    // `entryRewritten(7)` is called, and then shows the usual form.
    const bool padded = gridForm_ && !rewritten_.contains(unit);
    return fromCodePage(padded ? gridModelListEntry(unit, document_.name(unit))
                               : modelListEntry(unit, document_.name(unit)));
  }
  // Typed names are kept as Qt strings, so they can hold text that the code page cannot, and they
  // take the place of the stored name.
  auto it = typed_.constFind(unit);
  return it != typed_.constEnd() ? *it : fromCodePage(document_.name(unit));
}

bool UnitNameListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // This matches `flags`: only the Names form is editable, so model-unit entries refuse any edit.
  if (form_ != Form::Names || !index.isValid() || index.row() >= rowCount()) return false;
  if (role != Qt::DisplayRole && role != Qt::EditRole) return false;
  const int unit = document_.order()[static_cast<size_t>(index.row())];
  const QString text = value.toString();
  // Typing the stored name again drops the override, so the entry follows the document again.
  if (text == fromCodePage(document_.name(unit))) {
    typed_.remove(unit);
  } else {
    typed_.insert(unit, text);
  }
  emit dataChanged(index, index);
  return true;
}

Qt::ItemFlags UnitNameListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractListModel::flags(index);
  if (form_ == Form::Names) f |= Qt::ItemIsEditable;
  return f;
}

void UnitNameListModel::forgetTyped(int unit) {
  // `remove` returns how many entries went; zero means nothing was typed for this unit, so no
  // repaint is needed.
  if (typed_.remove(unit) == 0) return;
  // A unit that is not in the display order gives a negative row and no signal.
  const int row = document_.rowOfUnit(unit);
  if (row >= 0) emit dataChanged(index(row), index(row));
}

void UnitNameListModel::forgetAllTyped() {
  if (typed_.isEmpty()) return;
  typed_.clear();
  // A single `dataChanged` over the whole range repaints every row at once.
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

void UnitNameListModel::useGridForm() {
  gridForm_ = true;
  // Clearing `rewritten_` puts every entry back into the padded form.
  rewritten_.clear();
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

void UnitNameListModel::entryRewritten(int unit) {
  // Outside grid form there is nothing to undo, and a unit already rewritten has already been
  // repainted.
  if (!gridForm_ || rewritten_.contains(unit)) return;
  rewritten_.insert(unit);
  const int row = document_.rowOfUnit(unit);
  if (row >= 0) emit dataChanged(index(row), index(row));
}

void UnitNameListModel::unitChanged(int unit) {
  const int row = document_.rowOfUnit(unit);
  if (row >= 0 && row < rowCount()) emit dataChanged(index(row), index(row));
}

void UnitNameListModel::listReset() {
  // The local state is cleared between the begin and end calls, so no view sees old typed names or
  // padding against the new list.
  beginResetModel();
  typed_.clear();
  gridForm_ = false;
  rewritten_.clear();
  endResetModel();
}

}  // namespace zr4::ui
