/*
 * Drives the unit editor window through a small built game and through the demo data, checking
 * what the form shows, what a store writes to the document and what stays untouched. EditorFixture
 * writes an archive, sound files and a program folder into a temporary folder, fills the shared
 * AppContext with resources and five units, and creates the editor over a plain widget acting as
 * the main window. ScriptedDialogs records each message and question and replies as set by
 * answer(). Tests type into boxes and send focus-out events so the entry rules run, then press
 * buttons and compare record fields.
 */
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "common/app_context.h"
#include "common/code_page_text.h"
#include "editor/country_name_window.h"
#include "editor/editor_texts.h"
#include "editor/entry_box.h"
#include "editor/model_unit_window.h"
#include "editor/pixel_picture.h"
#include "editor/prestige.h"
#include "editor/sound_preview.h"
#include "editor/unit_editor_window.h"
#include "editor/unit_icon.h"
#include "equipment_builder.h"
#include "graphics/flags.h"
#include "graphics/shape.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "main/unit_list_model.h"
#include "main/unit_list_view.h"
#include "main_window_fixture.h"
#include "model/record_fields.h"
#include "model/unit_operations.h"
#include "scripted_dialogs.h"
#include "settings/sound_name_lists.h"
#include "shape_builder.h"
#include "sound/sound_files.h"
#include "sound/wav_file.h"
#include "spreadsheet/spreadsheet_window.h"
#include "temp_folder.h"

using zr4::ui::Dialogs;
using zr4::ui::EntryBox;
using zr4::ui::UnitEditorWindow;

