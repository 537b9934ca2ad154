#include "editor/unit_editor_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cassert>

#include "common/code_page_text.h"
#include "common/dialogs.h"
#include "editor/country_name_window.h"
#include "editor/editor_texts.h"
#include "editor/entry_box.h"
#include "editor/model_unit_window.h"
#include "editor/pixel_picture.h"
#include "editor/prestige.h"
#include "editor/sound_preview.h"
#include "editor/unit_name_list_model.h"
#include "graphics/shape.h"
#include "io/paths.h"
#include "model/unit_name.h"
#include "model/unit_operations.h"
#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4::ui {

namespace {

const FieldInfo& fieldNamed(std::string_view name) {
  for (const FieldInfo& f : recordFields()) {
    if (f.name == name) return f;
  }
  assert(false && "no such record field");
  return recordFields()[0];
}

// Message texts keep the game's line breaks in core; Qt breaks lines at "\n" alone.
QString shownText(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QString fromLatin(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void setListPosition(QComboBox* combo, int value) {
  combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

QGroupBox* group(const QString& title, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  return box;
}

constexpr int kNumberBoxWidth = 52;

}  // namespace

UnitEditorWindow::UnitEditorWindow(AppContext& context, QWidget* mainWindow)
    : QWidget(nullptr), context_(context), document_(context.document), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("unitEditorWindow"));
  setWindowTitle(QString::fromLatin1(kEditorWindowTitle));
  names_ = new UnitNameListModel(document_, UnitNameListModel::Form::Names, this);
  modelEntries_ = new UnitNameListModel(document_, UnitNameListModel::Form::ModelEntries, this);
  sound_ = new SoundPreview(this);
  buildWindow();
  refreshResources();
  rarityEdit_->setText(QStringLiteral(" 0"));
}

UnitEditorWindow::~UnitEditorWindow() = default;

// ---------------------------------------------------------------------------------------------------------
// Building

EntryBox* UnitEditorWindow::addNumberBox(const char* field, const char* objectName, const QString& toolTip) {
  const EntryRule* rule = entryRuleFor(field);
  assert(rule);
  auto* box = new EntryBox(rule);
  box->setObjectName(QString::fromLatin1(objectName));
  box->setToolTip(toolTip);
  box->setFixedWidth(kNumberBoxWidth);
  box->setAlignment(Qt::AlignRight);
  numberBoxes_.push_back({&fieldNamed(field), box});
  return box;
}

QComboBox* UnitEditorWindow::makeCombo(const char* objectName, const QString& toolTip) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(objectName));
  combo->setToolTip(toolTip);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(14);
  combo->setMaxVisibleItems(20);
  return combo;
}

void UnitEditorWindow::buildWindow() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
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

  auto* columns = new QHBoxLayout;
  columns->setSpacing(8);
  columns->addWidget(buildValuesColumn(), 0, Qt::AlignTop);
  columns->addWidget(buildListsColumn(), 0, Qt::AlignTop);
  columns->addWidget(buildIconColumn(), 1, Qt::AlignTop);
  layout->addLayout(columns, 1);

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

