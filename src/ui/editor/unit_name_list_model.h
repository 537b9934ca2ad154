#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QSet>

#include "model/document.h"

namespace zr4::ui {

// The unit names in the unit list's display order, as the editor's name chooser (names) or the
// model-unit list ("<number> <name>") show them. A view over the document: nothing is copied, except a
// name typed into the chooser and left unstored, which that entry keeps showing until the editor stores the
// unit (forgetTyped) or the list is rebuilt.
class UnitNameListModel : public QAbstractListModel, private DocumentObserver {
  Q_OBJECT
 public:
  enum class Form { Names, ModelEntries };
  UnitNameListModel(Document& document, Form form, QObject* parent = nullptr);
  ~UnitNameListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Drops an unstored typed name, so the entry shows the stored one again.
  void forgetTyped(int unit);
  void forgetAllTyped();

  // The model-unit entries as the spreadsheet return writes them (number padded to 5 characters), until
  // the list is rebuilt; an entry the editor rewrites on storing its unit takes the usual form again.
  void useGridForm();
  void entryRewritten(int unit);

 private:
  void unitChanged(int unit) override;
  void listReset() override;

  Document& document_;
  Form form_;
  QHash<int, QString> typed_;  // unit number -> unstored name typed into the chooser
  bool gridForm_ = false;
  QSet<int> rewritten_;  // units whose entry the editor rewrote since the spreadsheet return
};

}  // namespace zr4::ui
