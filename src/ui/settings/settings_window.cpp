/*
 * A window for editing the folder settings held in the application context. Six path boxes and an
 * extension combo write straight into the shared settings as the user types or browses. Each
 * change re-runs the folder check and recolours the boxes light blue for found and light red for
 * missing. The main window stays disabled while this one is open. Save writes the settings file
 * and reloads the startup resources. Cancel, Escape and the frame's close box reload resources
 * while keeping the in-memory settings. Both paths end in finish, which enables the main window
 * again, emits closed and closes. Browsing hands over to a FolderSelectWindow and hides this
 * window until it answers.
 */
#include "settings/settings_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/busy_cursor.h"
#include "common/code_page_text.h"
#include "common/dialogs.h"
#include "common/folder_text.h"
#include "common/settings_location.h"
#include "io/paths.h"
#include "settings/folder_check.h"
#include "settings/folder_select_window.h"
#include "settings/game_resources.h"
#include "settings/settings_file.h"
#include "util/text.h"

namespace zr4::ui {

namespace {

// Folder settings are the operating system's bytes; see folder_text.h.
QString fs(const std::string& folder) { return folderText(folder); }

// The loops cast each index 0 to 5 to a PathBox and use it to index edits_, so the enum's values
// must run from 0 without gaps.
constexpr int kBoxCount = 6;

// QPalette::Base is the background of a line edit's text area, which is what the found and missing
// colours paint.
void setBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
}

QLabel* helpLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Each colour is built once on first use and shared by every call.
const QColor& SettingsWindow::foundColour() {
  static const QColor colour(192, 255, 255);
  return colour;
}

const QColor& SettingsWindow::missingColour() {
  static const QColor colour(255, 192, 192);
  return colour;
}

SettingsWindow::SettingsWindow(AppContext& context, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window), context_(context), mainWindow_(mainWindow) {
  setObjectName("settingsWindow");
  setWindowTitle("ZR4_Equipment_editor - Directory setings.");
  setAttribute(Qt::WA_DeleteOnClose);
  buildWindow();
  showSettings();
  // The main window stays disabled until finish, the only place here that enables it again.
  if (mainWindow_) mainWindow_->setEnabled(false);
}

QLineEdit* SettingsWindow::makePathEdit(PathBox box, const char* objectName, const QString& toolTip) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(objectName);
  edit->setToolTip(toolTip);
  edit->setMinimumWidth(420);
  // Every box starts light blue; showSettings colours it properly right after the window is built.
  setBackground(edit, foundColour());
  // The window watches each edit's events so that double-click, F4, focus changes and clicks reach
  // eventFilter.
  edit->installEventFilter(this);
  // textEdited fires only for the user's own typing, so the setText calls elsewhere never loop
  // back into pathEdited.
  connect(edit, &QLineEdit::textEdited, this, [this, box] { pathEdited(box); });
  // edits_ is indexed by the box's enum value, which showSettings, colourBoxes and eventFilter
  // depend on.
  edits_[static_cast<size_t>(box)] = edit;
  return edit;
}