namespace {

// Line breaks as the message boxes show them.
QString shown(const std::string& text) {
  QString s = QString::fromStdString(text);
  // Windows breaks become single newlines first and lone carriage returns after, so "a\r\nb" gives
  // "a\nb" and not two breaks.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

// Unit 1's record, used both to fill the document and as the base of expected records, so tests
// compare against a fresh copy rather than the stored one.
zr4::UnitRecord tiger() {
  zr4::UnitRecord r = zr4::test::unitRecord(2, "tiger");
  r.Index = 1;
  r.soft_attack = 10;
  r.hard_attack = 12;
  r.gun_range = 3;
  r.initiative = 12;
  r.movement = 10;  // with the attacks and target: S = 27 + 12 + 10 + 100 + 144 + 10 = 303
  r.prestige_cost = 20;
  r.month_avail = 4;
  r.year_avail = 41;
  r.target_type = 1;
  // Special bit 1 is set, so storing this unit never asks the special-bit question.
  r.unit_special = {0x01, 0x00};
  r.move_sound = 5;
  r.attack_sound = 12;
  r.death_sound = 0;
  r.nn_prestige = 4;
  // Country 3 shows as ticked on opening; the store test clears it again.
  r.setCountry(3, true);
  return r;
}

// A small game: an archive with two good icons, a warning icon and 31 flags; five units, among them one
// whose icon is missing from the archive and one without an icon name.
struct EditorFixture {
  zr4::test::TempFolder temp;
  std::string gameFolder;
  std::string soundFolder;
  std::string programFolder;
  // Shared with the editor; tests read context.document to see what a store wrote and
  // context.resources for the game data.
  zr4::ui::AppContext context;
  // Parent of the editor; opening the editor hides it and Exit shows it again.
  QWidget mainWindow;
  // Created only after the resources and the document are filled in, so the editor starts from the
  // finished game data.
  std::unique_ptr<UnitEditorWindow> editor;
  // Records every message and question the editor raises; answer() sets the reply given to the
  // questions that follow.
  zr4::ui::test::ScriptedDialogs dialogs;

  EditorFixture() {
    gameFolder = temp.path() + "/game";
    soundFolder = temp.path() + "/sfx";
    programFolder = temp.path() + "/program";
    // Icon combo entries follow this archive order: index 0 is tiger, 1 is PzIV and 2 is few.
    temp.write("game/bastion.dat", zr4::test::rawArchive({{"tiger.shp", zr4::test::blockShape(9, 6, 4, 20)},
                                                          {"PzIV.shp", zr4::test::blockShape(9, 5, 3, 40)},
                                                          {"few.shp", zr4::test::blockShape(5, 4, 4, 60)},
                                                          {"flags1.shp", zr4::test::blockShape(104, 4, 3, 100)}}));
    // Move sound 5 looks for 1005.mel, written here as a header and 2205 samples.
    temp.write("sfx/1005.mel", melBytes(2205));
    // Attack sound 12 looks for 2012.mel: ten bytes, shorter than the header, which
    // soundFileMessages expects to be refused.
    temp.write("sfx/2012.mel", std::string(10, 'h'));
    // Creates the program folder, where playing a sound writes test.wav.
    temp.write("program/placeholder", "");

    zr4::GameResources& res = context.resources;
    res.programFolder = programFolder;
    res.settings.archiveFolder = gameFolder;
    res.settings.soundFolder = soundFolder;
    // The directory and the flags are read back from the written archive, so icons and flags come
    // through the real readers.
    res.archive = zr4::readArchiveDirectory(gameFolder, 0).directory;
    const zr4::FlagsResult flags = zr4::readCountryFlags(gameFolder, res.archive, 0);
    res.flagCount = flags.flagCount;
    res.flags = flags.flags;
    // Country 0 is named None and has no flag; countries 1 to 31 get Land names, which the flag
    // tooltips show.
    res.countryNames[0] = "None";
    for (int c = 1; c < 32; ++c) res.countryNames[static_cast<size_t>(c)] = "Land " + std::to_string(c);
    res.sounds = zr4::builtInSoundNameLists();

    // Panzer lacks special bit 1, so storing it asks the question. Ghost's icon KV1 is not in the
    // archive and Blank has no icon name; both have bit 1, so their stores go through without a
    // question.
    zr4::UnitRecord panzer = zr4::test::unitRecord(2, "pziv");
    panzer.Index = 2;
    panzer.soft_attack = 7;
    panzer.target_type = 1;
    zr4::UnitRecord ghost = zr4::test::unitRecord(3, "KV1");
    ghost.unit_special = {0x01, 0};
    zr4::UnitRecord blank = zr4::test::unitRecord(4);
    blank.unit_special = {0x01, 0};
    // Rows follow record order here, and unit 0 is an all-zero record named Not Used.
    zr4::test::fillDocument(context.document, {{"Not Used", zr4::UnitRecord{}},
                                               {"Tiger", tiger()},
                                               {"Panzer IV", panzer},
                                               {"Ghost", ghost},
                                               {"Blank", blank}});
    // Shown first so the tests can see that opening the editor hides it.
    mainWindow.show();
    editor = std::make_unique<UnitEditorWindow>(context, &mainWindow);
  }

  // Builds a .mel file: kMelHeaderSize filler bytes, then 16-bit little-endian samples of a
  // sawtooth that repeats every 50 samples, from -10000 up to 9600 in steps of 400.
  static std::string melBytes(int samples) {
    std::string mel(zr4::kMelHeaderSize, 'H');
    for (int i = 0; i < samples; ++i) {
      const int16_t v = static_cast<int16_t>((i % 50) * 400 - 10000);
      // Low byte first: -10000 is 0xD8F0, written as F0 and then D8.
      mel.push_back(static_cast<char>(v & 0xFF));
      mel.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    return mel;
  }

  template <class T>
  T* find(const char* name) const {
    // Searches only under the editor, so widgets of other windows are not found.
    T* w = editor->findChild<T*>(QString::fromLatin1(name));
    // A missing object name stops the whole run at once, rather than failing later on a null
    // pointer.
    if (!w) qFatal("no widget %s", name);
    return w;
  }
  EntryBox* box(const char* name) const { return find<EntryBox>(name); }
  QComboBox* combo(const char* name) const { return find<QComboBox>(name); }
  QCheckBox* check(const char* name) const { return find<QCheckBox>(name); }
  void click(const char* name) const { find<QPushButton>(name)->click(); }
  // The text in the name combo's edit, which may differ from the stored name until a store.
  QString nameText() const { return combo("unitNameCombo")->currentText(); }
  QString noteText() const {
    auto* note = find<QPlainTextEdit>("iconNoteText");
    // Returns an empty string while the note is hidden, so a cleared note and a hidden one compare
    // the same.
    return note->isVisibleTo(editor.get()) ? note->toPlainText() : QString();
  }
  // The body is disabled while the model unit window or the country name window is open.
  bool bodyEnabled() const { return find<QWidget>("editorBody")->isEnabled(); }

  // Types into a box as a user would and leaves it.
  static void type(QLineEdit* edit, const QString& text) {
    // Selecting first makes the keystrokes replace the old text rather than add to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // The focus-out is sent directly, so the box's leaving rules (rounding and limits) run even
    // when the window is not active.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
  }
  void typeName(const QString& text) const {
    QLineEdit* edit = combo("unitNameCombo")->lineEdit();
    edit->selectAll();
    // Inserted in one step with no key events reaching the combo, so its own key handling, such as
    // Return or the arrows, plays no part.
    edit->insert(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
  }
  void pickIcon(int index) const {
    QComboBox* icons = combo("iconCombo");
    // setCurrentIndex alone does not emit activated, which Qt sends only for user picks, so the
    // signal is emitted by hand to act as a mouse pick.
    icons->setCurrentIndex(index);
    emit icons->activated(index);
  }
};

}  // namespace

// QtTest runs these slots in declaration order; each test builds its own fixture, so none depends
// on another's state.
class TestUnitEditor : public QObject {
  Q_OBJECT

 private slots:
  void opensAUnitAndHidesTheMainWindow();
  void storesWhatTheFormShows();
  void entryBoxesSelectOnEntryAndNormaliseOnLeaving();
  void emptyNameChangesNothing();
  void nameOutsideTheCodePageIsRefused();
  void specialBitQuestionBothWays();
  void navigationKeepsTypedNamesAndDropsChanges();
  void navigationFollowsTheListOrder();
  void typedNameNeverNavigates();
  void leavingTheNameBoxByMouseKeepsTheTypedName();
  void untouchedBoxesKeepStoredValues();
  void movesAndStoresSelectTheMainListRow();
  void spreadsheetReturnPadsModelUnitNumbers();
  void closeIsRefusedAndExitReturnsToMain();
  void prestigeCalculator();
  void iconPickIsStored();
  void missingAndEmptyIcons();
  void modelCopyThenExitThenStore();
  void modelCopyIconMessages();
  void flagsAndCountryNameWindow();
  void soundFileMessages();
  void soundPlaysToItsEnd();
  void mainListOpensTheEditorOnTheDemo();
  void editMenuUndoesAStoreAndShowsItAtOnce();
};

void TestUnitEditor::opensAUnitAndHidesTheMainWindow() {
  EditorFixture f;
  // Fills in the icon count that the title shows.
  zr4::countUsedIcons(f.context.document);
  f.editor->openAtRow(1);
  QVERIFY(f.editor->isVisible());
  QVERIFY(!f.mainWindow.isVisible());
  // "[*]" is Qt's placeholder for the modified marker and is removed before comparing.
  QCOMPARE(f.editor->windowTitle().remove("[*]"), QStringLiteral("Edit Equipment Data. -  5 units,  4 icons."));
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("1"));
  QCOMPARE(f.nameText(), QStringLiteral("Tiger"));
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("10"));
  // The prestige box shows twelve times the stored cost: 20 appears as 240.
  QCOMPARE(f.box("prestigeCostEdit")->text(), QStringLiteral("240"));
  QCOMPARE(f.box("monthAvailEdit")->text(), QStringLiteral("4"));
  // The icon number box shows nn_prestige, 4 here.
  QCOMPARE(f.box("iconNumberValueEdit")->text(), QStringLiteral("4"));
  QCOMPARE(f.combo("classCombo")->currentText(), QStringLiteral("TK  (Tank)"));
  // Sound combos are indexed by the stored sound numbers, 5 and 12.
  QCOMPARE(f.combo("moveSoundCombo")->currentIndex(), 5);
  QCOMPARE(f.combo("attackSoundCombo")->currentIndex(), 12);
  // Target type 1 is shown by the hard-target button.
  QVERIFY(f.find<QRadioButton>("hardTargetButton")->isChecked());
  QVERIFY(f.check("special1Bit1Check")->isChecked());
  QVERIFY(f.check("country3Check")->isChecked());
  QVERIFY(!f.check("country4Check")->isChecked());
  // For Tiger the rarity factor is 400 / 303, where 303 is the sum worked out in tiger(); it is
  // formatted by generalNumberText.
  QCOMPARE(f.find<QLineEdit>("rarityFactorEdit")->text(),
           QString::fromStdString(zr4::generalNumberText(400.0 / 303.0)));
  // The icon name tiger is the first archive entry, so the icon combo and the index box show 0.
  QCOMPARE(f.combo("iconCombo")->currentIndex(), 0);
  QCOMPARE(f.find<QLineEdit>("iconIndexEdit")->text(), QStringLiteral("0"));
  QVERIFY(f.find<zr4::ui::PixelPicture>("iconPicture")->hasImage());
  QCOMPARE(f.noteText(), QString());
  QVERIFY(f.dialogs.messages.isEmpty());
}

void TestUnitEditor::storesWhatTheFormShows() {
  EditorFixture f;
  f.editor->openAtRow(1);
  // Surrounding spaces are dropped on storing, so the name becomes "Tiger II".
  f.typeName(QStringLiteral("  Tiger II  "));
  f.type(f.box("softAttackEdit"), QStringLiteral("300"));
  f.type(f.box("hardAttackEdit"), QStringLiteral("13.5"));
  f.type(f.box("prestigeCostEdit"), QStringLiteral("100"));
  f.type(f.box("iconNumberValueEdit"), QStringLiteral("300"));
  f.type(f.box("monthAvailEdit"), QStringLiteral("0"));
  f.type(f.box("yearExpiredEdit"), QStringLiteral("150"));
  f.find<QGroupBox>("unknownBytesFrame")->setChecked(true);  // the 22 unknown bytes fold away
  f.type(f.box("unknown6Edit21"), QStringLiteral("77"));
  f.type(f.box("unknown5Edit"), QStringLiteral("9"));
  // Leaving a box applies its range: 300 is clamped to 255, the top of a byte. 100 in the prestige
  // box becomes 96, because the store holds twelfths: 100 / 12 gives 8, shown as 96.
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("255"));
  QCOMPARE(f.box("prestigeCostEdit")->text(), QStringLiteral("96"));
  // The icon number box keeps 300, since nn_prestige is a 16-bit field.
  QCOMPARE(f.box("iconNumberValueEdit")->text(), QStringLiteral("300"));
  QCOMPARE(f.box("unknown6Edit21")->text(), QStringLiteral("77"));
  // Combo indexes are stored as the numbers themselves: class 10, movement method 12, and sounds
  // 200, 255 and 6.
  f.combo("classCombo")->setCurrentIndex(10);
  f.combo("movementMethodCombo")->setCurrentIndex(12);
  f.combo("moveModeCombo")->setCurrentIndex(1);
  f.combo("transportCombo")->setCurrentIndex(3);
  f.combo("moveSoundCombo")->setCurrentIndex(200);
  f.combo("attackSoundCombo")->setCurrentIndex(255);
  f.combo("deathSoundCombo")->setCurrentIndex(6);
  f.find<QRadioButton>("navalTargetButton")->click();
  f.check("special1Bit3Check")->setChecked(true);
  f.check("special2Bit8Check")->setChecked(true);
  f.check("country3Check")->setChecked(false);
  f.check("country0Check")->setChecked(true);
  f.check("country31Check")->setChecked(true);
  f.click("useUnitDataButton");

