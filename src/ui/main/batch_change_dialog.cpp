/*
 * Lets the user choose a field, an operation, a value and a scope (selected, filtered or all
 * units), turns them into an assignment such as `class=3`, and parses it with `parseAssignment`.
 * It then previews the resulting change set in a table before anything is applied. Every change to
 * the field, operation, value or scope reruns `updatePreview`, which keeps the parsed edit and its
 * change set; OK is enabled only while that set has at least one change. `applyChange` computes
 * the change again with `changeUnits` for the current scope and closes the dialog only on success.
 * Model errors arrive as code-page text and are converted for display.
 */
#include "main/batch_change_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <numeric>

#include "common/busy_cursor.h"
#include "common/code_page_text.h"
#include "common/dialogs.h"
#include "model/record_fields.h"
#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4::ui {

namespace {

// Thousands of preview rows would only slow the dialog down; the count says how many there are.
constexpr int kPreviewRows = 500;

// The size is passed explicitly because a `string_view` need not end in a NUL.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// These symbols form the assignment text. The bit operations share "+=" and "-=" with add and
// subtract, so the symbol alone does not tell them apart.
const char* operationSymbol(BatchOperation operation) {
  switch (operation) {
    case BatchOperation::SetTo:
      return "=";
    case BatchOperation::Add:
    case BatchOperation::SetBit:
      return "+=";
    case BatchOperation::Subtract:
    case BatchOperation::ClearBit:
      return "-=";
    case BatchOperation::MultiplyPercent:
      return "*=";
  }
  // Reached only for a value outside the enumerators, since the switch covers all of them.
  return "=";
}

}  // namespace

