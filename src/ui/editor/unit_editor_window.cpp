#include "editor/unit_editor_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/code_page_text.h"
#include "common/dialogs.h"
#include "common/edit_menu.h"
#include "common/settings_location.h"
#include "editor/country_name_window.h"
#include "editor/editor_texts.h"
#include "editor/model_unit_window.h"
#include "editor/prestige.h"
#include "editor/sound_preview.h"
#include "editor/unit_form.h"
#include "editor/unit_name_list_model.h"
#include "io/paths.h"
#include "model/unit_name.h"
#include "model/unit_operations.h"
#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4::ui {

UnitEditorWindow::UnitEditorWindow(AppContext& context, QWidget* mainWindow)
    : QWidget(nullptr), context_(context), document_(context.document), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("unitEditorWindow"));
  setWindowTitle(QString::fromLatin1(kEditorWindowTitle) + QStringLiteral("[*]"));
  names_ = new UnitNameListModel(document_, UnitNameListModel::Form::Names, this);
  modelEntries_ = new UnitNameListModel(document_, UnitNameListModel::Form::ModelEntries, this);
  sound_ = new SoundPreview(this);
  buildWindow();
  refreshResources();
  document_.addObserver(this);
  // An undo or redo refills the form from the document: typed values would be lost without a word.
  addUndoBlocker(this, [this]() -> QString {
    if (!holdsUnstoredValues()) return {};
    return tr("Unit %1 has values typed in the unit editor that are not stored. Click \"Use unitdata\" to keep "
              "them, or \"Exit Edit Screen\" to drop them, then undo or redo.")
        .arg(document_.recordIndex());
  });
}

UnitEditorWindow::~UnitEditorWindow() {
  removeUndoBlocker(this);
  document_.removeObserver(this);
}

bool UnitEditorWindow::holdsUnstoredValues() const {
  const int unit = document_.recordIndex();
  if (!isVisible() || unit < 0 || unit >= document_.unitCount()) return false;
  if (nameCombo_->currentText().trimmed() != fromCodePage(document_.name(unit)).trimmed()) return true;
  const UnitRecord& stored = document_.record(unit);
  UnitRecord shown = form_->read();
  // The stored icon name and Index come from the store itself, not from the boxes.
  shown.icon_name = stored.icon_name;
  shown.Index = stored.Index;
  return !(shown == stored);
}

void UnitEditorWindow::showCaption() {
  // "[*]": the platform's mark for unsaved work, shown while the document's changed flag is set.
  setWindowTitle(
      QString::fromStdString(editorCaption(document_.unitCount(), static_cast<int>(document_.usedIcons().size()))) +
      QStringLiteral("[*]"));
  setWindowModified(document_.changed());
}

void UnitEditorWindow::documentChanged(const Document&, const DocumentChange& change) {
  setWindowModified(document_.changed());
  // An undo or redo shows its state at once; the editor's own commands refill the form themselves.
  if (!isVisible()) return;
  if (change.cause != DocumentChange::Cause::Undo && change.cause != DocumentChange::Cause::Redo) return;
  document_.selectRow(std::min(document_.currentUnit(), document_.unitCount() - 1));
  openUnit();
  showCaption();
}

// ---------------------------------------------------------------------------------------------------------
// Building