QWidget* UnitEditorWindow::buildValuesColumn() {
  auto* column = new QWidget;
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);

  struct Spec {
    const char* field;
    const char* objectName;
    const char* label;
    const char* toolTip;
  };
  static constexpr Spec kCombat[] = {
      {"soft_attack", "softAttackEdit", "Soft attack", "Soft attack (0-255)"},
      {"hard_attack", "hardAttackEdit", "Hard attack", "Hard attack (0-255)"},
      {"air_attack", "airAttackEdit", "Air attack", "Air attack (0-255)"},
      {"naval_attack", "navalAttackEdit", "Naval attack", "Naval atttack (0-255)"},
      {"ground_defence", "groundDefenceEdit", "Ground defense", "Ground defense (0-255)"},
      {"air_defence", "airDefenceEdit", "Air defense", "Air defense (0-255)"},
      {"close_defence", "closeDefenceEdit", "Close combat", "Close combat (0-255)"},
      {"ranged_def_mod", "rangedDefModEdit", "Ranged def. mod.", "Ranged defense modifier (0-255)"},
      {"initiative", "initiativeEdit", "Initiative", "Initiative (0-255)"},
      {"gun_range", "gunRangeEdit", "Gun range", "Gun range (0-255)"},
      {"spotting_range", "spottingRangeEdit", "Spotting range", "Spotting range(0-255)"},
      {"movement", "movementEdit", "Movement", "Movement (0-255)"},
      {"fuel", "fuelEdit", "Fuel", "Fuel amount (0-255)"},
      {"ammo", "ammoEdit", "Ammo", "Ammo amount(0-255)"},
      {"bomb_size", "bombSizeEdit", "Bomb size", "Level bomber bomb size (0-255)"},
  };
  auto* combat = group(QStringLiteral("Combat values"), column);
  auto* grid = new QGridLayout(combat);
  grid->setVerticalSpacing(3);
  constexpr int kRows = 8;
  for (int i = 0; i < static_cast<int>(std::size(kCombat)); ++i) {
    const Spec& s = kCombat[i];
    EntryBox* box = addNumberBox(s.field, s.objectName, QString::fromLatin1(s.toolTip));
    auto* label = new QLabel(QString::fromLatin1(s.label));
    label->setBuddy(box);
    label->setToolTip(box->toolTip());
    const int col = (i / kRows) * 3;
    grid->addWidget(label, i % kRows, col);
    grid->addWidget(box, i % kRows, col + 1);
  }
  grid->setColumnMinimumWidth(2, 14);
  v->addWidget(combat);

  auto* target = group(QStringLiteral("Target type"), column);
  target->setToolTip(QStringLiteral("Target type is shown with Yellow icon."));
  auto* targetRow = new QHBoxLayout(target);
  targetGroup_ = new QButtonGroup(this);
  static constexpr const char* kTargets[4][3] = {{"Soft", "softTargetButton", "Soft Target."},
                                                 {"Hard", "hardTargetButton", "Hard Target."},
                                                 {"Air", "airTargetButton", "Air Target."},
                                                 {"Naval", "navalTargetButton", "Naval Target."}};
  for (int t = 0; t < 4; ++t) {
    auto* b = new QRadioButton(QString::fromLatin1(kTargets[t][0]));
    b->setObjectName(QString::fromLatin1(kTargets[t][1]));
    b->setToolTip(QString::fromLatin1(kTargets[t][2]));
    targetGroup_->addButton(b, t);
    targetButtons_[static_cast<size_t>(t)] = b;
    targetRow->addWidget(b);
  }
  v->addWidget(target);

  auto* prestige = group(QStringLiteral("Calculate Prestige Cost"), column);
  auto* pg = new QGridLayout(prestige);
  auto* costLabel = new QLabel(QStringLiteral("Prestige Cost"));
  costLabel->setToolTip(
      QStringLiteral("Prestige Cost. Type in a number in the box below, or use the calculate button."));
  prestigeEdit_ = addNumberBox("prestige_cost", "prestigeCostEdit", QString());
  prestigeEdit_->setToolTip(costLabel->toolTip());
  costLabel->setBuddy(prestigeEdit_);
  auto* rarityLabel = new QLabel(QStringLiteral("Rarity factor:"));
  rarityEdit_ = new EntryBox(nullptr);
  rarityEdit_->setObjectName(QStringLiteral("rarityFactorEdit"));
  rarityEdit_->setToolTip(
      QStringLiteral("A decimal number explaining how rare a unit is. The higher number, the more "
                     "seldom the unit appears, thus being more expensive."));
  rarityEdit_->setMinimumWidth(130);
  rarityLabel->setBuddy(rarityEdit_);
  calculateButton_ = new QPushButton(QStringLiteral("Calculate"));
  calculateButton_->setObjectName(QStringLiteral("calculateButton"));
  calculateButton_->setToolTip(QStringLiteral("Calculate Prestige Cost based on Stats and Rarityfactor."));
  connect(calculateButton_, &QPushButton::clicked, this, &UnitEditorWindow::calculatePrestige);
  pg->addWidget(costLabel, 0, 0);
  pg->addWidget(prestigeEdit_, 0, 1);
  pg->addWidget(rarityLabel, 1, 0);
  pg->addWidget(rarityEdit_, 1, 1);
  pg->addWidget(calculateButton_, 1, 2);
  pg->setColumnStretch(3, 1);
  v->addWidget(prestige);

  auto* dates = new QHBoxLayout;
  auto* available = group(QStringLiteral("Unit Available"), column);
  auto* ag = new QGridLayout(available);
  ag->addWidget(new QLabel(QStringLiteral("Month")), 0, 0);
  ag->addWidget(addNumberBox("month_avail", "monthAvailEdit", QStringLiteral("Unit available from this month.(1-12)")),
                0, 1);
  ag->addWidget(new QLabel(QStringLiteral("Year")), 1, 0);
  ag->addWidget(addNumberBox("year_avail", "yearAvailEdit", QStringLiteral("Unit available from this year.(0-99)")), 1,
                1);
  auto* expired = group(QStringLiteral("Unit Expired"), column);
  auto* eg = new QGridLayout(expired);
  eg->addWidget(new QLabel(QStringLiteral("Month")), 0, 0);
  eg->addWidget(addNumberBox("month_expired", "monthExpiredEdit",
                             QStringLiteral("Unit cannot be purchased as from this month - Byte 26(1-12)")),
                0, 1);
  eg->addWidget(new QLabel(QStringLiteral("Year")), 1, 0);
  eg->addWidget(addNumberBox("year_expired", "yearExpiredEdit",
                             QStringLiteral("Unit cannot be purchased as of this Year.(0-99)")),
                1, 1);
  dates->addWidget(available);
  dates->addWidget(expired);
  v->addLayout(dates);

  auto* unknown = group(QStringLiteral("Unknown bytes"), column);
  auto* ug = new QGridLayout(unknown);
  static constexpr Spec kUnknown[] = {
      {"unknown1", "unknown1Edit", "Byte 21", "Byte 21 (0-255) - Unknown"},
      {"unknown2", "unknown2Edit", "Byte 25", "Byte 25 (0-255) - Unknown"},
      {"unknown4", "unknown4Edit", "Byte 37", "Byte 37 (0-255) - unknown"},
      {"unknown5", "unknown5Edit", "Byte 38", " Byte 38 (0-255) - Unknown"},
      {"nn_prestige", "iconNumberValueEdit", "Byte 23-24",
       "Byte 23-24(This seems to be an internal shp-number in the equip97)"},
  };
  for (int i = 0; i < static_cast<int>(std::size(kUnknown)); ++i) {
    const Spec& s = kUnknown[i];
    EntryBox* box = addNumberBox(s.field, s.objectName, QString::fromLatin1(s.toolTip));
    auto* label = new QLabel(QString::fromLatin1(s.label));
    label->setToolTip(box->toolTip());
    label->setBuddy(box);
    ug->addWidget(label, i / 2, (i % 2) * 3);
    ug->addWidget(box, i / 2, (i % 2) * 3 + 1);
  }
  ug->setColumnMinimumWidth(2, 14);
  v->addWidget(unknown);
  v->addStretch();
  return column;
}

