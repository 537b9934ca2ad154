/*
 * Builds the three-column form for one unit record and moves values between a UnitRecord and its
 * widgets. fill() writes a record into the widgets and keeps it as formBase_; read() starts from
 * that copy and overwrites only what the widgets carry, so record fields with no widget pass
 * through unchanged. Each number box is registered through addNumberBox with the record field
 * found by name, and fill(), read() and value() all walk that one list. The icon, sound and
 * country lists stay empty until refreshResources() fills them from GameResources, and fill()
 * positions its lists by index, so it needs them filled first. The icon shown comes from
 * showUnitIcon() on fill and from pickIcon() when the user chooses an entry, with a read-only note
 * laid over the picture for messages.
 */
#include "editor/unit_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include "settings/game_resources.h"
#include "editor/editor_texts.h"
#include "editor/entry_box.h"
#include "editor/pixel_picture.h"
#include "editor/prestige.h"
#include "graphics/shape.h"
#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4::ui {

namespace {

// Linear search of recordFields() by name; the name must be one of them, which the assert checks
// in debug builds, and with asserts off an unknown name yields the first field.
const FieldInfo& fieldNamed(std::string_view name) {
  for (const FieldInfo& f : recordFields()) {
    if (f.name == name) return f;
  }
  assert(false && "no such record field");
  return recordFields()[0];
}

// Message texts keep the game's line breaks in core; Qt breaks lines at "\n" alone.
QString shownText(const std::string& text) {
  // The pair is replaced before lone carriage returns so that it becomes one break: "a\r\nb" gives
  // "a\nb", whereas the reverse order would give "a\n\nb".
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QString fromLatin(std::string_view text) {
  // The length is passed explicitly because a string_view need not end in a null byte.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A value outside the list, such as 40 in a 30-entry list or a negative one, clears the selection
// instead of leaving the previous unit's entry shown; read() then keeps the record's own value
// because it skips a position of -1.
void setListPosition(QComboBox* combo, int value) {
  combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

QGroupBox* group(const QString& title, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  return box;
}

// Shared by the registered number boxes and the read-only icon number box so that they line up.
constexpr int kNumberBoxWidth = 52;

}  // namespace

UnitForm::UnitForm(const GameResources& resources, QWidget* parent) : QWidget(parent), resources_(resources) {
  setObjectName(QStringLiteral("unitForm"));
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(8);
  // The icon column alone gets stretch 1, so spare window width goes to the icon picture and flag
  // grid.
  columns->addWidget(buildValuesColumn(), 0, Qt::AlignTop);
  columns->addWidget(buildListsColumn(), 0, Qt::AlignTop);
  columns->addWidget(buildIconColumn(), 1, Qt::AlignTop);
  // Shown until showRarity() is called for an opened unit.
  rarityEdit_->setText(QStringLiteral(" 0"));
}

// The field must have an entry rule, which the assert checks. The box is made without a parent;
// the layout it is added to adopts it. Registration order is the order in which fill(), read() and
// value() visit the boxes.
EntryBox* UnitForm::addNumberBox(const char* field, const char* objectName, const QString& toolTip) {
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

QComboBox* UnitForm::makeCombo(const char* objectName, const QString& toolTip) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(objectName));
  combo->setToolTip(toolTip);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(14);
  combo->setMaxVisibleItems(20);
  return combo;
}

QWidget* UnitForm::buildValuesColumn() {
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
  // The 15 combat entries run down two label/box column pairs: entries 0 to 7 use columns 0 and 1,
  // entries 8 to 14 columns 3 and 4, so entry 9 lands in row 1, column 3, and column 2 stays an
  // empty gap.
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
  // Button ids 0 to 3 are the target_type values themselves, so checkedId() can be stored directly
  // and -1 means none is checked.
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
  // Registered like the combat boxes, so a typed cost is stored by read() and the Calculate button
  // writes its result here.
  prestigeEdit_ = addNumberBox("prestige_cost", "prestigeCostEdit", QString());
  prestigeEdit_->setToolTip(costLabel->toolTip());
  costLabel->setBuddy(prestigeEdit_);
  auto* rarityLabel = new QLabel(QStringLiteral("Rarity factor:"));
  // Made with no entry rule and never registered, so its text is not part of the record; only
  // calculatePrestige() reads it, as text.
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
  connect(calculateButton_, &QPushButton::clicked, this, &UnitForm::calculatePrestige);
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
  // Two entries per row: entry i goes to row i / 2 and column (i % 2) * 3, so the fifth entry (i =
  // 4) starts row 2 in column 0.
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

QWidget* UnitForm::buildListsColumn() {
  auto* column = new QWidget;
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);

  // The "list" role property matches the blue list rule in the editor window's style sheet.
  auto listFrame = [&](const QString& title, QComboBox* combo) {
    auto* frame = group(title, column);
    auto* h = new QHBoxLayout(frame);
    combo->setProperty("role", QStringLiteral("list"));
    h->addWidget(combo, 1);
    return frame;
  };
  classCombo_ = makeCombo("classCombo", QString());
  // Each list's row number is the value stored in the record, so fill() and read() use combo
  // positions directly and the table order must not change.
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
  // The combo and button parameters are references to member pointers, so each call sets the
  // form's own members.
  auto soundFrame = [&](const QString& title, QComboBox*& combo, const char* comboName, const QString& tip,
                        QPushButton*& button, const char* buttonName, SoundSeries series) {
    combo = makeCombo(comboName, tip);
    combo->setMinimumContentsLength(30);
    button = new QPushButton(QStringLiteral("Play"));
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setToolTip(playTip);
    QComboBox* list = combo;
    // The index is taken when the button is clicked, so the sound played is the one currently
    // selected, or -1 when the list has no selection.
    connect(button, &QPushButton::clicked, this, [this, series, list] { emit soundRequested(series, list->currentIndex()); });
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
  // Entry byte * 8 + bit belongs to bit `bit` of special byte `byte`; entries without a tooltip
  // get none.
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
      // Object names count bytes and bits from 1, while the array index counts from 0.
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

QWidget* UnitForm::buildIconColumn() {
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
  connect(iconCombo_, &QComboBox::activated, this, &UnitForm::pickIcon);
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
  // StackAll keeps both widgets visible at once; the note, added first, lies under the picture
  // until showIconNote() raises it.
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
  // The 32 countries fill four columns of 8: country c goes to row c % 8, with its check box in
  // column (c / 8) * 3 and its flag one column right, so country 10 is in row 2, columns 3 and 4.
  for (int c = 0; c < 32; ++c) {
    auto* check = new QCheckBox;
    check->setObjectName(QStringLiteral("country%1Check").arg(c));
    auto* flag = new PixelPicture;
    flag->setObjectName(QStringLiteral("country%1Flag").arg(c));
    flag->setFixedSize(40, 26);
    flag->setToolTip(QString::fromLatin1(kFlagTooltip));
    // A double-click on a flag only emits the country number; the window decides what to show.
    connect(flag, &PixelPicture::doubleClicked, this, [this, c] { emit countryNameRequested(c); });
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
  // The frame starts unchecked with its body hidden; toggling the check shows or hides the boxes,
  // which are filled and read like any other registered box either way.
  bytes->setCheckable(true);
  bytes->setChecked(false);
  bytes->setObjectName(QStringLiteral("unknownBytesFrame"));
  auto* bytesBody = new QWidget;
  auto* bg = new QGridLayout(bytesBody);
  bg->setContentsMargins(0, 0, 0, 0);
  bg->setVerticalSpacing(1);
  constexpr int kPerRow = 11;
  // The 22 boxes sit in two blocks of 11 with a label row above each box row: box 13 gets its
  // label in row 2 and its box in row 3, column 2, and is labelled byte 65.
  for (int i = 0; i < 22; ++i) {
    // The generated names must match recordFields() entries exactly, since addNumberBox looks them
    // up by name.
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

void UnitForm::fillSoundList(QComboBox* combo, const std::vector<std::string>& items) {
  // The previous position is reapplied after refilling, so the shown entry keeps its index; if the
  // new list is shorter than that index the selection clears.
  const int current = combo->currentIndex();
  combo->clear();
  for (const std::string& item : items) combo->addItem(fromCodePage(item));
  setListPosition(combo, current);
}

void UnitForm::refreshResources() {
  const GameResources& res = resources_;
  {
    const int current = iconCombo_->currentIndex();
    QStringList entries;
    // One list entry per archive entry in archive order, so a list index is also an archive index,
    // which archiveEntryName() and drawIcon() rely on.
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

void UnitForm::applyCountryLabels() {
  const GameResources& res = resources_;
  for (int c = 0; c < 32; ++c) {
    const size_t i = static_cast<size_t>(c);
    countryChecks_[i]->setText(fromCodePage(countryBoxCaption(c, res.countryNames, res.flagCount)));
    const QString tip = fromCodePage(countryFlagTooltip(c, res.countryNames));
    flagPictures_[i]->setToolTip(tip);
    // Country 0 gets no tooltip on its check box, only on its flag picture.
    countryChecks_[i]->setToolTip(c == 0 ? QString() : tip);
    // Most boxes show a flag, not a caption: screen readers need the country's own name on each.
    QString name = c == 0 ? countryChecks_[i]->text() : fromCodePage(res.countryNames[i]).trimmed();
    // A blank name still gives screen readers a label, such as "Country 5".
    if (name.trimmed().isEmpty()) name = tr("Country %1").arg(c);
    countryChecks_[i]->setAccessibleName(name);
  }
}

void UnitForm::applyFlags() {
  const GameResources& res = resources_;
  // Country 0 has no flag; country c shows flag c - 1. With a flag count of 20, countries 1 to 20
  // show flags 0 to 19 and 21 to 31 are cleared, and so is any country beyond the loaded flag
  // list.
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

void UnitForm::fill(const UnitRecord& record, IconContext context) {
  // Kept whole so that read() can return every field the form shows no widget for, and value() can
  // fall back on unedited values.
  formBase_ = record;
  setListPosition(classCombo_, record.class_);
  setListPosition(movementMethodCombo_, record.movement_method);
  setListPosition(moveModeCombo_, record.move_mode);
  setListPosition(transportCombo_, record.non_org_transp);
  setListPosition(attackSoundCombo_, record.attack_sound);
  setListPosition(deathSoundCombo_, record.death_sound);
  setListPosition(moveSoundCombo_, record.move_sound);

  // An exclusive group cannot have all its buttons unchecked, so exclusivity is lifted while
  // setting them; a target_type outside 0 to 3 then leaves none checked, and read() keeps the
  // stored value.
  targetGroup_->setExclusive(false);
  for (int t = 0; t < 4; ++t) targetButtons_[static_cast<size_t>(t)]->setChecked(t == record.target_type);
  targetGroup_->setExclusive(true);

  showUnitIcon(record, context);

  for (const NumberBox& n : numberBoxes_) {
    const EntryRule* rule = n.box->rule();
    // The box shows the stored value times the rule's step and read() divides by it again: with a
    // step of 10, a stored 12 shows as 120.
    n.box->fill(n.field->get(record) * rule->step);
  }
  for (int bit = 0; bit < 8; ++bit) {
    // Bit n of the first special byte drives check box n and bit n of the second drives box 8 + n.
    specialChecks_[static_cast<size_t>(bit)]->setChecked((record.unit_special[0] >> bit) & 1);
    specialChecks_[static_cast<size_t>(8 + bit)]->setChecked((record.unit_special[1] >> bit) & 1);
  }
  for (int c = 0; c < 32; ++c) countryChecks_[static_cast<size_t>(c)]->setChecked(record.hasCountry(c));
}

// ---------------------------------------------------------------------------------------------------------
// Icons

// The member name as the archive holds it (code-page bytes), not the list's display text.
std::string UnitForm::archiveEntryName(int index) const {
  // An index outside the archive, including -1 for no selection, gives an empty name.
  const std::vector<ArchiveEntry>& entries = resources_.archive.entries;
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(index)].name
                                                                : std::string();
}

void UnitForm::showIconNote(const std::string& text) {
  iconNote_->setPlainText(shownText(text));
  // Empty text hides the note; any other text is raised above the picture in the stacked area.
  iconNote_->setVisible(!text.empty());
  if (!text.empty()) iconNote_->raise();
}

void UnitForm::selectIconEntry(int index) {
  setListPosition(iconCombo_, index);
  // The number is shown only when the selection took, so an index outside the list leaves both the
  // list and the number empty.
  iconNumberEdit_->setText(iconCombo_->currentIndex() >= 0 ? QString::number(index) : QString());
}

void UnitForm::drawIcon(int index) {
  const GameResources& res = resources_;
  // showIcon() returns the picture plus an optional note, an optional message for a dialog and a
  // flag for an empty entry name, which moves the selection to entry 0.
  const IconView view = showIcon(res.settings.archiveFolder, res.archive, index);
  iconPicture_->setImage(view.image);
  // The note is only ever set here, never cleared, so callers hide the previous one before
  // drawing.
  if (!view.noteText.empty()) showIconNote(view.noteText);
  if (!view.message.empty()) dialogs().inform(shownText(view.message));
  if (view.emptyName) selectIconEntry(0);
}

void UnitForm::pickIcon(int index) {
  // A negative index, meaning no entry, changes nothing.
  if (index < 0) return;
  // Hidden before drawing, so that a warning or refusal about the picked icon stays readable.
  showIconNote({});
  selectIconEntry(index);
  drawIcon(index);
}

void UnitForm::showUnitIcon(const UnitRecord& record, IconContext context) {
  // The lookup gives an archive index when the record's icon name is found in the archive, and
  // otherwise the name it looked for, possibly empty.
  const UnitIconLookup lookup = findUnitIcon(resources_.archive, record);
  if (lookup.index) {
    selectIconEntry(*lookup.index);
    showIconNote({});
    drawIcon(*lookup.index);
    return;
  }
  // Nothing selected: storing then keeps the unit's own icon name.
  selectIconEntry(-1);
  iconPicture_->clear();
  // Three cases without an index: a named icon missing from the archive gets a note worded for the
  // context; an empty name while opening a unit gets the no-icon note; an empty name in any other
  // context, such as a model copy, is told in a dialog instead.
  if (!lookup.name.empty()) {
    showIconNote(missingIconText(lookup.name, context));
  } else if (context == IconContext::OpenUnit) {
    showIconNote(kNoIconText);
  } else {
    showIconNote({});
    dialogs().inform(QString::fromLatin1(kEmptyIconNameText));
  }
}

UnitRecord UnitForm::read() const {
  // Starting from the filled record keeps every field the form does not show, along with icon_name
  // and Index.
  UnitRecord record = formBase_;
  // A list with no selection leaves the field as filled; a selection is cast to the field's own
  // integer type.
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
    // Dividing by the step reverses fill(): with a step of 10, a box holding 120 stores 12.
    if (n.box->edited()) n.field->set(record, n.box->value() / n.box->rule()->step);
  }
  // Both special bytes are rebuilt from the 16 check boxes, so every bit comes from the form.
  record.unit_special = {0, 0};
  for (int bit = 0; bit < 8; ++bit) {
    if (specialChecks_[static_cast<size_t>(bit)]->isChecked()) record.unit_special[0] |= static_cast<uint8_t>(1 << bit);
    if (specialChecks_[static_cast<size_t>(8 + bit)]->isChecked())
      record.unit_special[1] |= static_cast<uint8_t>(1 << bit);
  }
  // Every one of the 32 country flags in the record is set from its check box.
  for (int c = 0; c < 32; ++c) record.setCountry(c, countryChecks_[static_cast<size_t>(c)]->isChecked());
  return record;
}

void UnitForm::calculatePrestige() {
  // Each stat comes through value(), so an untouched box contributes its filled value and one the
  // user typed into contributes the typed value.
  PrestigeStats stats;
  stats.gunRange = value(FieldId::GunRange);
  stats.initiative = value(FieldId::Initiative);
  stats.movement = value(FieldId::Movement);
  stats.softAttack = value(FieldId::SoftAttack);
  stats.hardAttack = value(FieldId::HardAttack);
  stats.airAttack = value(FieldId::AirAttack);
  stats.groundDefence = value(FieldId::GroundDefence);
  stats.airDefence = value(FieldId::AirDefence);
  // No checked target counts as target type 0, the Soft button.
  stats.targetType = std::max(0, targetGroup_->checkedId());
  // The rarity box is passed as raw text; an empty result means it could not be used, and the user
  // gets the rarity help text while the cost box stays as it was.
  const std::optional<int> cost = calculatePrestigeCost(rarityEdit_->text().toStdString(), stats);
  if (!cost) {
    dialogs().inform(shownText(kRarityHelpText));
    return;
  }
  prestigeEdit_->setValue(*cost);
}

// Formatted by generalNumberText(); calculatePrestige() later reads this text back.
void UnitForm::showRarity(double factor) { rarityEdit_->setText(QString::fromStdString(generalNumberText(factor))); }

// The bit is an index into all 16 special check boxes, so 0 is the first box of special byte 1.
void UnitForm::checkSpecial(int bit) { specialChecks_[static_cast<size_t>(bit)]->setChecked(true); }

// -1 when no icon entry is selected, which callers treat as keeping the stored icon name.
int UnitForm::iconIndex() const { return iconCombo_->currentIndex(); }

// Linear search of the registered boxes. A box the user edited gives its value; otherwise the
// filled record's field times the step, so both answers use the box's scale. A field with no box
// gives 0.
int UnitForm::value(FieldId id) const {
  for (const NumberBox& n : numberBoxes_) {
    if (fieldIdOf(*n.field) == id)
      return n.box->edited() ? n.box->value() : n.field->get(formBase_) * n.box->rule()->step;
  }
  return 0;
}

}  // namespace zr4::ui