void SettingsWindow::buildWindow() {
  auto* archiveEdit = makePathEdit(PathBox::Archive, "archivePathEdit",
                                   "Doubleclick to select the bastion.dat you will use as graphics-base.");
  auto* gameTextEdit = makePathEdit(PathBox::GameText, "gameTextPathEdit",
                                    "Doubleclick to select the location of the GUI97.txt (deu/fra).");
  auto* dataEdit = makePathEdit(PathBox::Data, "dataPathEdit",
                                "Doubleclick to select the location of the Equip97.eqp file you want to edit.");
  auto* namesEdit =
      makePathEdit(PathBox::Names, "namesPathEdit",
                   "Doubleclick to select the location of the Equip97.txt (deu/fra) file you want to edit.");
  auto* programEdit =
      makePathEdit(PathBox::Program, "programPathEdit", "Doubleclick to select the location of this program.");
  auto* soundEdit = makePathEdit(PathBox::Sound, "soundPathEdit", QString());

  auto* gameFrame = new QGroupBox("ZR4 Game-files.", this);
  gameFrame->setObjectName("gameFilesFrame");
  gameFrame->setToolTip(
      "The path's must point to the bastion.dat and GUI97.*- files you want to use with the Equipment file. It "
      "contains the graphics for the unit-icons and Countrynames for the program.");
  auto* gameLayout = new QVBoxLayout(gameFrame);
  gameLayout->addWidget(new QLabel("Bastion.dat location", gameFrame));
  gameLayout->addWidget(archiveEdit);
  auto* gameTextLabel = new QLabel("Gui97.txt  location:", gameFrame);
  gameTextLabel->setToolTip(
      "The GUI97.txt (deu/fra) contains the countrynames that this program uses in the unit-editor part.");
  gameLayout->addWidget(gameTextLabel);
  gameLayout->addWidget(gameTextEdit);

  auto* equipFrame = new QGroupBox("Default Equip97 Files", this);
  equipFrame->setObjectName("defaultFilesFrame");
  equipFrame->setToolTip("Equipment file actions.");
  auto* equipLayout = new QVBoxLayout(equipFrame);
  auto* dataLabel = new QLabel("Equip97.eqp location:", equipFrame);
  dataLabel->setToolTip(
      "The path below must point to location of the equip97.eqp file you want to edit. It contains all the "
      "unit-data.");
  equipLayout->addWidget(dataLabel);
  equipLayout->addWidget(dataEdit);
  auto* namesLabel = new QLabel("Equip97.txt location:", equipFrame);
  namesLabel->setToolTip(
      "The path below must point to the location of the Equip97.txt (deu/fra) file you want to edit. It contains "
      "the names for the units.");
  equipLayout->addWidget(namesLabel);
  equipLayout->addWidget(namesEdit);

  auto* languageFrame = new QGroupBox("National Language Support", this);
  languageFrame->setObjectName("languageFrame");
  auto* languageLayout = new QGridLayout(languageFrame);
  extensionCombo_ = new QComboBox(languageFrame);
  extensionCombo_->setObjectName("extensionCombo");
  // Editable, so any extension can be typed; a typed one is taken when it is picked or when the
  // combo loses focus.
  extensionCombo_->setEditable(true);
  extensionCombo_->addItems({"txt", "deu", "fra"});
  extensionCombo_->setToolTip("Choose your national textfile extention.");
  QPalette comboPalette = extensionCombo_->palette();
  comboPalette.setColor(QPalette::Base, QColor(192, 192, 255));
  comboPalette.setColor(QPalette::Button, QColor(192, 192, 255));
  extensionCombo_->setPalette(comboPalette);
  extensionCombo_->installEventFilter(this);
  // activated fires only on the user's choice, not when setCurrentText refills the combo.
  connect(extensionCombo_, &QComboBox::activated, this, [this] { takeExtension(); });
  auto* extensionLabel = new QLabel("Text file extention:", languageFrame);
  extensionLabel->setBuddy(extensionCombo_);
  languageLayout->addWidget(extensionLabel, 0, 0);
  languageLayout->addWidget(extensionCombo_, 0, 1);
  languageLayout->addWidget(
      helpLabel("In Germany and France you use another file-extension for text-files. Set your text-file "
                "extension in \"National language Support\"",
                languageFrame),
      1, 0, 1, 2);

  auto* programFrame = new QGroupBox("Location of this program, and its ini-files.", this);
  programFrame->setObjectName("programFrame");
  programFrame->setToolTip(
      "This directory should hold the files: zr4_equip_edit.exe / zr4_equipment.ini / mel10xx_names.ini / "
      "mel20xx_names.ini / mel30xx_names.ini");
  auto* programLayout = new QVBoxLayout(programFrame);
  programLayout->addWidget(programEdit);
  // Where Save writes: the program folder, or the user's own folder when the program folder is read-only.
  settingsFileLabel_ = new QLabel(programFrame);
  settingsFileLabel_->setObjectName("settingsFileLabel");
  settingsFileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  settingsFileLabel_->setWordWrap(true);
  programLayout->addWidget(settingsFileLabel_);

  auto* soundFrame = new QGroupBox("Location of your SFX folder", this);
  soundFrame->setObjectName("soundFrame");
  (new QVBoxLayout(soundFrame))->addWidget(soundEdit);

  saveButton_ = new QPushButton("Save Setup and Return", this);
  saveButton_->setObjectName("saveSetupButton");
  saveButton_->setToolTip("Click to save the Directory-settings in zr4_equipment.ini.");
  cancelButton_ = new QPushButton("Cancel", this);
  cancelButton_->setObjectName("cancelSetupButton");
  cancelButton_->setToolTip("Click this button if you don't want to make any changes to your existing settings.");
  connect(saveButton_, &QPushButton::clicked, this, &SettingsWindow::save);
  connect(cancelButton_, &QPushButton::clicked, this, &SettingsWindow::cancel);
  // Escape acts as the Cancel button.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &SettingsWindow::cancel);

  auto* help = new QVBoxLayout;
  help->addWidget(
      helpLabel("Tell the editor where the game and your equipment files lie. A box turns light "
                "blue when the file it needs is found in the folder, and light red when it is not.",
                this));
  help->addWidget(
      helpLabel("Type a folder into a box, or double-click the box (or press F4 in it) to browse "
                "for the folder.",
                this));
  help->addWidget(
      helpLabel("The default Equip97 files are the ones that \"Load Default\" and \"Save Default\" "
                "use. The text file extension picks the names file and the game text file.",
                this));
  help->addWidget(
      helpLabel("\"Save Setup and Return\" writes the settings file named under the program's folder. "
                "\"Cancel\" keeps your changes for this session only.",
                this));
  help->addStretch(1);

  auto* left = new QVBoxLayout;
  left->addWidget(gameFrame);
  left->addWidget(equipFrame);
  left->addWidget(programFrame);
  left->addWidget(soundFrame);
  auto* right = new QVBoxLayout;
  right->addLayout(help, 1);
  right->addWidget(languageFrame);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 3);
  top->addLayout(right, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(saveButton_);
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
}