  zr4::UnitRecord expected = tiger();
  expected.soft_attack = 255;
  // 13.5 is stored as 14, while 12.5 became 12 in the entry box test, so halves go to the even
  // neighbour. Month 0 is raised to 1 and year 150 is cut to 99.
  expected.hard_attack = 14;
  expected.prestige_cost = 8;
  expected.nn_prestige = 300;
  expected.month_avail = 1;
  expected.year_expired = 99;
  expected.unknown6[21] = 77;
  expected.unknown5 = 9;
  expected.class_ = 10;
  expected.movement_method = 12;
  expected.move_mode = 1;
  expected.non_org_transp = 3;
  expected.move_sound = 200;
  expected.attack_sound = 255;
  expected.death_sound = 6;
  expected.target_type = 3;
  // Bit 1 (0x01) was already set and bit 3 adds 0x04, giving 0x05; bit 8 of special 2 is 0x80.
  expected.unit_special = {0x05, 0x80};
  // Countries count from the top bit of the first byte: country 0 is 0x80 of byte 0 and country 31
  // is 0x01 of byte 3.
  expected.country = {0x80, 0, 0, 0x01};
  // Stored icon names are six bytes, padded with zeros.
  expected.icon_name = {'t', 'i', 'g', 'e', 'r', '\0'};
  const zr4::Document& doc = f.context.document;
  // Before the whole-record check, each number field that differs is printed, so a failure names
  // the field.
  for (const zr4::FieldInfo& field : zr4::recordFields()) {
    if (field.kind == zr4::FieldKind::Number && field.get(doc.record(1)) != field.get(expected))
      qWarning("%s: %d, expected %d", field.name.data(), field.get(doc.record(1)), field.get(expected));
  }
  QVERIFY(doc.record(1) == expected);
  QCOMPARE(doc.name(1), std::string("Tiger II"));
  QVERIFY(doc.changed());
  QVERIFY(f.dialogs.messages.isEmpty());
  QVERIFY(f.dialogs.questions.isEmpty());

  // Opening again shows exactly what was stored.
  f.editor->openAtRow(0);
  f.editor->openAtRow(1);
  QCOMPARE(f.nameText(), QStringLiteral("Tiger II"));
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("255"));
  QCOMPARE(f.box("prestigeCostEdit")->text(), QStringLiteral("96"));
  QCOMPARE(f.box("iconNumberValueEdit")->text(), QStringLiteral("300"));
  QCOMPARE(f.combo("moveSoundCombo")->currentIndex(), 200);
  QVERIFY(f.find<QRadioButton>("navalTargetButton")->isChecked());
  QVERIFY(f.check("country31Check")->isChecked());
  QVERIFY(!f.check("country3Check")->isChecked());
  // Storing again without a change keeps the record as it is.
  f.click("useUnitDataButton");
  QVERIFY(doc.record(1) == expected);
}

void TestUnitEditor::entryBoxesSelectOnEntryAndNormaliseOnLeaving() {
  EditorFixture f;
  f.editor->openAtRow(1);
  EntryBox* soft = f.box("softAttackEdit");
  // Deselected first, so any selection seen after the focus-in must come from the box itself.
  soft->deselect();
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(soft, &in);
  QCOMPARE(soft->selectedText(), QStringLiteral("10"));
  // The keys replace the selected 10.
  QTest::keyClicks(soft, QStringLiteral("12.5"));
  QCOMPARE(soft->text(), QStringLiteral("12.5"));
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(soft, &out);
  // Leaving rounds 12.5 down to 12.
  QCOMPARE(soft->text(), QStringLiteral("12"));

  EntryBox* rarity = f.find<EntryBox>("rarityFactorEdit");
  // The rarity box selects on entry too, but text that is not a number is left as it is on
  // leaving.
  rarity->setText(QStringLiteral("abc"));
  QCoreApplication::sendEvent(rarity, &in);
  QCOMPARE(rarity->selectedText(), QStringLiteral("abc"));
  QCoreApplication::sendEvent(rarity, &out);
  QCOMPARE(rarity->text(), QStringLiteral("abc"));
}

void TestUnitEditor::emptyNameChangesNothing() {
  EditorFixture f;
  f.editor->openAtRow(1);
  const zr4::UnitRecord before = f.context.document.record(1);
  // An icon pick and a typed value come first, to show that the refused store drops them too.
  f.pickIcon(1);
  f.type(f.box("softAttackEdit"), QStringLiteral("99"));
  // A name of only spaces counts as empty.
  f.typeName(QStringLiteral("   "));
  f.click("useUnitDataButton");
  QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("You have to give the unit a Name")});
  QVERIFY(f.context.document.record(1) == before);
  QCOMPARE(f.context.document.name(1), std::string("Tiger"));
  QVERIFY(!f.context.document.changed());
  // The chooser entry falls back to the stored name instead of keeping the blank one.
  QCOMPARE(f.combo("unitNameCombo")->itemText(1), QStringLiteral("Tiger"));
}

void TestUnitEditor::nameOutsideTheCodePageIsRefused() {
  EditorFixture f;
  f.editor->openAtRow(1);
  // U+0416 has no Windows-1252 byte.
  const QString name = QStringLiteral("T-34 \u0416");
  f.typeName(name);
  f.click("useUnitDataButton");
  QCOMPARE(f.dialogs.messages, QStringList{zr4::ui::codePageRefusal(name)});
  QCOMPARE(f.context.document.name(1), std::string("Tiger"));
  QVERIFY(!f.context.document.changed());
  // The text stays in the box to be corrected; a Windows-1252 character such as the euro sign is fine.
  QCOMPARE(f.nameText(), name);
  f.typeName(QStringLiteral("Tiger \u20ac"));
  f.click("useUnitDataButton");
  // The euro sign is byte 0x80 in Windows-1252.
  QCOMPARE(f.context.document.name(1), std::string("Tiger \x80"));
}