QWidget* UnitEditorWindow::buildListsColumn() {
  auto* column = new QWidget;
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);

  auto listFrame = [&](const QString& title, QComboBox* combo) {
    auto* frame = group(title, column);
    auto* h = new QHBoxLayout(frame);
    combo->setProperty("role", QStringLiteral("list"));
    h->addWidget(combo, 1);
    return frame;
  };
  classCombo_ = makeCombo("classCombo", QString());
  for (std::string_view s : kClassNames) classCombo_->addItem(fromLatin(s));
  movementMethodCombo_ = makeCombo("movementMethodCombo", QString());
  for (std::string_view s : kMovementMethods) movementMethodCombo_->addItem(fromLatin(s));
  moveModeCombo_ = makeCombo("moveModeCombo", QString());
  for (std::string_view s : kMoveModes) moveModeCombo_->addItem(fromLatin(s));
  transportCombo_ = makeCombo("transportCombo", QString());
  for (std::string_view s : kTransportKinds) transportCombo_->addItem(fromLatin(s));

  auto* fixed = new QGridLayout;
  fixed->addWidget(listFrame(QStringLiteral("Equipment Class"), classCombo_), 0, 0);
  fixed->addWidget(listFrame(QStringLiteral("Movement Method"), movementMethodCombo_), 0, 1);
  fixed->addWidget(listFrame(QStringLiteral("Move Mode"), moveModeCombo_), 1, 0);
  fixed->addWidget(listFrame(QStringLiteral("Non Organic Transport"), transportCombo_), 1, 1);
  v->addLayout(fixed);

  const QString playTip = QStringLiteral("Click The Button to hear Sound.");
  auto soundFrame = [&](const QString& title, QComboBox*& combo, const char* comboName, const QString& tip,
                        QPushButton*& button, const char* buttonName, SoundSeries series) {
    combo = makeCombo(comboName, tip);
    combo->setMinimumContentsLength(30);
    button = new QPushButton(QStringLiteral("Play"));
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setToolTip(playTip);
    QComboBox* list = combo;
    connect(button, &QPushButton::clicked, this, [this, series, list] { playSound(series, list); });
    auto* frame = listFrame(title, combo);
    frame->layout()->addWidget(button);
    v->addWidget(frame);
  };
  soundFrame(
      QStringLiteral("Move Sound"), moveSoundCombo_, "moveSoundCombo",
      QStringLiteral("Sound you hear when the unit moves. (SFX-dir, MEL10xx.MEL, where xx is the number in front "
                     "of the text.)"),
      moveSoundButton_, "playMoveSoundButton", SoundSeries::Move);
  soundFrame(QStringLiteral("Attack Sound"), attackSoundCombo_, "attackSoundCombo",
             QStringLiteral("Sound you hear when the unit attack. (SFX-dir, MEL20xx.MEL, where xx is the number in "
                            "front of the text.)"),
             attackSoundButton_, "playAttackSoundButton", SoundSeries::Attack);
  soundFrame(QStringLiteral("Death Sound"), deathSoundCombo_, "deathSoundCombo",
             QStringLiteral("Sound you hear when the unit is destroyed. (SFX-dir, MEL30xx.MEL, where xx is the number "
                            "in front of the text.)"),
             deathSoundButton_, "playDeathSoundButton", SoundSeries::Death);

  struct Bit {
    const char* caption;
    const char* toolTip;
  };
  static constexpr Bit kSpecial[16] = {
      {"Bit 1- ?\?(all)", "All units have this bit set, don't change"},
      {"Bit 2 - ??", "Unknown use"},
      {"Engineers", "Ignores Entrenchments"},
      {"Bridging", "Is a bridge on Rivers."},
      {"No soft attack", "No direct soft attack"},
      {"No hard attack", "Cannot make a direct hard attack."},
      {"No air attack", "Cannot make a direct Air attack."},
      {"No purchase.", "Cannot be purcased in game."},
      {"?? ships, bunker, transp.", "Ships, Bunkers and Trans has this bit set."},
      {"Bit 2 - ??", "Moves in all terrain as clear ground."},
      {"Reccon Movement", nullptr},
      {"Bit 4 - ??", nullptr},
      {"Bit 5 - ??", nullptr},
      {"Bit6- ??", nullptr},
      {"Bit 7- ??", nullptr},
      {"Bit 8 - ??", nullptr},
  };
  auto* specials = new QHBoxLayout;
  for (int byte = 0; byte < 2; ++byte) {
    auto* frame = group(byte == 0 ? QStringLiteral("Unit Special 1") : QStringLiteral("Unit Special 2"), column);
    frame->setToolTip(byte == 0 ? QStringLiteral("Unit Special byte 1.") : QStringLiteral("Unit Special byte 2."));
    auto* fv = new QVBoxLayout(frame);
    fv->setSpacing(2);
    for (int bit = 0; bit < 8; ++bit) {
      const size_t i = static_cast<size_t>(byte * 8 + bit);
      auto* check = new QCheckBox(QString::fromLatin1(kSpecial[i].caption));
      check->setObjectName(QStringLiteral("special%1Bit%2Check").arg(byte + 1).arg(bit + 1));
      if (kSpecial[i].toolTip) check->setToolTip(QString::fromLatin1(kSpecial[i].toolTip));
      specialChecks_[i] = check;
      fv->addWidget(check);
    }
    specials->addWidget(frame);
  }
  v->addLayout(specials);
  v->addStretch();
  return column;
}