std::string& SettingsWindow::settingFor(PathBox box) {
  Settings& settings = context_.resources.settings;
  if (box == PathBox::Sound) return settings.soundFolder;
  // The cast assumes that every other box has the same value as its FolderCheck item. When
  // checkedFolderSetting gives no field, the box edits the program folder kept in the resources
  // instead.
  std::string* folder = checkedFolderSetting(static_cast<FolderCheck::Item>(box), settings);
  return folder ? *folder : context_.resources.programFolder;
}

void SettingsWindow::showSettings() {
  for (int i = 0; i < kBoxCount; ++i) {
    auto box = static_cast<PathBox>(i);
    // The edit's signals stay blocked while it is filled from the settings.
    QSignalBlocker block(edits_[static_cast<size_t>(i)]);
    edits_[static_cast<size_t>(i)]->setText(fs(settingFor(box)));
  }
  QSignalBlocker block(extensionCombo_);
  extensionCombo_->setCurrentText(qs(context_.resources.settings.textExtension));
  // nullptr: no box is being typed in, so every found box may be rewritten to its setting.
  colourBoxes(nullptr);
  // The label is filled last, once the program folder box shows its setting.
  locateSettingsFile();
}

void SettingsWindow::locateSettingsFile() {
  locateSettingsFolder(context_);
  const QString path = QDir::toNativeSeparators(fs(settingsFilePath(settingsFolderOf(context_.resources))));
  settingsFileLabel_->setText(tr("Settings file: %1").arg(path));
  settingsFileLabel_->setAccessibleName(settingsFileLabel_->text());
}

void SettingsWindow::colourBoxes(const PathBox* editedBox) {
  const FolderCheck& check = context_.resources.folderCheck;
  for (int i = 0; i < FolderCheck::kItemCount; ++i) {
    QLineEdit* edit = edits_[static_cast<size_t>(i)];
    // Until a check has run (no settings file yet) every box keeps its starting colour; an empty box
    // names no folder, so it is never shown as found.
    const bool found = !edit->text().trimmed().isEmpty() && (!check.checked || check.found[static_cast<size_t>(i)]);
    // For example, an empty box is red whatever the check says, and a filled box stays blue until
    // a check has run.
    setBackground(edit, found ? foundColour() : missingColour());
    // A found folder is shown as the setting holds it; the box being typed in is left alone.
    if (found && check.checked && (!editedBox || static_cast<int>(*editedBox) != i)) {
      const QString text = fs(settingFor(static_cast<PathBox>(i)));
      // The text is replaced only when it differs, so an unchanged box keeps its cursor and
      // selection.
      if (edit->text() != text) {
        QSignalBlocker block(edit);
        edit->setText(text);
      }
    }
  }
  QSignalBlocker block(extensionCombo_);
  // An extension typed into the combo but not yet taken is replaced here by the stored one.
  extensionCombo_->setCurrentText(qs(context_.resources.settings.textExtension));
}