void TestUnitEditor::specialBitQuestionBothWays() {
  const QString question = QString::fromLatin1(zr4::kSpecialBitQuestion);
  {
    EditorFixture f;
    // Panzer IV, unit 2, has special bit 1 clear.
    f.editor->openAtRow(2);
    QVERIFY(!f.check("special1Bit1Check")->isChecked());
    f.dialogs.answer(Dialogs::Answer::No);
    f.click("useUnitDataButton");
    QCOMPARE(f.dialogs.questions, QStringList{question});
    // With No, the record keeps the bit clear.
    QCOMPARE(f.context.document.record(2).unit_special[0], uint8_t{0});
    // The form held the stored unit unchanged: the store records no step and leaves nothing to lose.
    QVERIFY(!f.context.document.changed());
    QCOMPARE(f.context.document.history().stepCount(), 0);
  }
  {
    EditorFixture f;
    f.editor->openAtRow(2);
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.click("useUnitDataButton");
    QCOMPARE(f.dialogs.questions, QStringList{question});
    // With Yes, the bit is stored and the form's check box is ticked to match.
    QCOMPARE(f.context.document.record(2).unit_special[0], uint8_t{1});
    QVERIFY(f.check("special1Bit1Check")->isChecked());
  }
  {
    EditorFixture f;  // a unit with the bit set is stored without the question
    f.editor->openAtRow(1);
    f.click("useUnitDataButton");
    QVERIFY(f.dialogs.questions.isEmpty());
  }
}

void TestUnitEditor::navigationKeepsTypedNamesAndDropsChanges() {
  EditorFixture f;
  f.editor->openAtRow(0);
  // At the first row, Previous stays on unit 0.
  f.click("prevUnitButton");
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("0"));
  f.click("nextUnitButton");
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("1"));
  // Moving also sets the document's current record and current unit.
  QCOMPARE(f.context.document.recordIndex(), 1);
  QCOMPARE(f.context.document.currentUnit(), 1);

  // A typed name and a changed value, then the next unit without storing.
  f.typeName(QStringLiteral("Renamed"));
  f.type(f.box("softAttackEdit"), QStringLiteral("55"));
  // Moving without storing drops the typed value, so unit 1 keeps 10 and its stored name. Its
  // chooser entry still keeps the typed "Renamed".
  f.click("nextUnitButton");
  QCOMPARE(f.nameText(), QStringLiteral("Panzer IV"));
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("7"));
  QCOMPARE(f.context.document.name(1), std::string("Tiger"));
  QCOMPARE(f.context.document.record(1).soft_attack, uint8_t{10});
  QCOMPARE(f.combo("unitNameCombo")->itemText(1), QStringLiteral("Renamed"));
  QVERIFY(!f.context.document.changed());

  // The arrow keys move through the chooser and open each unit.
  QComboBox* names = f.combo("unitNameCombo");
  // Down from unit 2 opens unit 3. Two more presses stop at unit 4, the last, and so does Next.
  QTest::keyClick(names, Qt::Key_Down);
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("3"));
  QTest::keyClick(names, Qt::Key_Down);
  QTest::keyClick(names, Qt::Key_Down);
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("4"));
  f.click("nextUnitButton");
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("4"));
  QTest::keyClick(names, Qt::Key_Up);
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("0"));
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("3"));
  // Picking an entry with the mouse opens that unit too.
  names->setCurrentIndex(1);
  // Unit 1 opens with the typed name from its chooser entry but with the stored soft attack, 10,
  // not the dropped 55.
  emit names->activated(1);
  QCOMPARE(f.nameText(), QStringLiteral("Renamed"));
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("10"));
}

void TestUnitEditor::navigationFollowsTheListOrder() {
  EditorFixture f;
  // Rows now run from unit 4 down to unit 0, and Next follows rows, not unit numbers.
  zr4::test::setOrder(f.context.document, {4, 3, 2, 1, 0});
  f.editor->openAtRow(0);
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("4"));
  QCOMPARE(f.nameText(), QStringLiteral("Blank"));
  f.click("nextUnitButton");
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("3"));
  f.typeName(QStringLiteral("Ghost II"));
  f.click("useUnitDataButton");
  // The store writes unit 3 by number even though it sits on row 1: the name, the record and both
  // lists' row-1 entries show Ghost II.
  QCOMPARE(f.context.document.name(3), std::string("Ghost II"));
  QCOMPARE(f.context.document.record(3).Index, int16_t{3});
  QCOMPARE(f.combo("unitNameCombo")->itemText(1), QStringLiteral("Ghost II"));
  // The model unit list also follows the row order; its entries put the number in two columns
  // before the name.
  QCOMPARE(f.editor->modelUnitWindow()->list()->model()->index(1, 0).data().toString(), QStringLiteral(" 3 Ghost II"));
}

namespace {

// Real focus changes need the editor to be the active window.
void activate(UnitEditorWindow* editor) {
  editor->activateWindow();
  QApplication::setActiveWindow(editor);
  // Without an active window, setFocus and mouse clicks do not move focus, so the run stops here
  // instead of testing nothing.
  if (!QTest::qWaitForWindowActive(editor)) qFatal("editor window not active");
}

// Types into the name box as a user would: focus in it, the old text replaced.
void typeIntoNameBox(QComboBox* names, const QString& text) {
  // Unlike typeName, these are real key events sent to the combo, so its key handling is
  // exercised.
  names->setFocus(Qt::TabFocusReason);
  names->lineEdit()->selectAll();
  QTest::keyClicks(names, text);
}

}  // namespace

void TestUnitEditor::typedNameNeverNavigates() {
  // Unit 2's name typed for unit 1: storing renames unit 1, with Enter first or straight from the box.
  for (const bool enterFirst : {false, true}) {
    EditorFixture f;
    f.editor->openAtRow(1);
    activate(f.editor.get());
    const zr4::UnitRecord panzer = f.context.document.record(2);
    QComboBox* names = f.combo("unitNameCombo");
    typeIntoNameBox(names, QStringLiteral("Panzer IV"));
    if (enterFirst) {
      // Return with a name that matches unit 2 must not open unit 2, so the unit number and the
      // chooser index stay at 1.
      QTest::keyClick(names, Qt::Key_Return);
      QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("1"));
      QCOMPARE(names->currentIndex(), 1);
    }
    EntryBox* soft = f.box("softAttackEdit");
    // The box selects its text on entry, so the keys replace 10 with 33.
    soft->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(soft, QStringLiteral("33"));
    // A real mouse click, so focus leaves the soft attack box as it would for a user.
    QTest::mouseClick(f.find<QPushButton>("useUnitDataButton"), Qt::LeftButton);
    QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("1"));
    QCOMPARE(f.context.document.name(1), std::string("Panzer IV"));
    QCOMPARE(f.context.document.record(1).soft_attack, uint8_t{33});
    // Two units may share a name, and unit 2's record stays as it was.
    QCOMPARE(f.context.document.name(2), std::string("Panzer IV"));
    QVERIFY(f.context.document.record(2) == panzer);
    QCOMPARE(names->itemText(1), QStringLiteral("Panzer IV"));
    QCOMPARE(names->itemText(2), QStringLiteral("Panzer IV"));
  }
}