void UnitEditorWindow::buildWindow() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("editorMenuBar"));
  outer->setMenuBar(bar);
  addEditMenu(bar, document_, this);
  // Everything but the child windows sits on this body, which the child windows disable while open.
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("editorBody"));
  outer->addWidget(body);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);

  // Top bar: unit number, name chooser, navigation and the window's commands.
  auto* top = new QHBoxLayout;
  auto* numberLabel = new QLabel(QStringLiteral("Unit #"));
  unitNumberEdit_ = new QLineEdit;
  unitNumberEdit_->setObjectName(QStringLiteral("unitNumberEdit"));
  unitNumberEdit_->setReadOnly(true);
  unitNumberEdit_->setFocusPolicy(Qt::ClickFocus);
  unitNumberEdit_->setFixedWidth(56);
  unitNumberEdit_->setToolTip(QStringLiteral("Unit number in Equip97.eqp / Equip97.txt(deu/fra)"));
  unitNumberEdit_->setProperty("role", QStringLiteral("info"));
  numberLabel->setBuddy(unitNumberEdit_);

  nameCombo_ = new QComboBox;
  nameCombo_->setObjectName(QStringLiteral("unitNameCombo"));
  nameCombo_->setEditable(true);
  nameCombo_->setInsertPolicy(QComboBox::NoInsert);
  nameCombo_->setCompleter(nullptr);
  nameCombo_->setModel(names_);
  nameCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  nameCombo_->setMinimumContentsLength(30);
  nameCombo_->setMaxVisibleItems(25);
  nameCombo_->setToolTip(
      QStringLiteral("Unitname. Write a new name and save. (Use up and Down Arrow for scrolling through the Units)"));
  nameCombo_->setProperty("role", QStringLiteral("name"));
  nameCombo_->installEventFilter(this);
  nameCombo_->lineEdit()->installEventFilter(this);
  // An editable combo box jumps to the first entry whose text equals the typed one when editing ends
  // (Enter, or focus leaving for the store button). Two units may share a name, and a typed name is a
  // rename of the current unit: only picking an entry navigates.
  disconnect(nameCombo_->lineEdit(), &QLineEdit::editingFinished, nameCombo_, nullptr);
  connect(nameCombo_, &QComboBox::activated, this, &UnitEditorWindow::openPosition);
  auto* nameLabel = new QLabel(QStringLiteral("Unit &name"));
  nameLabel->setBuddy(nameCombo_);

  prevButton_ = new QPushButton(QStringLiteral("Prev Unit"));
  prevButton_->setObjectName(QStringLiteral("prevUnitButton"));
  nextButton_ = new QPushButton(QStringLiteral("Next Unit"));
  nextButton_->setObjectName(QStringLiteral("nextUnitButton"));
  connect(prevButton_, &QPushButton::clicked, this, [this] { movePosition(-1); });
  connect(nextButton_, &QPushButton::clicked, this, [this] { movePosition(1); });

  copyButton_ = new QPushButton(QStringLiteral("Copy Unitdata From..."));
  copyButton_->setObjectName(QStringLiteral("copyUnitDataButton"));
  copyButton_->setToolTip(QStringLiteral("Click to copy data from another unit."));
  connect(copyButton_, &QPushButton::clicked, this, &UnitEditorWindow::openModelWindow);

  storeButton_ = new QPushButton(QStringLiteral("Use unitdata"));
  storeButton_->setObjectName(QStringLiteral("useUnitDataButton"));
  storeButton_->setToolTip(
      QStringLiteral("Click to use these settings for this unit. (You just change the unitdata "
                     "in storage, E-file is saved from the Main Screen.)"));
  connect(storeButton_, &QPushButton::clicked, this, &UnitEditorWindow::storeUnit);

  exitButton_ = new QPushButton(QStringLiteral("Exit Edit Screen"));
  exitButton_->setObjectName(QStringLiteral("exitEditScreenButton"));
  exitButton_->setToolTip(QStringLiteral("Click to Return to Main Screen. (Click \"") + storeButton_->text() +
                          QStringLiteral("\" first, if you want to use the current settings for this unit.)"));
  connect(exitButton_, &QPushButton::clicked, this, &UnitEditorWindow::leave);

  top->addWidget(numberLabel);
  top->addWidget(unitNumberEdit_);
  top->addSpacing(8);
  top->addWidget(nameLabel);
  top->addWidget(nameCombo_, 1);
  top->addWidget(prevButton_);
  top->addWidget(nextButton_);
  top->addSpacing(16);
  top->addWidget(copyButton_);
  top->addWidget(storeButton_);
  top->addWidget(exitButton_);
  layout->addLayout(top);

  // Made after the top bar so that the tab order runs from the name chooser into the form.
  form_ = new UnitForm(context_.resources);
  connect(form_, &UnitForm::soundRequested, this, &UnitEditorWindow::playSound);
  connect(form_, &UnitForm::countryNameRequested, this, &UnitEditorWindow::showCountryName);
  layout->addWidget(form_, 1);

  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);

  // Colour legend of the program: dark yellow the name, grey information, blue lists, white typing.
  setStyleSheet(
      QStringLiteral("QComboBox[role=\"name\"] { background: #c8b400; }"
                     "QLineEdit[role=\"info\"] { background: #d8d8d8; }"
                     "QComboBox[role=\"list\"] { background: #cfe0ff; }"
                     "QRadioButton:checked { background: #ffef60; border-radius: 3px; }"));

  modelWindow_ = new ModelUnitWindow(modelEntries_, this);
  connect(modelWindow_, &ModelUnitWindow::modelChosen, this, [this](int row) {
    copyFromModel(row);
    endModelWindow();
  });
  connect(modelWindow_, &ModelUnitWindow::cancelled, this, &UnitEditorWindow::endModelWindow);
  countryWindow_ = new CountryNameWindow(this);
  connect(countryWindow_, &CountryNameWindow::returned, this, [this, body] {
    body->setEnabled(true);
    raise();
    activateWindow();
  });

  resize(1260, 720);
}