QWidget* UnitEditorWindow::buildIconColumn() {
  auto* column = new QWidget;
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);

  auto* iconFrame = group(QStringLiteral("Unit icon"), column);
  auto* ig = new QGridLayout(iconFrame);
  auto* listLabel = new QLabel(QStringLiteral("Icon list"));
  iconCombo_ = makeCombo("iconCombo", QStringLiteral("Icon name.(scroll through the list using the Up/Down arrow)"));
  iconCombo_->setProperty("role", QStringLiteral("list"));
  iconCombo_->setMinimumContentsLength(13);
  listLabel->setBuddy(iconCombo_);
  connect(iconCombo_, &QComboBox::activated, this, &UnitEditorWindow::pickIcon);
  auto* numberLabel = new QLabel(QStringLiteral("Icon #"));
  iconNumberEdit_ = new QLineEdit;
  iconNumberEdit_->setObjectName(QStringLiteral("iconIndexEdit"));
  iconNumberEdit_->setToolTip(QStringLiteral("Icon number in Bastion.dat."));
  iconNumberEdit_->setReadOnly(true);
  iconNumberEdit_->setFocusPolicy(Qt::ClickFocus);
  iconNumberEdit_->setFixedWidth(kNumberBoxWidth);
  iconNumberEdit_->setProperty("role", QStringLiteral("info"));

  iconPicture_ = new PixelPicture;
  iconPicture_->setObjectName(QStringLiteral("iconPicture"));
  iconPicture_->setToolTip(QStringLiteral("Unit Icon from Bastion.dat."));
  iconPicture_->setMinimumSize(240, 150);
  iconPicture_->setAutoFillBackground(true);
  QPalette pal = iconPicture_->palette();
  pal.setColor(QPalette::Window, QColor(0x6c, 0x80, 0x68));
  iconPicture_->setPalette(pal);
  iconNote_ = new QPlainTextEdit;
  iconNote_->setObjectName(QStringLiteral("iconNoteText"));
  iconNote_->setReadOnly(true);
  iconNote_->setVisible(false);
  iconNote_->setMinimumHeight(150);
  // The note covers the picture, as a message in its place.
  auto* pictureArea = new QWidget;
  auto* stack = new QStackedLayout(pictureArea);
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->addWidget(iconNote_);
  stack->addWidget(iconPicture_);
  ig->addWidget(listLabel, 0, 0);
  ig->addWidget(iconCombo_, 0, 1);
  ig->addWidget(numberLabel, 0, 2);
  ig->addWidget(iconNumberEdit_, 0, 3);
  ig->addWidget(pictureArea, 1, 0, 1, 4);
  ig->setColumnStretch(1, 1);
  v->addWidget(iconFrame);

  auto* countries = group(QStringLiteral("Unit Country - (Bastion.dat Flags)"), column);
  auto* cg = new QGridLayout(countries);
  cg->setVerticalSpacing(2);
  cg->setHorizontalSpacing(4);
  constexpr int kCountryRows = 8;
  for (int c = 0; c < 32; ++c) {
    auto* check = new QCheckBox;
    check->setObjectName(QStringLiteral("country%1Check").arg(c));
    auto* flag = new PixelPicture;
    flag->setObjectName(QStringLiteral("country%1Flag").arg(c));
    flag->setFixedSize(40, 26);
    flag->setToolTip(QString::fromLatin1(kFlagTooltip));
    connect(flag, &PixelPicture::doubleClicked, this, [this, c] { showCountryName(c); });
    countryChecks_[static_cast<size_t>(c)] = check;
    flagPictures_[static_cast<size_t>(c)] = flag;
    cg->addWidget(check, c % kCountryRows, (c / kCountryRows) * 3);
    cg->addWidget(flag, c % kCountryRows, (c / kCountryRows) * 3 + 1);
  }
  // A stretching gap after each check box and flag keeps the pair together.
  for (int col = 2; col < 12; col += 3) cg->setColumnStretch(col, 1);
  v->addWidget(countries);

  auto* bytes = group(QStringLiteral("Byte 52-73."), column);
  bytes->setToolTip(QStringLiteral("The use of these bytes are unknown. (Not recommended to change)"));
  bytes->setCheckable(true);
  bytes->setChecked(false);
  bytes->setObjectName(QStringLiteral("unknownBytesFrame"));
  auto* bytesBody = new QWidget;
  auto* bg = new QGridLayout(bytesBody);
  bg->setContentsMargins(0, 0, 0, 0);
  bg->setVerticalSpacing(1);
  constexpr int kPerRow = 11;
  for (int i = 0; i < 22; ++i) {
    const std::string field = "unknown6(" + std::to_string(i) + ")";
    const QString tip = QStringLiteral(" Byte %1 (0-255) - Unknown").arg(52 + i);
    EntryBox* box = addNumberBox(field.c_str(), ("unknown6Edit" + std::to_string(i)).c_str(), tip);
    box->setFixedWidth(36);
    auto* label = new QLabel(QString::number(52 + i));
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(tip);
    bg->addWidget(label, (i / kPerRow) * 2, i % kPerRow);
    bg->addWidget(box, (i / kPerRow) * 2 + 1, i % kPerRow);
    unknownBoxes_[static_cast<size_t>(i)] = box;
  }
  auto* bytesLayout = new QVBoxLayout(bytes);
  bytesLayout->addWidget(bytesBody);
  bytesBody->setVisible(false);
  connect(bytes, &QGroupBox::toggled, bytesBody, &QWidget::setVisible);
  v->addWidget(bytes);
  v->addStretch();
  return column;
}