void TestUnitEditor::leavingTheNameBoxByMouseKeepsTheTypedName() {
  EditorFixture f;
  f.editor->openAtRow(1);
  activate(f.editor.get());
  QComboBox* names = f.combo("unitNameCombo");
  typeIntoNameBox(names, QStringLiteral("Tiger X"));
  // Clicking another box takes focus from the name box, which must leave the typed text in unit
  // 1's chooser entry.
  QTest::mouseClick(f.box("fuelEdit"), Qt::LeftButton);
  QVERIFY(f.box("fuelEdit")->hasFocus());
  QCOMPARE(names->itemText(1), QStringLiteral("Tiger X"));
  // Picking another unit with the mouse keeps the typed text in unit 1's entry; nothing is stored.
  names->setCurrentIndex(3);
  emit names->activated(3);
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("3"));
  QCOMPARE(names->itemText(1), QStringLiteral("Tiger X"));
  QCOMPARE(f.context.document.name(1), std::string("Tiger"));
  QVERIFY(!f.context.document.changed());
}

void TestUnitEditor::untouchedBoxesKeepStoredValues() {
  EditorFixture f;
  // A record with values the entry rules would change: months 0 and 13, years 120 and 200, icon
  // number -5.
  zr4::UnitRecord odd = f.context.document.record(4);
  odd.month_avail = 0;
  odd.month_expired = 13;
  odd.year_avail = 120;
  odd.year_expired = 200;
  odd.nn_prestige = -5;
  odd.Index = 4;
  // The document is rebuilt so unit 4 holds these values as stored data, which the editor then
  // opens.
  zr4::test::fillDocument(f.context.document, {{"Not Used", zr4::UnitRecord{}},
                                               {"Tiger", tiger()},
                                               {"Panzer IV", f.context.document.record(2)},
                                               {"Ghost", f.context.document.record(3)},
                                               {"Odd", odd}});
  // Unit 0 as stored, all zero, for the last check.
  zr4::UnitRecord zero = f.context.document.record(0);
  f.editor->openAtRow(4);
  // Activation lets setFocus really move focus, so each box gets a real focus-out.
  activate(f.editor.get());
  QCOMPARE(f.box("monthAvailEdit")->text(), QStringLiteral("0"));
  QCOMPARE(f.box("iconNumberValueEdit")->text(), QStringLiteral("-5"));
  // Passing through boxes without typing is no edit either.
  for (const char* name : {"monthAvailEdit", "yearAvailEdit", "monthExpiredEdit", "yearExpiredEdit",
                           "iconNumberValueEdit", "softAttackEdit"})
    f.box(name)->setFocus(Qt::TabFocusReason);
  // 120 is above the 99 that a typed year is cut to, yet leaving the box untouched keeps it.
  QCOMPARE(f.box("yearAvailEdit")->text(), QStringLiteral("120"));
  f.click("useUnitDataButton");
  // The store writes every untouched value back unchanged.
  QVERIFY(f.context.document.record(4) == odd);
  QCOMPARE(f.box("monthExpiredEdit")->text(), QStringLiteral("13"));

  // A box the user types into follows the entry rule.
  f.type(f.box("monthAvailEdit"), QStringLiteral("0"));
  f.type(f.box("iconNumberValueEdit"), QStringLiteral("-5"));
  f.click("useUnitDataButton");
  // Typed 0 becomes month 1 and a typed -5 icon number becomes 0, while year_avail, still
  // untouched, keeps 120.
  QCOMPARE(f.context.document.record(4).month_avail, uint8_t{1});
  QCOMPARE(f.context.document.record(4).nn_prestige, int16_t{0});
  QCOMPARE(f.context.document.record(4).year_avail, uint8_t{120});

  // Unit 0 (all zero) stored without an edit stays all zero, month_avail included.
  f.editor->openAtRow(0);
  // Unit 0 lacks special bit 1, so the question is answered No to keep the record all zero.
  f.dialogs.answer(Dialogs::Answer::No);
  f.click("useUnitDataButton");
  QVERIFY(f.context.document.record(0) == zero);
}

void TestUnitEditor::movesAndStoresSelectTheMainListRow() {
  zr4::ui::test::MainWindowFixture f;
  // Loads the demo units into the main window's document.
  f.click("loadDefaultButton");
  f.window->openEditorAtRow(2);
  auto* editor = qobject_cast<UnitEditorWindow*>(zr4::ui::test::MainWindowFixture::topLevel("unitEditorWindow"));
  QVERIFY(editor);
  auto* list = f.window->unitList();
  editor->findChild<QPushButton*>(QStringLiteral("nextUnitButton"))->click();
  editor->findChild<QPushButton*>(QStringLiteral("nextUnitButton"))->click();
  // Two presses of Next from row 2 leave the main list on row 4, column 0.
  QCOMPARE(list->currentIndex().row(), 4);
  QCOMPARE(list->currentIndex().column(), 0);
  editor->findChild<QPushButton*>(QStringLiteral("prevUnitButton"))->click();
  f.dialogs.answer(Dialogs::Answer::Yes);  // in case the demo unit lacks special bit 1
  editor->findChild<QPushButton*>(QStringLiteral("useUnitDataButton"))->click();
  // Storing selects the stored unit's row, 3.
  QCOMPARE(list->currentIndex().row(), 3);
  editor->findChild<QPushButton*>(QStringLiteral("exitEditScreenButton"))->click();
  // Delete unit now asks about the unit last shown in the editor.
  f.dialogs.answer(Dialogs::Answer::No);
  f.click("deleteUnitButton");
  QVERIFY(!f.dialogs.questions.isEmpty());
  QVERIFY2(f.dialogs.questions.last().startsWith(QStringLiteral("Do you really want to delete Unit_#:  3\r")),
           qPrintable(f.dialogs.questions.last()));
}

