#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "model/batch_change.h"
#include "model/country_text.h"
#include "model/document.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zr4::ui {

// "Change units...": one field of many units at once. The user picks the units (the selected rows, the
// rows the filter shows, or every unit), a field by its editor label, an operation and a value, and sees
// every change before OK applies them as one step. A change that would leave a field's range is shown
// with its message and cannot be applied.
class BatchChangeDialog : public QDialog {
  Q_OBJECT

 public:
  // `shown` holds the units the filter shows, or nothing when no filter is set.
  BatchChangeDialog(Document& document, const CountryNames& countries, std::vector<int> selected,
                    std::optional<std::vector<int>> shown, QWidget* parent = nullptr);

  // The units the change would reach, as the scope buttons say.
  const std::vector<int>& units() const;

 private:
  void fieldChosen();
  void updatePreview();
  void applyChange();
  const BatchField* currentField() const;
  std::string valueText(const BatchField& field, const UnitRecord& record) const;

  Document& document_;
  const CountryNames& countries_;
  std::vector<int> selected_;
  std::vector<int> shown_;
  std::vector<int> all_;

  QRadioButton* selectedScope_ = nullptr;
  QRadioButton* shownScope_ = nullptr;
  QRadioButton* allScope_ = nullptr;
  QComboBox* fieldCombo_ = nullptr;
  QComboBox* operationCombo_ = nullptr;
  QLineEdit* valueEdit_ = nullptr;
  QLabel* messageLabel_ = nullptr;
  QTableWidget* preview_ = nullptr;
  QPushButton* okButton_ = nullptr;
  Result<ChangeSet> pending_ = Error{""};
  BatchEdit pendingEdit_;
};

}  // namespace zr4::ui