BatchChangeDialog::BatchChangeDialog(Document& document, const CountryNames& countries, std::vector<int> selected,
                                     std::optional<std::vector<int>> shown, QWidget* parent)
    : QDialog(parent),
      document_(document),
      countries_(countries),
      selected_(std::move(selected)),
      shown_(shown.value_or(std::vector<int>{})),
      all_(static_cast<size_t>(document.unitCount())) {
  setObjectName("batchChangeDialog");
  setWindowTitle(tr("Change units"));
  // `all_` holds every unit number from 0 to `unitCount()-1`; with 3 units it is {0, 1, 2}.
  std::iota(all_.begin(), all_.end(), 0);

  auto* scopeBox = new QGroupBox(tr("Units to change"), this);
  auto* scopeLayout = new QVBoxLayout(scopeBox);
  // The counts in these labels are fixed when the dialog is built.
  selectedScope_ = new QRadioButton(tr("Selected units (%1)").arg(selected_.size()), scopeBox);
  selectedScope_->setObjectName("selectedUnitsScope");
  shownScope_ = new QRadioButton(tr("Units shown by the filter (%1)").arg(shown_.size()), scopeBox);
  shownScope_->setObjectName("filteredUnitsScope");
  allScope_ = new QRadioButton(tr("All units (%1)").arg(all_.size()), scopeBox);
  allScope_->setObjectName("allUnitsScope");
  scopeLayout->addWidget(selectedScope_);
  scopeLayout->addWidget(shownScope_);
  scopeLayout->addWidget(allScope_);
  // The choice rests on whether a filter was passed, not on how many units it matched, so a filter
  // that matches none still shows its option with a count of 0.
  const bool filtered = shown.has_value();
  shownScope_->setVisible(filtered);
  // One selected row is only where the cursor stands: with a filter set, the filtered units are meant.
  if (selected_.size() > 1 || (!filtered && !selected_.empty())) {
    selectedScope_->setChecked(true);
  } else if (filtered) {
    shownScope_->setChecked(true);
  } else {
    allScope_->setChecked(true);
  }
  selectedScope_->setEnabled(!selected_.empty());

  fieldCombo_ = new QComboBox(this);
  fieldCombo_->setObjectName("batchFieldCombo");
  fieldCombo_->setAccessibleName(tr("Field"));
  // The combo's positions follow `batchFields()` order, which `currentField` relies on to map an
  // index back to a field.
  for (const BatchField& field : batchFields()) fieldCombo_->addItem(qs(field.label));
  operationCombo_ = new QComboBox(this);
  operationCombo_->setObjectName("batchOperationCombo");
  operationCombo_->setAccessibleName(tr("Operation"));
  valueEdit_ = new QLineEdit(this);
  valueEdit_->setObjectName("batchValueEdit");
  valueEdit_->setAccessibleName(tr("Value"));

  auto* form = new QFormLayout;
  auto* fieldLabel = new QLabel(tr("&Field"), this);
  // The "&" in each label plus its buddy gives an Alt shortcut that moves focus to the control.
  fieldLabel->setBuddy(fieldCombo_);
  auto* operationLabel = new QLabel(tr("&Operation"), this);
  operationLabel->setBuddy(operationCombo_);
  auto* valueLabel = new QLabel(tr("&Value"), this);
  valueLabel->setBuddy(valueEdit_);
  form->addRow(fieldLabel, fieldCombo_);
  form->addRow(operationLabel, operationCombo_);
  form->addRow(valueLabel, valueEdit_);

  messageLabel_ = new QLabel(this);
  messageLabel_->setObjectName("batchMessageLabel");
  messageLabel_->setWordWrap(true);
  // The message is selectable so that an error text can be copied.
  messageLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  preview_ = new QTableWidget(0, 4, this);
  preview_->setObjectName("batchPreviewTable");
  preview_->setAccessibleName(tr("Preview of the changes"));
  preview_->setHorizontalHeaderLabels({tr("Unit"), tr("Name"), tr("Old"), tr("New")});
  preview_->verticalHeader()->hide();
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview_->horizontalHeader()->setStretchLastSection(true);
  preview_->setColumnWidth(1, 200);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("batchButtons");
  okButton_ = buttons->button(QDialogButtonBox::Ok);
  okButton_->setObjectName("batchOkButton");

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addLayout(form, 1);
  top->addWidget(scopeBox);
  layout->addLayout(top);
  layout->addWidget(messageLabel_);
  layout->addWidget(preview_, 1);
  layout->addWidget(buttons);
  resize(640, 480);

  // Building the widgets emits nothing to these handlers, so the explicit `fieldChosen()` call
  // below fills the operations and makes the first preview.
  connect(fieldCombo_, &QComboBox::currentIndexChanged, this, &BatchChangeDialog::fieldChosen);
  connect(operationCombo_, &QComboBox::currentIndexChanged, this, &BatchChangeDialog::updatePreview);
  connect(valueEdit_, &QLineEdit::textChanged, this, &BatchChangeDialog::updatePreview);
  for (QRadioButton* scope : {selectedScope_, shownScope_, allScope_}) {
    // `toggled` fires for the button turning off as well as the one turning on; the check keeps it
    // to one preview per scope change.
    connect(scope, &QRadioButton::toggled, this, [this](bool on) {
      if (on) updatePreview();
    });
  }
  // Ok goes to `applyChange` and not straight to `accept`, so a failed change leaves the dialog
  // open.
  connect(buttons, &QDialogButtonBox::accepted, this, &BatchChangeDialog::applyChange);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  fieldChosen();
}

// Returns a reference to one of the three member lists, chosen by the checked button; all units is
// the fallback.
const std::vector<int>& BatchChangeDialog::units() const {
  if (selectedScope_->isChecked()) return selected_;
  if (shownScope_->isChecked()) return shown_;
  return all_;
}

const BatchField* BatchChangeDialog::currentField() const {
  const int index = fieldCombo_->currentIndex();
  const auto& fields = batchFields();
  // An empty combo reports index -1, which gives `nullptr` here.
  return index >= 0 && index < static_cast<int>(fields.size()) ? &fields[static_cast<size_t>(index)] : nullptr;
}

void BatchChangeDialog::fieldChosen() {
  const BatchField* field = currentField();
  if (!field) return;
  // The blocker keeps `clear` and `addItem` from starting a preview on a half-filled combo;
  // `updatePreview` is called once at the end instead.
  const QSignalBlocker blocker(operationCombo_);
  operationCombo_->clear();
  for (BatchOperation operation : batchOperations(*field)) {
    // The operation travels as the item's data and is read back as an int in `updatePreview`.
    operationCombo_->addItem(qs(batchOperationName(operation)), static_cast<int>(operation));
  }
  switch (field->kind) {
    case BatchField::Kind::Countries:
      valueEdit_->setPlaceholderText(tr("a country name or number (0-31)"));
      break;
    case BatchField::Kind::Bits:
      valueEdit_->setPlaceholderText(tr("a bit (1-8), or the whole byte for \"set to\""));
      break;
    case BatchField::Kind::Icon:
      valueEdit_->setPlaceholderText(tr("an icon name, up to 6 characters"));
      break;
    default:
      valueEdit_->setPlaceholderText(
          tr("%1 to %2; a percentage for \"multiply by %\"").arg(field->low).arg(field->high));
      break;
  }
  updatePreview();
}