void TestUnitEditor::spreadsheetReturnPadsModelUnitNumbers() {
  zr4::ui::test::MainWindowFixture f;
  f.click("loadDefaultButton");
  f.window->findChild<QAction*>(QStringLiteral("spreadsheetAction"))->trigger();
  auto* sheet =
      qobject_cast<zr4::ui::SpreadsheetWindow*>(zr4::ui::test::MainWindowFixture::topLevel("spreadsheetWindow"));
  QVERIFY(sheet);
  // Returning with changes brings back the main window and leaves the model unit list with each
  // number padded to five characters.
  sheet->returnUsingChanges();
  QVERIFY(f.window->isVisible());

  f.window->openEditorAtRow(3);
  auto* editor = qobject_cast<UnitEditorWindow*>(zr4::ui::test::MainWindowFixture::topLevel("unitEditorWindow"));
  QVERIFY(editor);
  const QAbstractItemModel* entries = editor->modelUnitWindow()->list()->model();
  const zr4::Document& doc = f.context.document;
  auto entry = [&](int row) { return entries->index(row, 0).data().toString(); };
  // 3 is followed by four spaces and 10 by three, so each number fills five characters before the
  // name.
  QCOMPARE(entry(3), QStringLiteral("3    ") + zr4::ui::fromCodePage(doc.name(3)));
  QCOMPARE(entry(10), QStringLiteral("10   ") + zr4::ui::fromCodePage(doc.name(10)));

  // Storing a unit rewrites its entry in the list's usual form; the others keep the padded one.
  f.dialogs.answer(Dialogs::Answer::Yes);  // in case the demo unit lacks special bit 1
  editor->findChild<QPushButton*>(QStringLiteral("useUnitDataButton"))->click();
  // After the store, entry 3 takes the form " 3 " plus the name, with the number in two columns;
  // entry 4 keeps the padded form.
  QCOMPARE(entry(3), QStringLiteral(" 3 ") + zr4::ui::fromCodePage(doc.name(3)));
  QCOMPARE(entry(4), QStringLiteral("4    ") + zr4::ui::fromCodePage(doc.name(4)));
}

void TestUnitEditor::closeIsRefusedAndExitReturnsToMain() {
  EditorFixture f;
  f.editor->openAtRow(1);
  // close() is refused, so the editor is left only through Exit.
  QVERIFY(!f.editor->close());
  QVERIFY(f.editor->isVisible());
  QSignalSpy returned(f.editor.get(), &UnitEditorWindow::returnedToMain);
  f.type(f.box("softAttackEdit"), QStringLiteral("55"));
  // Exit signals returnedToMain once, shows the main window again and drops the typed 55 without
  // storing.
  f.click("exitEditScreenButton");
  QCOMPARE(returned.count(), 1);
  QVERIFY(!f.editor->isVisible());
  QVERIFY(f.mainWindow.isVisible());
  QCOMPARE(f.context.document.record(1).soft_attack, uint8_t{10});
  QVERIFY(!f.context.document.changed());
}

void TestUnitEditor::prestigeCalculator() {
  EditorFixture f;
  // The edit replaces unit 2 with a cleared record carrying only range, initiative, movement and a
  // cost of 7; commit writes it before the editor opens.
  zr4::DocumentEdit edit(f.context.document, "Test edit");
  zr4::UnitRecord& r = edit.record(2);
  r = zr4::UnitRecord{};
  r.gun_range = 3;
  r.initiative = 12;
  r.movement = 10;
  r.prestige_cost = 7;
  edit.commit();
  f.editor->openAtRow(2);
  auto* rarity = f.find<QLineEdit>("rarityFactorEdit");
  // With these values, the rarity box comes out as 1.
  QCOMPARE(rarity->text(), QStringLiteral("1"));
  f.type(f.box("prestigeCostEdit"), QStringLiteral("0"));
  f.click("calculateButton");
  // The stored 7 is shown as 84, and calculating with rarity 1 from a cleared box gives 84 again.
  QCOMPARE(f.box("prestigeCostEdit")->text(), QStringLiteral("84"));

  // The calculation reads the boxes as they stand, not the stored record.
  f.type(f.box("gunRangeEdit"), QStringLiteral("1"));
  f.type(f.box("initiativeEdit"), QStringLiteral("1"));
  f.type(f.box("movementEdit"), QStringLiteral("1"));
  rarity->setText(QStringLiteral("3"));
  f.click("calculateButton");
  QCOMPARE(f.box("prestigeCostEdit")->text(), QStringLiteral("36"));
  f.find<QRadioButton>("navalTargetButton")->click();  // S = 33
  rarity->setText(QStringLiteral("1e9"));
  f.click("calculateButton");
  QCOMPARE(f.box("prestigeCostEdit")->text(), QStringLiteral("3060"));

  // Zero, negative and non-numeric rarities each show the help text and leave the cost at 3060.
  for (const char* bad : {"0", "-1", "x"}) {
    rarity->setText(QString::fromLatin1(bad));
    f.click("calculateButton");
    QCOMPARE(f.box("prestigeCostEdit")->text(), QStringLiteral("3060"));
  }
  QCOMPARE(f.dialogs.messages, QStringList(3, shown(zr4::kRarityHelpText)));
  // The help text's carriage returns reach the box as plain newlines, checked at one known break.
  QVERIFY(f.dialogs.messages.first().contains(QStringLiteral("zero.\nThe program")));
}

void TestUnitEditor::iconPickIsStored() {
  EditorFixture f;
  f.editor->openAtRow(1);
  f.pickIcon(1);
  // The picked archive index shows in the index box.
  QCOMPARE(f.find<QLineEdit>("iconIndexEdit")->text(), QStringLiteral("1"));
  QVERIFY(f.find<zr4::ui::PixelPicture>("iconPicture")->hasImage());
  QCOMPARE(f.noteText(), QString());
  QVERIFY(f.context.document.record(1).iconNameRaw() == std::string("tiger\0", 6));  // not before storing
  f.click("useUnitDataButton");
  // PzIV.shp is stored as pziv: lower case, without ".shp", padded to six bytes.
  QVERIFY(f.context.document.record(1).iconNameRaw() == std::string("pziv\0\0", 6));

  // An icon with too few images is drawn with its warning readable.
  f.pickIcon(2);
  QVERIFY(f.find<zr4::ui::PixelPicture>("iconPicture")->hasImage());
  // few.shp has too few images, but it is still drawn and the note shows its warning text.
  QCOMPARE(f.noteText(), shown(zr4::iconWarningText("few.shp", 5)));
}

void TestUnitEditor::missingAndEmptyIcons() {
  EditorFixture f;
  f.editor->openAtRow(3);
  // KV1 is not in the archive: the note names it in lower case, and nothing is drawn or selected.
  QCOMPARE(f.noteText(), shown(zr4::missingIconText("kv1", zr4::IconContext::OpenUnit)));
  QVERIFY(!f.find<zr4::ui::PixelPicture>("iconPicture")->hasImage());
  QCOMPARE(f.combo("iconCombo")->currentIndex(), -1);
  QCOMPARE(f.find<QLineEdit>("iconIndexEdit")->text(), QString());
  f.click("useUnitDataButton");
  // Storing keeps the unfound name exactly as it was, upper case included.
  QVERIFY(f.context.document.record(3).iconNameRaw() == std::string("KV1\0\0\0", 6));

  f.editor->openAtRow(4);
  // Unit 4 has no icon name, so the note shows kNoIconText.
  QCOMPARE(f.noteText(), QString::fromLatin1(zr4::kNoIconText));
  f.pickIcon(0);
  QCOMPARE(f.noteText(), QString());
  f.click("useUnitDataButton");
  QVERIFY(f.context.document.record(4).iconNameRaw() == std::string("tiger\0", 6));
  // In these icon cases, problems show only in the note and no message box is raised.
  QVERIFY(f.dialogs.messages.isEmpty());
}