void UnitEditorWindow::refreshResources() { form_->refreshResources(); }

// ---------------------------------------------------------------------------------------------------------
// Opening and navigation

void UnitEditorWindow::openAtRow(int row) {
  if (row < 0 || row >= static_cast<int>(document_.order().size())) return;
  document_.selectRow(row);
  // Coming from the main list, the chooser shows the names as stored: names typed and left unstored
  // during an earlier visit are gone.
  names_->forgetAllTyped();
  show();
  if (mainWindow_) mainWindow_->hide();
  openUnit();
  showCaption();
  raise();
  activateWindow();
}

void UnitEditorWindow::openPosition(int position) {
  if (position < 0 || position >= static_cast<int>(document_.order().size())) return;
  document_.selectRow(position);
  emit currentRowChanged(position);
  openUnit();
}

void UnitEditorWindow::movePosition(int delta) {
  commitTypedName();
  const int target = document_.currentUnit() + delta;
  if (target < 0 || target >= nameCombo_->count()) return;
  openPosition(target);
}

void UnitEditorWindow::openUnit() {
  const int unit = document_.recordIndex();
  if (unit < 0 || unit >= document_.unitCount()) return;
  const UnitRecord& record = document_.record(unit);
  form_->showRarity(rarityFactor(record));
  unitNumberEdit_->setText(QString::number(unit));
  nameCombo_->setCurrentIndex(document_.currentUnit());
  form_->fill(record, IconContext::OpenUnit);
  nameCombo_->setFocus();
  nameCombo_->lineEdit()->selectAll();
}

// A name typed into the chooser stays in its entry when the user moves on without storing.
void UnitEditorWindow::commitTypedName() {
  const int position = nameCombo_->currentIndex();
  if (position < 0) return;
  const QString typed = nameCombo_->currentText();
  if (typed != nameCombo_->itemText(position)) nameCombo_->setItemText(position, typed);
}

