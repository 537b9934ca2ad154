#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "common/app_context.h"
#include "model/unit_record.h"
#include "sound/sound_files.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zr4::ui {

class CountryNameWindow;
class ModelUnitWindow;
class SoundPreview;
class UnitForm;
class UnitNameListModel;

// "Edit equipment data": one unit field by field. The form is filled from the document when a unit is
// opened and read back when "Use unitdata" stores it; the window keeps no copy of the record.
class UnitEditorWindow : public QWidget, private DocumentObserver {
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
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void documentChanged(const Document& document, const DocumentChange& change) override;
  void buildWindow();
  void showCaption();
  // Values typed into the form or the name box for the open unit and not stored with "Use unitdata".
  bool holdsUnstoredValues() const;

  // Navigation and filling.
  void openPosition(int position);
  void openUnit();
  void commitTypedName();
  void movePosition(int delta);

  // Commands.
  void storeUnit();
  void leave();
  void openModelWindow();
  void copyFromModel(int row);
  void endModelWindow();
  void showCountryName(int country);
  void playSound(SoundSeries series, int index);

  AppContext& context_;
  Document& document_;
  QWidget* mainWindow_;

  UnitNameListModel* names_ = nullptr;
  UnitNameListModel* modelEntries_ = nullptr;

  QLineEdit* unitNumberEdit_ = nullptr;
  QComboBox* nameCombo_ = nullptr;
  QPushButton* prevButton_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* storeButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;

  UnitForm* form_ = nullptr;

  ModelUnitWindow* modelWindow_ = nullptr;
  CountryNameWindow* countryWindow_ = nullptr;
  SoundPreview* sound_ = nullptr;
};

}  // namespace zr4::ui