void TestUnitEditor::modelCopyThenExitThenStore() {
  EditorFixture f;
  f.editor->openAtRow(2);
  const zr4::UnitRecord before = f.context.document.record(2);
  f.typeName(QStringLiteral("Panzer IV H"));
  // Copy opens the model unit window and disables the editor body until a unit is picked or the
  // window is cancelled.
  f.click("copyUnitDataButton");
  zr4::ui::ModelUnitWindow* window = f.editor->modelUnitWindow();
  QVERIFY(window->isVisible());
  QVERIFY(window->isEnabled());
  QVERIFY(!f.bodyEnabled());
  QCOMPARE(window->windowTitle(), QStringLiteral("Select unit to copy data from."));
  QCOMPARE(window->list()->model()->index(1, 0).data().toString(), QStringLiteral(" 1 Tiger"));
  // The list starts on the unit being edited.
  QCOMPARE(window->list()->currentIndex().row(), 2);
  // A double-click on row 1 copies from Tiger.
  emit window->list()->doubleClicked(window->list()->model()->index(1, 0));
  QVERIFY(!window->isVisible());
  QVERIFY(f.bodyEnabled());

  // The form holds the model's values under the edited unit's number and typed name.
  QCOMPARE(f.find<QLineEdit>("unitNumberEdit")->text(), QStringLiteral("2"));
  QCOMPARE(f.nameText(), QStringLiteral("Panzer IV H"));
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("10"));
  QCOMPARE(f.box("prestigeCostEdit")->text(), QStringLiteral("240"));
  QVERIFY(f.check("country3Check")->isChecked());
  QCOMPARE(f.combo("iconCombo")->currentIndex(), 0);
  // Only the icon name reaches the store at once.
  zr4::UnitRecord iconOnly = before;
  iconOnly.icon_name = {'t', 'i', 'g', 'e', 'r', '\0'};
  QVERIFY(f.context.document.record(2) == iconOnly);
  // That icon write alone marks the document changed.
  QVERIFY(f.context.document.changed());

  // Exit drops the copied values and the typed name, but the icon write stays.
  f.click("exitEditScreenButton");
  QVERIFY(f.context.document.record(2) == iconOnly);
  QCOMPARE(f.context.document.name(2), std::string("Panzer IV"));

  // Reopening shows the stored name Panzer IV, so copying and storing now gives Tiger's values
  // under unit 2's Index and name.
  f.editor->openAtRow(2);
  f.click("copyUnitDataButton");
  emit window->list()->doubleClicked(window->list()->model()->index(1, 0));
  f.click("useUnitDataButton");
  zr4::UnitRecord expected = tiger();
  expected.Index = 2;
  QVERIFY(f.context.document.record(2) == expected);
  QCOMPARE(f.context.document.name(2), std::string("Panzer IV"));

  // Cancel copies nothing.
  f.type(f.box("softAttackEdit"), QStringLiteral("1"));
  f.click("copyUnitDataButton");
  window->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
  QVERIFY(!window->isVisible());
  QVERIFY(f.bodyEnabled());
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("1"));
}

void TestUnitEditor::modelCopyIconMessages() {
  EditorFixture f;
  f.editor->openAtRow(1);
  f.click("copyUnitDataButton");
  QListView* list = f.editor->modelUnitWindow()->list();
  // Copying from Ghost, whose icon is missing, reports it in the note and leaves Tiger's stored
  // icon alone.
  emit list->doubleClicked(list->model()->index(3, 0));
  QCOMPARE(f.noteText(), shown(zr4::missingIconText("kv1", zr4::IconContext::ModelCopy)));
  QVERIFY(f.context.document.record(1).iconNameRaw() == std::string("tiger\0", 6));

  f.click("copyUnitDataButton");
  // Copying from Blank, which has no icon name, raises a message box instead and clears the note.
  emit list->doubleClicked(list->model()->index(4, 0));
  QCOMPARE(f.dialogs.messages, QStringList{QString::fromLatin1(zr4::kEmptyIconNameText)});
  QCOMPARE(f.noteText(), QString());
  f.click("useUnitDataButton");
  // The store after that keeps tiger, so the empty icon name is not written.
  QVERIFY(f.context.document.record(1).iconNameRaw() == std::string("tiger\0", 6));
}

void TestUnitEditor::flagsAndCountryNameWindow() {
  EditorFixture f;
  f.editor->openAtRow(1);
  auto* flag5 = f.find<zr4::ui::PixelPicture>("country5Flag");
  QVERIFY(flag5->hasImage());
  QCOMPARE(flag5->toolTip(), QStringLiteral("Land 5"));
  QVERIFY(f.find<zr4::ui::PixelPicture>("country31Flag")->hasImage());
  // Country 0 has no flag.
  QVERIFY(!f.find<zr4::ui::PixelPicture>("country0Flag")->hasImage());
  QCOMPARE(f.check("country0Check")->text(), QStringLiteral("None"));
  QCOMPARE(f.check("country28Check")->text(), QStringLiteral(" "));

  // A double-click on a flag opens the country name window for that country and disables the body
  // until Return is pressed.
  QTest::mouseDClick(flag5, Qt::LeftButton);
  zr4::ui::CountryNameWindow* window = f.editor->countryNameWindow();
  QVERIFY(window->isVisible());
  QCOMPARE(window->windowTitle(), QStringLiteral("Country Name in GUI97.txt (deu/fra)"));
  QCOMPARE(window->shownName(), QStringLiteral("Land 5"));
  QVERIFY(!f.bodyEnabled());
  window->findChild<QPushButton*>(QStringLiteral("returnButton"))->click();
  QVERIFY(!window->isVisible());
  QVERIFY(f.bodyEnabled());

  // Only 26 countries: the last five are marked unused.
  f.context.resources.flagCount = 26;
  f.context.resources.countryNames[28] = "Unused";
  f.editor->refreshResources();
  QCOMPARE(f.check("country28Check")->text(), QStringLiteral("Unused"));
  QVERIFY(!f.find<zr4::ui::PixelPicture>("country28Flag")->hasImage());
  QVERIFY(f.find<zr4::ui::PixelPicture>("country26Flag")->hasImage());
}

void TestUnitEditor::soundFileMessages() {
  EditorFixture f;
  f.editor->openAtRow(1);
  // Death sound 0 looks for 3000.mel, which the sound folder lacks.
  f.click("playDeathSoundButton");
  // Sound file names join a number for each sound kind with the index in two digits: move 5 is
  // 1005.mel, attack 12 is 2012.mel and death 0 is 3000.mel.
  const std::string missing = zr4::io::joinPath(f.soundFolder, "3000.mel");
  QCOMPARE(f.dialogs.messages.value(0), QString::fromStdString(zr4::soundNotFoundMessage(missing)));
  // Attack sound 12 is a file shorter than its header.
  f.click("playAttackSoundButton");
  QVERIFY2(f.dialogs.messages.value(1).startsWith(QStringLiteral("The sound file ")) &&
               f.dialogs.messages.value(1).contains(QStringLiteral("too short")),
           qPrintable(f.dialogs.messages.value(1)));
  // A refused sound writes no test.wav.
  QVERIFY(!QFile::exists(QString::fromStdString(f.programFolder + "/test.wav")));
  // A test.wav that cannot be written is reported with its path and reason.
  zr4::io::setIoFaultHook([](zr4::io::IoStep step, const std::string&) -> std::optional<std::string> {
    if (step == zr4::io::IoStep::Create) return std::string("no space left");
    return std::nullopt;
  });
  f.click("playMoveSoundButton");
  // Cleared at once, so no later file access in the run is affected.
  zr4::io::setIoFaultHook(nullptr);
  QVERIFY2(f.dialogs.messages.value(2).contains(QStringLiteral("test.wav")) &&
               f.dialogs.messages.value(2).contains(QStringLiteral("no space left")),
           qPrintable(f.dialogs.messages.value(2)));
  // Nothing plays after the failed write.
  QVERIFY(!f.editor->soundPreview()->isPlaying());
  // No selection looks for 10-1.mel.
  f.combo("moveSoundCombo")->setCurrentIndex(-1);
  f.click("playMoveSoundButton");
  QCOMPARE(f.dialogs.messages.value(3),
           QString::fromStdString(zr4::soundNotFoundMessage(zr4::io::joinPath(f.soundFolder, "10-1.mel"))));
  // Exactly four messages, one for each failed play.
  QCOMPARE(f.dialogs.messages.size(), 4);
}

