#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "common/app_context.h"
#include "editor/unit_icon.h"
#include "model/record_fields.h"
#include "model/unit_record.h"
#include "sound/sound_files.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zr4::ui {

class CountryNameWindow;
class EntryBox;
class ModelUnitWindow;
class PixelPicture;
class SoundPreview;
class UnitNameListModel;

// "Edit equipment data": one unit field by field. Every control is filled from the document when a unit
// is opened and read back when "Use unitdata" stores it; the window keeps no copy of the record.
class UnitEditorWindow : public QWidget {
  Q_OBJECT

 public:
  UnitEditorWindow(AppContext& context, QWidget* mainWindow);
  ~UnitEditorWindow() override;

  // Opens the unit shown in row `row` of the main list (0-based), shows the editor and hides the main
  // window.
  void openAtRow(int row);
  // Re-reads the icon list, flags, country names and sound lists from the game resources.
  void refreshResources();
  // The spreadsheet return rebuilt the model-unit list in its own form.
  void gridApplied();

  SoundPreview* soundPreview() const { return sound_; }
  ModelUnitWindow* modelUnitWindow() const { return modelWindow_; }
  CountryNameWindow* countryNameWindow() const { return countryWindow_; }

 signals:
  void returnedToMain();
  // The editor moved to, or stored, the unit in this row of the main list (0-based).
  void currentRowChanged(int row);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct NumberBox {
    const FieldInfo* field;
    EntryBox* box;
  };

  void buildWindow();
  QWidget* buildValuesColumn();
  QWidget* buildListsColumn();
  QWidget* buildIconColumn();
  EntryBox* addNumberBox(const char* field, const char* objectName, const QString& toolTip);
  QComboBox* makeCombo(const char* objectName, const QString& toolTip);

  // Navigation and filling.
  void openPosition(int position);
  void openUnit();
  void fillForm(const UnitRecord& record, IconContext context);
  void showUnitIcon(const UnitRecord& record, IconContext context);
  void drawIcon(int index);
  void pickIcon(int index);
  void selectIconEntry(int index);
  void showIconNote(const std::string& text);
  std::string archiveEntryName(int index) const;
  void commitTypedName();
  void movePosition(int delta);

  // Commands.
  void storeUnit();
  void leave();
  void calculatePrestige();
  void openModelWindow();
  void copyFromModel(int row);
  void endModelWindow();
  void showCountryName(int country);
  void playSound(SoundSeries series, QComboBox* list);
  UnitRecord readForm() const;

  void fillSoundList(QComboBox* combo, const std::vector<std::string>& items);
  void applyCountryLabels();
  void applyFlags();

  AppContext& context_;
  Document& document_;
  QWidget* mainWindow_;
  // The record the form was last filled from (the unit, or the model copy); values that no control can
  // show (a class beyond the list, an unknown target type) are stored from here unchanged.
  UnitRecord formBase_;
  double rarity_ = 0;

  UnitNameListModel* names_ = nullptr;
  UnitNameListModel* modelEntries_ = nullptr;

  QLineEdit* unitNumberEdit_ = nullptr;
  QComboBox* nameCombo_ = nullptr;
  QPushButton* prevButton_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* storeButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;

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

  ModelUnitWindow* modelWindow_ = nullptr;
  CountryNameWindow* countryWindow_ = nullptr;
  SoundPreview* sound_ = nullptr;
};

}  // namespace zr4::ui
