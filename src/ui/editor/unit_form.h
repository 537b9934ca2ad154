#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "editor/unit_icon.h"
#include "model/record_fields.h"
#include "model/unit_record.h"
#include "sound/sound_files.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zr4 {
struct GameResources;
}

namespace zr4::ui {

class EntryBox;
class PixelPicture;

// The unit's fields as controls: values, lists, target type, special bits, countries and the icon. Filled
// from a record and read back into one; it knows nothing of the document, so the window decides which
// record it shows and where the read record goes.
class UnitForm : public QWidget {
  Q_OBJECT

 public:
  explicit UnitForm(const GameResources& resources, QWidget* parent = nullptr);

  // Re-reads the icon list, flags, country names and sound lists from the game resources.
  void refreshResources();
  // Shows the record in every control; `context` says what a missing icon note reads.
  void fill(const UnitRecord& record, IconContext context);
  // The record last filled, with every control's value written over it. A number box the user never
  // edited keeps the value it was filled from, even one outside the box's range.
  UnitRecord read() const;
  // The field as it would be read back (the box's value once edited, else the filled one), in the
  // box's units.
  int value(FieldId id) const;

  void showRarity(double factor);
  void checkSpecial(int bit);
  // The icon list's current entry, -1 when none is selected.
  int iconIndex() const;
  // The member name as the archive holds it (code-page bytes), not the list's display text.
  std::string archiveEntryName(int index) const;

 signals:
  // A "Play" button: the series and the position chosen in its list (-1 when none).
  void soundRequested(SoundSeries series, int index);
  // A flag was double-clicked.
  void countryNameRequested(int country);

 private:
  struct NumberBox {
    const FieldInfo* field;
    EntryBox* box;
  };

  QWidget* buildValuesColumn();
  QWidget* buildListsColumn();
  QWidget* buildIconColumn();
  EntryBox* addNumberBox(const char* field, const char* objectName, const QString& toolTip);
  QComboBox* makeCombo(const char* objectName, const QString& toolTip);

  void showUnitIcon(const UnitRecord& record, IconContext context);
  void drawIcon(int index);
  void pickIcon(int index);
  void selectIconEntry(int index);
  void showIconNote(const std::string& text);
  void calculatePrestige();

  void fillSoundList(QComboBox* combo, const std::vector<std::string>& items);
  void applyCountryLabels();
  void applyFlags();

  const GameResources& resources_;
  // The record the form was last filled from (the unit, or the model copy); values that no control can
  // show (a class beyond the list, an unknown target type) are read back from here unchanged.
  UnitRecord formBase_;

  std::vector<NumberBox> numberBoxes_;
  EntryBox* prestigeEdit_ = nullptr;
  EntryBox* rarityEdit_ = nullptr;
  QPushButton* calculateButton_ = nullptr;
  std::array<EntryBox*, 22> unknownBoxes_{};

  QComboBox* classCombo_ = nullptr;
  QComboBox* movementMethodCombo_ = nullptr;
  QComboBox* moveModeCombo_ = nullptr;
  QComboBox* transportCombo_ = nullptr;
  QComboBox* moveSoundCombo_ = nullptr;
  QComboBox* attackSoundCombo_ = nullptr;
  QComboBox* deathSoundCombo_ = nullptr;
  QPushButton* moveSoundButton_ = nullptr;
  QPushButton* attackSoundButton_ = nullptr;
  QPushButton* deathSoundButton_ = nullptr;

  QButtonGroup* targetGroup_ = nullptr;
  std::array<QRadioButton*, 4> targetButtons_{};
  std::array<QCheckBox*, 16> specialChecks_{};
  std::array<QCheckBox*, 32> countryChecks_{};
  std::array<PixelPicture*, 32> flagPictures_{};

  QComboBox* iconCombo_ = nullptr;
  QLineEdit* iconNumberEdit_ = nullptr;
  PixelPicture* iconPicture_ = nullptr;
  QPlainTextEdit* iconNote_ = nullptr;
};

}  // namespace zr4::ui