void TestUnitEditor::soundPlaysToItsEnd() {
  EditorFixture f;
  f.temp.write("program/test.wav", std::string(200000, 'x'));  // a longer earlier file
  f.editor->openAtRow(1);
  QSignalSpy finished(f.editor->soundPreview(), &zr4::ui::SoundPreview::finished);
  f.click("playMoveSoundButton");
  // Comparing the whole file shows that the 200000 earlier bytes were replaced, not partly
  // overwritten.
  const std::string wav = f.temp.read("program/test.wav");
  QCOMPARE(wav, zr4::wavFromMel(EditorFixture::melBytes(2205), "").value());
  // finished may already have fired; otherwise the test waits up to ten seconds for it.
  if (finished.isEmpty()) QVERIFY(finished.wait(10000));
  QCOMPARE(finished.count(), 1);
  // The signal's first argument tells whether the sound played.
  if (!finished.first().first().toBool()) {
    // Where a sound device is provided for the test (ZR4_REQUIRE_SOUND), the sound must have played.
    QVERIFY2(!qEnvironmentVariableIsSet("ZR4_REQUIRE_SOUND"), qPrintable(f.dialogs.messages.value(0)));
    // A machine without a sound device: the user is told so, and that is what this run shows.
    QCOMPARE(f.dialogs.messages.size(), 1);
    qWarning("sound not played on this machine: %s", qPrintable(f.dialogs.messages.first()));
    QVERIFY(f.dialogs.messages.first() == QString::fromLatin1(zr4::ui::kNoSoundOutputMessage) ||
            f.dialogs.messages.first().startsWith(QString::fromLatin1(zr4::ui::kPlaybackFailedMessage)));
  } else {
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(!f.editor->soundPreview()->isPlaying());
  }
}

void TestUnitEditor::mainListOpensTheEditorOnTheDemo() {
  zr4::ui::test::MainWindowFixture f;
  f.click("loadDefaultButton");
  QVERIFY(f.context.document.unitCount() > 3);
  f.window->openEditorAtRow(2);
  auto* editor = qobject_cast<UnitEditorWindow*>(zr4::ui::test::MainWindowFixture::topLevel("unitEditorWindow"));
  QVERIFY(editor);
  QVERIFY(editor->isVisible());
  QVERIFY(!f.window->isVisible());
  // The demo's row 2 maps to a unit number through the document order.
  const int unit = f.context.document.order()[2];
  auto* name = editor->findChild<QComboBox*>(QStringLiteral("unitNameCombo"));
  QCOMPARE(name->currentText(), zr4::ui::fromCodePage(f.context.document.name(unit)));
  QVERIFY(editor->findChild<zr4::ui::PixelPicture*>(QStringLiteral("iconPicture"))->hasImage());

  // setText with no focus-out, so the store reads the name box as it stands.
  name->lineEdit()->setText(QStringLiteral("Renamed in the editor"));
  f.dialogs.answer(Dialogs::Answer::Yes);  // in case the demo unit lacks special bit 1
  editor->findChild<QPushButton*>(QStringLiteral("useUnitDataButton"))->click();
  editor->findChild<QPushButton*>(QStringLiteral("exitEditScreenButton"))->click();
  QVERIFY(f.window->isVisible());
  QVERIFY(!editor->isVisible());
  auto* list = f.window->unitListModel();
  // Column 1 of the main list shows the unit's name.
  QCOMPARE(list->data(list->index(2, 1)).toString(), QStringLiteral("Renamed in the editor"));
  QVERIFY(f.context.document.changed());
  // Bit 1 is set whether it was there before or was added by the Yes answer.
  QCOMPARE(f.context.document.record(unit).unit_special[0] & 1, 1);
}

void TestUnitEditor::editMenuUndoesAStoreAndShowsItAtOnce() {
  EditorFixture f;
  f.editor->openAtRow(2);
  auto* undo = f.editor->findChild<QAction*>(QStringLiteral("undoAction"));
  auto* redo = f.editor->findChild<QAction*>(QStringLiteral("redoAction"));
  QVERIFY(undo && redo);
  // Nothing can be undone before the first store.
  QVERIFY(!undo->isEnabled());
  QCOMPARE(undo->text(), QStringLiteral("Undo"));
  QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                   QKeySequence(QStringLiteral("Ctrl+Y"))}));

  EditorFixture::type(f.box("softAttackEdit"), QStringLiteral("55"));
  f.typeName(QStringLiteral("Panther"));
  f.dialogs.answer(zr4::ui::Dialogs::Answer::No);  // the special-bit question
  f.click("useUnitDataButton");
  QCOMPARE(f.context.document.name(2), std::string("Panther"));
  QVERIFY(undo->isEnabled());
  // The undo text names the step recorded by the store.
  QCOMPARE(undo->text(), QStringLiteral("Undo Use unitdata"));

  // Ctrl+Z in the editor (outside a text box, which keeps Ctrl+Z for its own typing): the form shows the
  // stored unit again at once and the flag is clear again.
  f.editor->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.editor.get()));
  auto* storeButton = f.find<QPushButton>("useUnitDataButton");
  storeButton->setFocus();
  QTest::keyClick(storeButton, Qt::Key_Z, Qt::ControlModifier);
  // Undo restores the name and the value, refreshes the form at once and clears the changed flag,
  // since the document is back as loaded.
  QCOMPARE(f.context.document.name(2), std::string("Panzer IV"));
  QCOMPARE(f.nameText(), QStringLiteral("Panzer IV"));
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("7"));
  QVERIFY(!f.context.document.changed());
  QCOMPARE(redo->text(), QStringLiteral("Redo Use unitdata"));

  // Redo brings back Panther and 55 in the form and sets the changed flag again.
  redo->trigger();
  QCOMPARE(f.nameText(), QStringLiteral("Panther"));
  QCOMPARE(f.box("softAttackEdit")->text(), QStringLiteral("55"));
  QVERIFY(f.context.document.changed());
  QVERIFY(f.dialogs.messages.isEmpty());
}

QTEST_MAIN(TestUnitEditor)
#include "test_unit_editor.moc"