// ---------------------------------------------------------------------------------------------------------
// Resources

void UnitEditorWindow::fillSoundList(QComboBox* combo, const std::vector<std::string>& items) {
  const int current = combo->currentIndex();
  combo->clear();
  for (const std::string& item : items) combo->addItem(fromCodePage(item));
  setListPosition(combo, current);
}

void UnitEditorWindow::refreshResources() {
  const GameResources& res = context_.resources;
  {
    const int current = iconCombo_->currentIndex();
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(res.archive.entries.size()));
    for (const ArchiveEntry& e : res.archive.entries) entries.append(fromCodePage(e.name));
    iconCombo_->clear();
    iconCombo_->addItems(entries);
    setListPosition(iconCombo_, current);
  }
  fillSoundList(moveSoundCombo_, res.sounds.move);
  fillSoundList(attackSoundCombo_, res.sounds.attack);
  fillSoundList(deathSoundCombo_, res.sounds.death);
  applyCountryLabels();
  applyFlags();
}

void UnitEditorWindow::applyCountryLabels() {
  const GameResources& res = context_.resources;
  for (int c = 0; c < 32; ++c) {
    const size_t i = static_cast<size_t>(c);
    countryChecks_[i]->setText(fromCodePage(countryBoxCaption(c, res.countryNames, res.flagCount)));
    const QString tip = fromCodePage(countryFlagTooltip(c, res.countryNames));
    flagPictures_[i]->setToolTip(tip);
    countryChecks_[i]->setToolTip(c == 0 ? QString() : tip);
  }
}