void SettingsWindow::checkFolders(PathBox editedBox) {
  // The check reads the settings that pathEdited has just updated.
  runFolderCheck(context_.resources);
  colourBoxes(&editedBox);
  // Sent after the boxes show the new state, so listeners see the check and the window agree.
  emit folderCheckChanged();
}

void SettingsWindow::pathEdited(PathBox box) {
  // Every keystroke stores the box text, passed through trimBlanks, as the setting; the box itself
  // keeps what was typed.
  settingFor(box) = trimBlanks(folderBytes(pathEdit(box)->text()));
  // The program folder also decides where the settings file goes, so its label follows each
  // keystroke.
  if (box == PathBox::Program) locateSettingsFile();
  if (box == PathBox::Sound) return;  // the sound folder is never checked
  checkFolders(box);
}

void SettingsWindow::takeExtension() {
  const std::string extension = extensionCombo_->currentText().toStdString();
  if (extension == context_.resources.settings.textExtension) return;
  context_.resources.settings.textExtension = extension;
  // The names and game text boxes depend on the extension; show their state for the new one at once.
  runFolderCheck(context_.resources);
  colourBoxes(nullptr);
  emit folderCheckChanged();
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == extensionCombo_) {
    // Leaving the combo takes any typed extension; the event still goes on to the combo.
    if (event->type() == QEvent::FocusOut) takeExtension();
    return QWidget::eventFilter(watched, event);
  }
  for (int i = 0; i < kBoxCount; ++i) {
    QLineEdit* edit = edits_[static_cast<size_t>(i)];
    if (watched != edit) continue;
    const auto box = static_cast<PathBox>(i);
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
        browse(box);
        // Returning true consumes the double-click, so the edit does not also act on it.
        return true;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4) {
          browse(box);
          return true;
        }
        // Any key other than F4 goes on to the edit.
        break;
      case QEvent::FocusIn:
      case QEvent::MouseButtonRelease:
        // Queued, so that the click that placed the cursor does not undo the selection.
        QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
      case QEvent::FocusOut:
        // These two take the box text as it stands when left (the folder check trims for its test).
        if (box == PathBox::Archive || box == PathBox::Data) settingFor(box) = folderBytes(edit->text());
        break;
      default:
        break;
    }
    // Once the watched edit is found there is no need to test the rest.
    break;
  }
  return QWidget::eventFilter(watched, event);
}

void SettingsWindow::browse(PathBox box) {
  // Only one browser at a time; a further double-click or F4 while one is open does nothing.
  if (browser_) return;
  // Taken first because the names and game text targets include the extension: with "deu" the game
  // text target is "gui97.deu".
  takeExtension();
  const Settings& s = context_.resources.settings;
  QString target;
  QString lookingFor;
  QString pattern;
  switch (box) {
    case PathBox::Archive:
      target = "bastion.dat";
      break;
    case PathBox::Names:
      target = qs("equip97." + s.textExtension);
      break;
    case PathBox::Data:
      target = "equip97.eqp";
      break;
    case PathBox::GameText:
      target = qs("gui97." + s.textExtension);
      break;
    case PathBox::Program:
      target = kSettingsFileName;
      // The program folder is recognised by two files, the settings file and the program's own
      // file.
      lookingFor = "looking for 'zr4_equipment.ini' and '" + qs(context_.resources.programFileName) + "'";
      // The wider pattern lets the file pane show both of those files.
      pattern = "zr4_equip*";
      break;
    case PathBox::Sound:
      target = "*.mel";
      break;
  }
  // For example, the Data box reads "looking for equip97.eqp".
  if (lookingFor.isEmpty()) lookingFor = "looking for " + target;
  // By default the target also filters the file pane: for Sound, "*.mel" lists the sound files.
  if (pattern.isEmpty()) pattern = target;

  // Start where the file already is; otherwise (and always for the sound pattern) at home.
  QString start = QDir::homePath();
  if (box != PathBox::Sound) {
    const std::string folder = trimBlanks(settingFor(box));
    if (!folder.empty() && io::fileExistsNoCase(folder, target.toStdString())) start = fs(folder);
  }

  browser_ = new FolderSelectWindow(lookingFor, pattern, start);
  // The browser deletes itself once closed; from its answer on it is no longer ours.
  connect(browser_, &FolderSelectWindow::folderChosen, this, [this, box](const QString& folder) {
    // Cleared first, so that browse can open a new browser and finish does not close one that is
    // already closing.
    browser_ = nullptr;
    folderChosen(box, folder);
  });
  connect(browser_, &FolderSelectWindow::cancelled, this, [this] {
    browser_ = nullptr;
    // A cancelled browse leaves every setting as it was and just brings this window back.
    show();
  });
  browser_->show();
  // This window stays hidden while browsing; one of the two handlers above shows it again.
  hide();
}