bool UnitEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == nameCombo_ || watched == nameCombo_->lineEdit()) {
    if (event->type() == QEvent::KeyPress) {
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
          commitTypedName();
          break;
        default:
          break;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // The combo box, not its line edit, holds the focus; both are watched since either may report it.
      commitTypedName();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// Commands

void UnitEditorWindow::storeUnit() {
  commitTypedName();
  // The main list follows the stored unit, so that its commands work on it after the editor closes.
  emit currentRowChanged(document_.currentUnit());
  const int unit = document_.recordIndex();
  if (unit < 0 || unit >= document_.unitCount()) return;

  const QString typed = nameCombo_->currentText();
  const std::optional<std::string> bytes = toCodePage(typed);
  if (!bytes) {
    dialogs().inform(codePageRefusal(typed));
    return;
  }
  const std::string name = trimBlanks(*bytes);
  if (const std::optional<std::string> refusal = storeNameRefusal(name)) {
    names_->forgetTyped(unit);
    dialogs().inform(qs(*refusal));
    return;
  }
  if (auto refusal = nameLengthRefusal(unit, name)) {
    dialogs().inform(QString::fromStdString(*refusal + " Nothing was stored."));
    return;
  }
  if (asksSpecialBitQuestion(form_->read()) &&
      dialogs().askYesNo(QString::fromLatin1(kSpecialBitQuestion)) == Dialogs::Answer::Yes) {
    form_->checkSpecial(0);
  }
  UnitRecord record = form_->read();
  const int icon = form_->iconIndex();
  record.icon_name = icon >= 0 ? iconNameFromEntry(form_->archiveEntryName(icon)) : document_.record(unit).icon_name;
  if (Status s = zr4::storeUnit(document_, unit, record, name); !s) {
    dialogs().inform(QString::fromStdString(s.error()));
    return;
  }
  names_->forgetTyped(unit);
  modelEntries_->entryRewritten(unit);
  openUnit();
}

void UnitEditorWindow::gridApplied() { modelEntries_->useGridForm(); }

void UnitEditorWindow::leave() {
  commitTypedName();
  hide();
  if (mainWindow_) {
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
  emit returnedToMain();
}

void UnitEditorWindow::keyPressEvent(QKeyEvent* event) {
  // Esc that no control took (an open list takes its own) leaves as "Exit Edit Screen" does.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    leave();
    return;
  }
  QWidget::keyPressEvent(event);
}

void UnitEditorWindow::closeEvent(QCloseEvent* event) {
  // The editor is left only through "Exit Edit Screen".
  event->ignore();
}

void UnitEditorWindow::openModelWindow() {
  commitTypedName();
  findChild<QWidget*>(QStringLiteral("editorBody"))->setEnabled(false);
  modelWindow_->open(document_.currentUnit());
}

void UnitEditorWindow::endModelWindow() {
  findChild<QWidget*>(QStringLiteral("editorBody"))->setEnabled(true);
  raise();
  activateWindow();
}

void UnitEditorWindow::copyFromModel(int row) {
  if (row < 0 || row >= static_cast<int>(document_.order().size())) return;
  const int edited = document_.recordIndex();
  if (edited < 0 || edited >= document_.unitCount()) return;
  const QString entry = modelEntries_->index(row).data().toString().trimmed();
  if (entry.isEmpty()) return;
  const int model = document_.order()[static_cast<size_t>(row)];
  const UnitRecord copied = modelCopyRecord(document_.record(edited), document_.record(model));
  form_->fill(copied, IconContext::ModelCopy);
  // The model's icon is stored at once (the rest waits for "Use unitdata"); filling the form wrote nothing.
  if (const UnitIconLookup lookup = findUnitIcon(context_.resources.archive, copied); lookup.index) {
    const Status s = storeUnitIconName(document_, edited, form_->archiveEntryName(*lookup.index));
    if (!s) dialogs().inform(QString::fromStdString(s.error()));
  }
}

void UnitEditorWindow::showCountryName(int country) {
  if (country < 0 || country >= 32) return;
  findChild<QWidget*>(QStringLiteral("editorBody"))->setEnabled(false);
  countryWindow_->showName(fromCodePage(context_.resources.countryNames[static_cast<size_t>(country)]));
}

void UnitEditorWindow::playSound(SoundSeries series, int index) {
  const GameResources& res = context_.resources;
  const std::string fileName = soundFileName(series, index);
  const std::string path = io::joinPath(res.settings.soundFolder, fileName);
  const std::optional<std::string> found = io::findFileNoCase(res.settings.soundFolder, fileName);
  if (!found) {
    dialogs().inform(QString::fromStdString(soundNotFoundMessage(path)));
    return;
  }
  // A portable copy keeps test.wav beside itself; an installed one in the user's cache folder.
  const std::string scratch = scratchFolderFor(res.outputs, settingsFolderOf(res));
  if (!prepareScratchFolder(scratch)) {
    dialogs().inform(tr("Cannot create the folder %1 for the sound preview.").arg(QString::fromStdString(scratch)));
    return;
  }
  sound_->play(*found, io::joinPath(scratch, kTestWavName));
}

}  // namespace zr4::ui