std::string BatchChangeDialog::valueText(const BatchField& field, const UnitRecord& record) const {
  switch (field.kind) {
    case BatchField::Kind::Countries:
      return countryText(record, countries_);
    case BatchField::Kind::Icon:
      return trimBlanks(nulsToBlanks(record.iconNameRaw()));
    default:
      break;
  }
  const int value = recordFields()[static_cast<size_t>(field.column)].get(record);
  std::string text = std::to_string(value);
  // A class value with a known name gets that name after its number; an unknown class shows the
  // number alone.
  if (field.name == "class" && !className(value).empty()) text += " " + std::string(className(value));
  return text;
}

void BatchChangeDialog::updatePreview() {
  // Resetting to an error first means every early return below leaves OK disabled and makes
  // `applyChange` do nothing.
  pending_ = Error{""};
  preview_->setRowCount(0);
  okButton_->setEnabled(false);
  const BatchField* field = currentField();
  if (!field || operationCombo_->currentIndex() < 0) return;
  const QString typed = valueEdit_->text().trimmed();
  if (typed.isEmpty()) {
    messageLabel_->setText(tr("Type the value."));
    return;
  }
  // Text with characters the code page cannot hold is refused here with an explanation, before any
  // parsing.
  const std::optional<std::string> value = toCodePage(typed);
  if (!value) {
    messageLabel_->setText(codePageRefusal(typed));
    return;
  }
  const auto operation = static_cast<BatchOperation>(operationCombo_->currentData().toInt());
  std::string assignment = std::string(field->name) + operationSymbol(operation) + *value;
  // For example, with the percent operation "50" becomes "*=50%", while "50%" is left as typed.
  if (operation == BatchOperation::MultiplyPercent && assignment.back() != '%') assignment += '%';
  Result<BatchEdit> edit = parseAssignment(assignment, &countries_);
  if (!edit) {
    messageLabel_->setText(fromCodePage(edit.error()));
    return;
  }
  Result<ChangeSet> changes = batchChangeSet(document_, units(), {*edit});
  if (!changes) {
    messageLabel_->setText(fromCodePage(changes.error()));
    return;
  }
  const int count = static_cast<int>(changes->units.size());
  // For example, 1200 changes fill 500 rows, and the message adds that the first 500 are shown.
  const int rows = std::min(count, kPreviewRows);
  preview_->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    const UnitChange& change = changes->units[static_cast<size_t>(row)];
    const QString cells[4] = {QString::number(change.unit), fromCodePage(trimBlanks(document_.name(change.unit))),
                              fromCodePage(valueText(*field, document_.record(change.unit))),
                              fromCodePage(valueText(*field, change.record))};
    for (int column = 0; column < 4; ++column) preview_->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  QString message = tr("%1 of %2 units will change.").arg(count).arg(units().size());
  if (count > rows) message += tr(" The first %1 are shown.").arg(rows);
  messageLabel_->setText(message);
  // The edit and its change set are stored together, and only after both succeeded.
  pendingEdit_ = *edit;
  pending_ = std::move(changes);
  okButton_->setEnabled(count > 0);
}

void BatchChangeDialog::applyChange() {
  // Guards against a press while no valid, non-empty preview is pending.
  if (!pending_ || pending_->units.empty()) return;
  Result<ChangeSet> applied = Error{""};
  {
    // The scoped block restores the cursor before any message box appears.
    BusyCursor busy;
    // The change is computed again for the scope's units at this moment rather than taken from the
    // previewed set.
    applied = changeUnits(document_, units(), {pendingEdit_}, "Change units");
  }
  if (!applied) {
    dialogs().inform(fromCodePage(applied.error()));
    // After a failure the preview is rebuilt, so it matches the document as it now stands.
    updatePreview();
    return;
  }
  accept();
}

}  // namespace zr4::ui