void SettingsWindow::folderChosen(PathBox box, const QString& folder) {
  // The folder comes from the browser with native separators and is stored as chosen.
  settingFor(box) = folderBytes(folder);
  {
    // The edit's signals stay blocked while the chosen folder is written into the box.
    QSignalBlocker block(pathEdit(box));
    pathEdit(box)->setText(folder);
  }
  std::vector<std::string> messages;
  {
    BusyCursor busy;
    // Only the resources that depend on the chosen box are reloaded: country names for game text,
    // the archive directory for the archive, and the settings file location and sound names for
    // the program folder.
    if (box == PathBox::GameText) messages = refreshCountryNames(context_.resources);
    if (box == PathBox::Archive) messages = refreshArchiveDirectory(context_.resources);
    if (box == PathBox::Program) {
      locateSettingsFile();
      refreshSoundNames(context_.resources);
    }
    // The check runs after the reloads, inside the busy cursor.
    runFolderCheck(context_.resources);
  }
  colourBoxes(nullptr);
  emit folderCheckChanged();
  // Shown again before any message, so the dialogs appear over this window and not over nothing.
  show();
  for (const std::string& message : messages) dialogs().inform(qs(message));
}

void SettingsWindow::save() {
  if (finished_) return;
  takeExtension();
  // Taken from the box text, not from the stored setting, so what is checked is what the user
  // sees.
  const std::string programFolder = folderBytes(pathEdit(PathBox::Program)->text());
  // An empty box would put the settings into whatever folder the program was started from.
  if (auto refusal = programFolderRefusal(programFolder)) {
    dialogs().inform(qs(*refusal));
    pathEdit(PathBox::Program)->setFocus();
    return;
  }
  // Stored only once the refusal test has passed.
  context_.resources.programFolder = programFolder;
  locateSettingsFile();
  const std::string folder = settingsFolderOf(context_.resources);
  // When the folder cannot be prepared, an error naming it is built, so both failures take the
  // same path below.
  Status written = prepareSettingsFolder(context_)
                       ? writeSettingsFile(folder, context_.resources.settings)
                       : Status(Error{"The settings could not be saved. Cannot create the folder " + folder});
  if (!written) {
    // Nothing is lost: the window stays open so that the folder can be corrected.
    dialogs().inform(qs(written.error()));
    return;
  }
  dialogs().inform(fs(savedSettingsMessage(folder)));
  std::vector<std::string> messages;
  {
    BusyCursor busy;
    // The resources are reloaded from the settings just written.
    messages = loadStartupResources(context_.resources);
  }
  for (const std::string& message : messages) dialogs().inform(qs(message));
  finish();
}

void SettingsWindow::cancel() {
  // The guard stops a second run, since finish's close() and the frame's close box both reach
  // closeEvent, which calls cancel.
  if (finished_) return;
  std::vector<std::string> messages;
  {
    BusyCursor busy;
    // The settings in memory are kept, so the changes last for this session without being written.
    messages = reloadResourcesKeepingSettings(context_.resources);
  }
  for (const std::string& message : messages) dialogs().inform(qs(message));
  finish();
}

void SettingsWindow::finish() {
  // Set before close(), so that closeEvent does not run cancel again.
  finished_ = true;
  // Closing an open browser makes it send cancelled, whose handler clears browser_ and shows this
  // window just before it closes.
  if (browser_) browser_->close();
  if (mainWindow_) {
    mainWindow_->setEnabled(true);
    mainWindow_->show();
  }
  // closed is sent while the window still exists; close() then deletes it.
  emit closed();
  close();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
  // Closing from the frame is a Cancel, so the main window never stays disabled.
  if (!finished_) cancel();
  event->accept();
}

}  // namespace zr4::ui
