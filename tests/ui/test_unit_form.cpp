/*
 * Checks that the unit form gives back what it was given: fill shows a UnitRecord in its boxes,
 * check boxes and combos, read builds a record back, and value reads a single field by FieldId.
 * Each test gives GameResources the built-in sound name lists and calls refreshResources before
 * fill, so the sound combos have entries to select. The tests expect read to take values only from
 * controls the user edited and to keep every other field exactly as it was filled, even where the
 * filled value lies outside a box's range.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "editor/entry_box.h"
#include "editor/unit_form.h"
#include "equipment_builder.h"
#include "model/record_fields.h"
#include "settings/game_resources.h"
#include "settings/sound_name_lists.h"

using zr4::FieldId;
using zr4::ui::EntryBox;
using zr4::ui::UnitForm;

namespace {

// Values every kind of control shows, plus a month no box accepts (the form must not clamp it unasked).
zr4::UnitRecord sample() {
  zr4::UnitRecord r = zr4::test::unitRecord(2, "tiger");
  r.soft_attack = 10;
  r.hard_attack = 12;
  r.prestige_cost = 20;
  r.month_avail = 40;
  r.year_avail = 41;
  r.target_type = 1;
  r.unit_special = {0x05, 0x80};
  r.move_sound = 5;
  r.attack_sound = 12;
  r.unknown5 = 9;
  r.setCountry(3, true);
  r.setCountry(31, true);
  return r;
}

// Selecting all first makes the typed text replace the old value instead of being added to it. The
// focus-out event that follows is where the test expects the box to commit its text, since value
// and read see the new number right after this returns.
void type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(edit, &out);
}

}  // namespace

class TestUnitForm : public QObject {
  Q_OBJECT

 private slots:
  void readsBackWhatItWasFilledWith();
  void readsEditedBoxesAndKeepsTheRest();
};

void TestUnitForm::readsBackWhatItWasFilledWith() {
  zr4::GameResources resources;
  resources.sounds = zr4::builtInSoundNameLists();
  UnitForm form(resources);
  form.refreshResources();
  const zr4::UnitRecord record = sample();
  form.fill(record, zr4::IconContext::OpenUnit);
  QCOMPARE(form.read(), record);
  QCOMPARE(form.value(FieldId::MonthAvail), 40);

  // Refilling forgets the edits of the unit shown before.
  type(form.findChild<EntryBox*>(QStringLiteral("softAttackEdit")), QStringLiteral("99"));
  form.fill(record, zr4::IconContext::OpenUnit);
  QCOMPARE(form.read(), record);
}

void TestUnitForm::readsEditedBoxesAndKeepsTheRest() {
  zr4::GameResources resources;
  resources.sounds = zr4::builtInSoundNameLists();
  UnitForm form(resources);
  form.refreshResources();
  const zr4::UnitRecord record = sample();
  form.fill(record, zr4::IconContext::OpenUnit);

  type(form.findChild<EntryBox*>(QStringLiteral("softAttackEdit")), QStringLiteral("99"));
  // Index 7 of the move sound combo is expected back as move_sound 7, so for this list the combo
  // index and the stored value are the same number.
  form.findChild<QComboBox*>(QStringLiteral("moveSoundCombo"))->setCurrentIndex(7);
  QCOMPARE(form.value(FieldId::SoftAttack), 99);

  zr4::UnitRecord expected = record;
  expected.soft_attack = 99;
  expected.move_sound = 7;
  const zr4::UnitRecord read = form.read();
  QCOMPARE(read, expected);
  QCOMPARE(read.month_avail, uint8_t{40});  // unedited: stored as filled, out of the box's range or not

  // Once the month box itself is edited, read takes its text, so 7 replaces the out-of-range 40
  // that was kept until now.
  type(form.findChild<EntryBox*>(QStringLiteral("monthAvailEdit")), QStringLiteral("7"));
  QCOMPARE(form.read().month_avail, uint8_t{7});
}

QTEST_MAIN(TestUnitForm)
#include "test_unit_form.moc"