void UnitEditorWindow::applyFlags() {
  const GameResources& res = context_.resources;
  for (int c = 1; c < 32; ++c) {
    const size_t k = static_cast<size_t>(c - 1);
    PixelPicture* picture = flagPictures_[static_cast<size_t>(c)];
    if (c <= res.flagCount && k < res.flags.size()) {
      picture->setImage(res.flags[k]);
    } else {
      picture->clear();
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Opening and navigation

void UnitEditorWindow::openAtRow(int row) {
  if (row < 0 || row >= static_cast<int>(document_.order().size())) return;
  document_.setCurrentUnit(row);
  document_.setRecordIndex(document_.order()[static_cast<size_t>(row)]);
  // Coming from the main list, the chooser shows the names as stored: names typed and left unstored
  // during an earlier visit are gone.
  names_->forgetAllTyped();
  show();
  if (mainWindow_) mainWindow_->hide();
  openUnit();
  setWindowTitle(
      QString::fromStdString(editorCaption(document_.unitCount(), static_cast<int>(document_.usedIcons().size()))));
  raise();
  activateWindow();
}

void UnitEditorWindow::openPosition(int position) {
  if (position < 0 || position >= static_cast<int>(document_.order().size())) return;
  document_.setCurrentUnit(position);
  emit currentRowChanged(position);
  document_.setRecordIndex(document_.order()[static_cast<size_t>(position)]);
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
  rarity_ = rarityFactor(record);
  rarityEdit_->setText(QString::fromStdString(generalNumberText(rarity_)));
  unitNumberEdit_->setText(QString::number(unit));
  nameCombo_->setCurrentIndex(document_.currentUnit());
  fillForm(record, IconContext::OpenUnit);
  nameCombo_->setFocus();
  nameCombo_->lineEdit()->selectAll();
}

void UnitEditorWindow::fillForm(const UnitRecord& record, IconContext context) {
  formBase_ = record;
  setListPosition(classCombo_, record.class_);
  setListPosition(movementMethodCombo_, record.movement_method);
  setListPosition(moveModeCombo_, record.move_mode);
  setListPosition(transportCombo_, record.non_org_transp);
  setListPosition(attackSoundCombo_, record.attack_sound);
  setListPosition(deathSoundCombo_, record.death_sound);
  setListPosition(moveSoundCombo_, record.move_sound);

  targetGroup_->setExclusive(false);
  for (int t = 0; t < 4; ++t) targetButtons_[static_cast<size_t>(t)]->setChecked(t == record.target_type);
  targetGroup_->setExclusive(true);

  showUnitIcon(record, context);

  for (const NumberBox& n : numberBoxes_) {
    const EntryRule* rule = n.box->rule();
    n.box->fill(n.field->get(record) * rule->step);
  }
  for (int bit = 0; bit < 8; ++bit) {
    specialChecks_[static_cast<size_t>(bit)]->setChecked((record.unit_special[0] >> bit) & 1);
    specialChecks_[static_cast<size_t>(8 + bit)]->setChecked((record.unit_special[1] >> bit) & 1);
  }
  for (int c = 0; c < 32; ++c) countryChecks_[static_cast<size_t>(c)]->setChecked(record.hasCountry(c));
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
// Icons

// The member name as the archive holds it (code-page bytes), not the list's display text.
std::string UnitEditorWindow::archiveEntryName(int index) const {
  const std::vector<ArchiveEntry>& entries = context_.resources.archive.entries;
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(index)].name
                                                                : std::string();
}

void UnitEditorWindow::showIconNote(const std::string& text) {
  iconNote_->setPlainText(shownText(text));
  iconNote_->setVisible(!text.empty());
  if (!text.empty()) iconNote_->raise();
}

void UnitEditorWindow::selectIconEntry(int index) {
  setListPosition(iconCombo_, index);
  iconNumberEdit_->setText(iconCombo_->currentIndex() >= 0 ? QString::number(index) : QString());
}

void UnitEditorWindow::drawIcon(int index) {
  const GameResources& res = context_.resources;
  const IconView view = showIcon(res.settings.archiveFolder, res.archive, index);
  iconPicture_->setImage(view.image);
  if (!view.noteText.empty()) showIconNote(view.noteText);
  if (!view.message.empty()) dialogs().inform(shownText(view.message));
  if (view.emptyName) selectIconEntry(0);
}

void UnitEditorWindow::pickIcon(int index) {
  if (index < 0) return;
  // Hidden before drawing, so that a warning or refusal about the picked icon stays readable.
  showIconNote({});
  selectIconEntry(index);
  drawIcon(index);
}

void UnitEditorWindow::showUnitIcon(const UnitRecord& record, IconContext context) {
  const UnitIconLookup lookup = findUnitIcon(context_.resources.archive, record);
  if (lookup.index) {
    selectIconEntry(*lookup.index);
    showIconNote({});
    drawIcon(*lookup.index);
    if (context == IconContext::ModelCopy) {
      const Status s = storeUnitIconName(document_, document_.recordIndex(), archiveEntryName(*lookup.index));
      if (!s) dialogs().inform(QString::fromStdString(s.error()));
    }
    return;
  }
  // Nothing selected: storing then keeps the unit's own icon name.
  selectIconEntry(-1);
  iconPicture_->clear();
  if (!lookup.name.empty()) {
    showIconNote(missingIconText(lookup.name, context));
  } else if (context == IconContext::OpenUnit) {
    showIconNote(kNoIconText);
  } else {
    showIconNote({});
    dialogs().inform(QString::fromLatin1(kEmptyIconNameText));
  }
}

// ---------------------------------------------------------------------------------------------------------
// Commands

UnitRecord UnitEditorWindow::readForm() const {
  UnitRecord record = formBase_;
  auto position = [](QComboBox* combo, auto& field) {
    if (combo->currentIndex() >= 0)
      field = static_cast<std::remove_reference_t<decltype(field)>>(combo->currentIndex());
  };
  position(classCombo_, record.class_);
  position(movementMethodCombo_, record.movement_method);
  position(moveModeCombo_, record.move_mode);
  position(transportCombo_, record.non_org_transp);
  position(attackSoundCombo_, record.attack_sound);
  position(deathSoundCombo_, record.death_sound);
  position(moveSoundCombo_, record.move_sound);
  if (targetGroup_->checkedId() >= 0) record.target_type = static_cast<uint8_t>(targetGroup_->checkedId());
  // A box the user never edited keeps the value it was filled from, even one outside the box's range.
  for (const NumberBox& n : numberBoxes_) {
    if (n.box->edited()) n.field->set(record, n.box->value() / n.box->rule()->step);
  }
  record.unit_special = {0, 0};
  for (int bit = 0; bit < 8; ++bit) {
    if (specialChecks_[static_cast<size_t>(bit)]->isChecked()) record.unit_special[0] |= static_cast<uint8_t>(1 << bit);
    if (specialChecks_[static_cast<size_t>(8 + bit)]->isChecked())
      record.unit_special[1] |= static_cast<uint8_t>(1 << bit);
  }
  for (int c = 0; c < 32; ++c) record.setCountry(c, countryChecks_[static_cast<size_t>(c)]->isChecked());
  return record;
}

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
  if (name.empty()) {
    names_->forgetTyped(unit);
    dialogs().inform(QString::fromLatin1(kEmptyNameMessage));
    return;
  }
  if (auto refusal = nameLengthRefusal(unit, name)) {
    dialogs().inform(QString::fromStdString(*refusal + " Nothing was stored."));
    return;
  }
  if (!specialChecks_[0]->isChecked() &&
      dialogs().askYesNo(QString::fromLatin1(kSpecialBitQuestion)) == Dialogs::Answer::Yes) {
    specialChecks_[0]->setChecked(true);
  }
  UnitRecord record = readForm();
  const int icon = iconCombo_->currentIndex();
  record.icon_name = icon >= 0 ? iconNameFromEntry(archiveEntryName(icon)) : document_.record(unit).icon_name;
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

void UnitEditorWindow::closeEvent(QCloseEvent* event) {
  // The editor is left only through "Exit Edit Screen".
  event->ignore();
}

void UnitEditorWindow::calculatePrestige() {
  auto valueOf = [this](std::string_view field) {
    for (const NumberBox& n : numberBoxes_) {
      if (n.field->name == field)
        return n.box->edited() ? n.box->value() : n.field->get(formBase_) * n.box->rule()->step;
    }
    return 0;
  };
  PrestigeStats stats;
  stats.gunRange = valueOf("gun_range");
  stats.initiative = valueOf("initiative");
  stats.movement = valueOf("movement");
  stats.softAttack = valueOf("soft_attack");
  stats.hardAttack = valueOf("hard_attack");
  stats.airAttack = valueOf("air_attack");
  stats.groundDefence = valueOf("ground_defence");
  stats.airDefence = valueOf("air_defence");
  stats.targetType = std::max(0, targetGroup_->checkedId());
  const std::optional<int> cost = calculatePrestigeCost(rarityEdit_->text().toStdString(), stats);
  if (!cost) {
    dialogs().inform(shownText(kRarityHelpText));
    return;
  }
  prestigeEdit_->setValue(*cost);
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
  fillForm(modelCopyRecord(document_.record(edited), document_.record(model)), IconContext::ModelCopy);
}

void UnitEditorWindow::showCountryName(int country) {
  if (country < 0 || country >= 32) return;
  findChild<QWidget*>(QStringLiteral("editorBody"))->setEnabled(false);
  countryWindow_->showName(fromCodePage(context_.resources.countryNames[static_cast<size_t>(country)]));
}

void UnitEditorWindow::playSound(SoundSeries series, QComboBox* list) {
  const GameResources& res = context_.resources;
  const std::string fileName = soundFileName(series, list->currentIndex());
  const std::string path = io::joinPath(res.settings.soundFolder, fileName);
  const std::optional<std::string> found = io::findFileNoCase(res.settings.soundFolder, fileName);
  if (!found) {
    dialogs().inform(QString::fromStdString(soundNotFoundMessage(path)));
    return;
  }
  sound_->play(*found, io::joinPath(settingsFolderOf(res), kTestWavName));
}

}  // namespace zr4::ui
