/*
 * Qt Test cases for the settings window. Each case builds a Session: temporary resource folders,
 * an optional settings file in the program folder, startup resources loaded from it, and a
 * SettingsWindow opened over a plain QWidget used as the main window. The tests type into the path
 * boxes, pick folders through the folder browser, and save, cancel or close the window. They check
 * the box colours (192,255,255 for found and 255,192,192 for missing), the values and resources
 * reread into the context, the settings-file text and the scripted messages. The last cases check
 * that folderText and folderBytes carry folder names between the boxes and the core without losing
 * bytes.
 */
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "common/app_context.h"
#include "common/folder_text.h"
#include "graphics/flags.h"
#include "io/file_io.h"
#include "io/platform.h"
#include "io/safe_write.h"
#include "main/folder_browser.h"
#include "resource_fixtures.h"
#include "scripted_dialogs.h"
#include "settings/folder_select_window.h"
#include "settings/game_resources.h"
#include "settings/settings_file.h"
#include "settings/settings_window.h"
#include "temp_folder.h"

using zr4::GameResources;
using zr4::Settings;
using zr4::test::TempFolder;
using zr4::ui::FolderSelectWindow;
using zr4::ui::SettingsWindow;
using Box = zr4::ui::SettingsWindow::PathBox;

namespace {

// Converts std::string, read as UTF-8, to QString for comparisons and typing.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// One run of the program: resources, a stand-in main window, the scripted message boxes.
struct Session {
  // Members are built in declaration order, so temp must come before folders, whose initializer
  // writes the resource folders into it.
  TempFolder temp;
  zr4::test::ResourceFolders folders = zr4::test::writeResourceFolders(temp);
  zr4::ui::AppContext context;
  // Declared before window so it outlives the settings window, which is its child.
  QWidget mainWindow;
  zr4::ui::test::ScriptedDialogs dialogs;
  // The QPointer turns null when the window deletes itself after a save or cancel; tests wait for
  // that with QTRY_VERIFY(!s.window).
  QPointer<SettingsWindow> window;

  // adjust changes folders.settings before the file is written, so a test can place its own folder
  // values in the settings file that is then loaded.
  explicit Session(bool withSettingsFile, const std::function<void(Settings&)>& adjust = {}) {
    if (adjust) adjust(folders.settings);
    if (withSettingsFile) zr4::writeSettingsFile(folders.program, folders.settings);
    context.resources.programFolder = folders.program;
    context.resources.programFileName = "zr4_equip_edit";
    zr4::loadStartupResources(context.resources);
    // The main window is shown first, so the tests can see the settings window disable it.
    mainWindow.show();
    window = new SettingsWindow(context, &mainWindow);
    window->show();
  }
  ~Session() {
    // Deletes only a window that is still alive, since after save or cancel it has already deleted
    // itself.
    if (window) {
      window->close();
      delete window;
    }
  }
  QLineEdit* edit(Box box) const { return window->pathEdit(box); }
  // The Base colour is the box background, which marks a folder as found or missing.
  QColor colour(Box box) const { return edit(box)->palette().color(QPalette::Base); }
  QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
};

// Clears the box with a Delete key, then types each character, so every keystroke emits textEdited
// as a user's typing would, instead of one setText.
void typeInto(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Picks a folder in the open browser and presses "Use directory".
void pickFolder(SettingsWindow* window, const std::string& folder) {
  FolderSelectWindow* browser = window->folderBrowser();
  // QVERIFY in this void helper returns only from the helper, not from the calling test.
  QVERIFY(browser);
  QVERIFY(browser->browser()->setFolder(qs(folder)));
  QTest::mouseClick(browser->findChild<QPushButton*>("useDirectoryButton"), Qt::LeftButton);
}

}  // namespace

class TestSettingsWindow : public QObject {
  Q_OBJECT

 private slots:
  void windowShowsTheSettingsAndDisablesTheMainWindow() {
    Session s(true);
    QCOMPARE(s.window->windowTitle(), QString("ZR4_Equipment_editor - Directory setings."));
    QVERIFY(!s.mainWindow.isEnabled());
    QCOMPARE(s.edit(Box::Archive)->text(), qs(s.folders.game));
    QCOMPARE(s.edit(Box::Program)->text(), qs(s.folders.program));
    QCOMPARE(s.edit(Box::Sound)->text(), qs(s.folders.sound));
    // The sound box is left out; its folder is not checked.
    for (Box box : {Box::Archive, Box::Data, Box::Names, Box::GameText, Box::Program}) {
      QCOMPARE(s.colour(box), QColor(192, 255, 255));
    }
    QCOMPARE(s.edit(Box::Archive)->toolTip(),
             QString("Doubleclick to select the bastion.dat you will use as graphics-base."));
    QCOMPARE(s.button("saveSetupButton")->text(), QString("Save Setup and Return"));
    QCOMPARE(s.window->findChild<QComboBox*>("extensionCombo")->currentText(), QString("txt"));
  }

  void typingAFolderColoursTheBoxAtOnce() {
    Session s(false);  // first start: nothing checked yet; an empty box is never shown as found
    QVERIFY(!s.context.resources.folderCheck.checked);
    QCOMPARE(s.colour(Box::Data), QColor(255, 192, 192));
    // Counts folderCheckChanged emissions; the check must have run at least once by the time of
    // the assertion below.
    QSignalSpy checks(s.window.data(), &SettingsWindow::folderCheckChanged);

    typeInto(s.edit(Box::Archive), "  " + qs(s.folders.game) + " ");
    QCOMPARE(s.context.resources.settings.archiveFolder, s.folders.game);  // trimmed
    QCOMPARE(s.colour(Box::Archive), QColor(192, 255, 255));
    // The data box stays missing, so the whole check fails even though the archive is found.
    QCOMPARE(s.colour(Box::Data), QColor(255, 192, 192));  // the check covers every box
    QCOMPARE(s.colour(Box::Program), QColor(192, 255, 255));
    QVERIFY(s.context.resources.folderCheck.failed);
    QVERIFY(checks.count() > 0);

    QTest::keyClick(s.edit(Box::Archive), Qt::Key_End);
    // Removing the last two characters leaves a path that no longer exists, so the archive turns
    // missing.
    QTest::keyClick(s.edit(Box::Archive), Qt::Key_Backspace);
    QTest::keyClick(s.edit(Box::Archive), Qt::Key_Backspace);
    QCOMPARE(s.colour(Box::Archive), QColor(255, 192, 192));
    QVERIFY(!s.context.resources.folderCheck.found[zr4::FolderCheck::Archive]);

    // The sound folder is taken but never checked.
    typeInto(s.edit(Box::Sound), "nowhere ");
    QCOMPARE(s.context.resources.settings.soundFolder, std::string("nowhere"));
    QCOMPARE(s.colour(Box::Sound), QColor(192, 255, 255));
  }

  void extensionChosenAndLeftDecidesWhatTheNamesBrowseLooksFor() {
    Session s(true);
    auto* combo = s.window->findChild<QComboBox*>("extensionCombo");
    combo->setCurrentText("deu");
    // The window takes the extension when the combo loses focus, so a FocusOut is sent by hand.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(combo, &leave);
    QCOMPARE(s.context.resources.settings.textExtension, std::string("deu"));
    QCOMPARE(s.colour(Box::Names), QColor(255, 192, 192));  // no equip97.deu yet

    // Only the upper-case EQUIP97.DEU matches equip97.deu; the .txt and .doc files must be
    // filtered out of the list.
    s.temp.write("names/EQUIP97.DEU", "");
    s.temp.write("names/equip97.txt", "");
    s.temp.write("names/readme.doc", "");
    // Double-clicking the box opens the folder browser and hides the settings window.
    QTest::mouseDClick(s.edit(Box::Names), Qt::LeftButton);
    FolderSelectWindow* browser = s.window->folderBrowser();
    QVERIFY(browser);
    QVERIFY(!s.window->isVisible());
    QCOMPARE(browser->windowTitle(), QString("ZR4_equipment_editor - Folder select"));
    QCOMPARE(browser->findChild<QLabel*>("lookingForLabel")->text(), QString("looking for equip97.deu"));
    // The target is not found where the setting points, so browsing starts in the home folder.
    QCOMPARE(browser->browser()->folder(), QDir::homePath());  // not found where the setting points

    // The file list shows only what matches the target, in any letter case.
    const std::string namesFolder = s.temp.file("names");
    QVERIFY(browser->browser()->setFolder(qs(namesFolder)));
    QListView* files = browser->browser()->fileView();
    // QFileSystemModel fills its rows in the background, so the count is polled.
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 1);
    QCOMPARE(files->model()->index(0, 0, files->rootIndex()).data().toString(), QString("EQUIP97.DEU"));

    // The browser deletes itself after Use directory; the guard turns null then, and the settings
    // window is shown again.
    QPointer<FolderSelectWindow> guard(browser);
    QTest::mouseClick(browser->findChild<QPushButton*>("useDirectoryButton"), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QVERIFY(s.window->isVisible());
    QCOMPARE(s.context.resources.settings.namesFolder, namesFolder);
    QCOMPARE(s.edit(Box::Names)->text(), qs(namesFolder));
    QCOMPARE(s.colour(Box::Names), QColor(192, 255, 255));

    // "eqp" would make the equipment file its own names file, which the load refuses: no good check.
    s.temp.write("names/equip97.eqp", "");
    combo->setCurrentText("eqp");
    QApplication::sendEvent(combo, &leave);
    QCOMPARE(s.context.resources.settings.textExtension, std::string("eqp"));
    QCOMPARE(s.colour(Box::Names), QColor(255, 192, 192));
    QVERIFY(s.context.resources.folderCheck.failed);
  }

  void pickingFoldersRereadsWhatLivesThere() {
    Session s(true);
    // The fixture's game text gives country 1 the name "Country 1".
    QCOMPARE(s.context.resources.countryNames[1], std::string("Country 1"));

    // The browse starts where the target already is.
    QTest::mouseDClick(s.edit(Box::GameText), Qt::LeftButton);
    // Browsing starts in the game folder because the target file is already there.
    QCOMPARE(s.window->folderBrowser()->browser()->folder(), qs(s.folders.game));
    TempFolder other;
    // A one-line gui97.txt makes countryNames[1] "Elsewhere", so picking the folder rereads the
    // names and drops the CR LF.
    other.write("gui97.txt", "Elsewhere\r\n");
    pickFolder(s.window, other.path());
    QCOMPARE(s.context.resources.settings.gameTextFolder, other.path());
    QCOMPARE(s.context.resources.countryNames[1], std::string("Elsewhere"));

    QTest::mouseDClick(s.edit(Box::Program), Qt::LeftButton);
    QCOMPARE(s.window->folderBrowser()->findChild<QLabel*>("lookingForLabel")->text(),
             QString("looking for 'zr4_equipment.ini' and 'zr4_equip_edit'"));
    // Picking a program folder rereads the sound names from mel30xx_names.ini found there.
    other.write("mel30xx_names.ini", "0 Hush\r\n");
    pickFolder(s.window, other.path());
    QCOMPARE(s.context.resources.programFolder, other.path());
    QCOMPARE(s.context.resources.sounds.death, std::vector<std::string>{"0 Hush"});
    // The folder lacks zr4_equip_edit, so the program box shows missing even though the sounds
    // were read.
    QCOMPARE(s.colour(Box::Program), QColor(255, 192, 192));  // no program file there

    // The sound pattern never exists as a file: the browse starts at home.
    QTest::mouseDClick(s.edit(Box::Sound), Qt::LeftButton);
    QCOMPARE(s.window->folderBrowser()->findChild<QLabel*>("lookingForLabel")->text(), QString("looking for *.mel"));
    QCOMPARE(s.window->folderBrowser()->browser()->folder(), QDir::homePath());
    // Cancelling the browser keeps the old sound folder and shows the settings window again
    // without a message.
    QTest::mouseClick(s.window->folderBrowser()->findChild<QPushButton*>("browseCancelButton"), Qt::LeftButton);
    QVERIFY(s.window->isVisible());
    QCOMPARE(s.context.resources.settings.soundFolder, s.folders.sound);
    QVERIFY(s.dialogs.messages.isEmpty());
  }

  void firstStartSaveWritesAndRereadsTheSettingsFile() {
    Session s(false);
    QSignalSpy closed(s.window.data(), &SettingsWindow::closed);
    // Nothing set up yet: an empty box names no folder, so it is never shown as found.
    for (Box box : {Box::Archive, Box::Names, Box::Data, Box::GameText}) {
      QVERIFY(s.edit(box)->text().isEmpty());
      QCOMPARE(s.colour(box), SettingsWindow::missingColour());
    }
    // On first start the program box is found, since programFolder was set before the window
    // opened.
    QCOMPARE(s.colour(Box::Program), SettingsWindow::foundColour());
    typeInto(s.edit(Box::Archive), qs(s.folders.game));
    typeInto(s.edit(Box::GameText), qs(s.folders.game));
    typeInto(s.edit(Box::Data), qs(s.folders.data));
    typeInto(s.edit(Box::Names), qs(s.folders.data));
    typeInto(s.edit(Box::Sound), qs(s.folders.sound));
    // With every box filled from the fixture folders, the check no longer fails.
    QVERIFY(!s.context.resources.folderCheck.failed);
    // Left as typed, the archive box keeps its blanks in the file; reading the file trims them.
    typeInto(s.edit(Box::Archive), qs(s.folders.game) + "  ");
    // The blanks reach the file only after focus leaves the box, as the saved line below shows.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(s.edit(Box::Archive), &leave);

    QTest::mouseClick(s.button("saveSetupButton"), Qt::LeftButton);
    // The save reports the file path, joined with the native separator, and then the missing-flags
    // text.
    QCOMPARE(s.dialogs.messages, QStringList({"Saved ini-file in: " + qs(s.folders.program) + QDir::separator() + "zr4_equipment.ini",
                                              zr4::kMissingFlagsText}));
    zr4::SettingsReadResult file = zr4::readSettingsFile(s.folders.program, Settings{});
    QCOMPARE(file.settings.dataFolder, s.folders.data);
    QCOMPARE(file.settings.soundFolder, s.folders.sound);
    // The raw file keeps the blanks and the CR LF line end after the key zr4-bastion.dat=.
    QVERIFY(s.temp.read("program/zr4_equipment.ini").find("zr4-bastion.dat=" + s.folders.game + "  \r\n") !=
            std::string::npos);
    // After saving, the settings are read back from the file, so the archive folder is trimmed.
    QCOMPARE(s.context.resources.settings.archiveFolder, s.folders.game);  // reread from the file
    QVERIFY(s.context.resources.folderCheck.checked);
    QVERIFY(!s.context.resources.folderCheck.failed);
    // Country 31 named "Late 31" shows that the game text was reloaded after the save.
    QCOMPARE(s.context.resources.countryNames[31], std::string("Late 31"));
    QCOMPARE(closed.count(), 1);
    QVERIFY(s.mainWindow.isEnabled());
    QTRY_VERIFY(!s.window);
  }

  void cancelKeepsTheTypedFolderForTheRunOnly() {
    Session s(true);
    const std::string fileBefore = s.temp.read("program/zr4_equipment.ini");
    TempFolder otherGame;
    // A bastion.dat of four zero bytes, read when the window closes.
    otherGame.write("bastion.dat", std::string(4, '\0'));
    typeInto(s.edit(Box::Archive), qs(otherGame.path()));
    // Reset so the check below proves that cancelling reads the archive again.
    s.context.resources.archiveFound = false;
    QSignalSpy closed(s.window.data(), &SettingsWindow::closed);

    QTest::mouseClick(s.button("cancelSetupButton"), Qt::LeftButton);
    QCOMPARE(s.context.resources.settings.archiveFolder, otherGame.path());
    QVERIFY(s.context.resources.archiveFound);  // the archive was read again, from the new folder
    // Cancel leaves the settings file exactly as it was.
    QCOMPARE(s.temp.read("program/zr4_equipment.ini"), fileBefore);
    QCOMPARE(s.dialogs.messages, QStringList({zr4::kMissingFlagsText}));
    QCOMPARE(closed.count(), 1);
    QVERIFY(s.mainWindow.isEnabled());
    QTRY_VERIFY(!s.window);
  }

  void aFailedSaveIsReportedAndTheWindowStays() {
    Session s(true);
    QSignalSpy closed(s.window.data(), &SettingsWindow::closed);
    // The hook returns an error text only for the create step; it is cleared right after the
    // click, before any assertion can return early and leave it set for later tests.
    zr4::io::setIoFaultHook([](zr4::io::IoStep step, const std::string&) -> std::optional<std::string> {
      if (step == zr4::io::IoStep::Create) return std::string("read-only medium");
      return std::nullopt;
    });
    QTest::mouseClick(s.button("saveSetupButton"), Qt::LeftButton);
    zr4::io::setIoFaultHook(nullptr);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QVERIFY(s.dialogs.messages[0].contains(qs(s.folders.program)));
    QVERIFY(s.dialogs.messages[0].contains("read-only medium"));
    // After the failed save the window stays open, the main window stays disabled and closed is
    // not emitted.
    QVERIFY(s.window && s.window->isVisible());
    QVERIFY(!s.mainWindow.isEnabled());
    QCOMPARE(closed.count(), 0);
  }

  // An empty program box wrote the settings into the current folder; a Latin-1 folder name came back
  // from the window as UTF-8 replacement characters.
  void saveRefusesAnEmptyProgramFolderAndKeepsFolderBytes() {
    TempFolder latin;
    // Folder names with a byte above 0x7F that is not valid UTF-8 on its own.
    const std::string sound = latin.path() + "/Spielst\xe4nde";
    const std::string data = latin.path() + "/Daten\xe4";
    std::filesystem::create_directories(zr4::io::fsPath(sound));
    std::filesystem::create_directories(zr4::io::fsPath(data));
    // The equipment pair makes the data box show as found.
    QVERIFY(zr4::io::writeFileSafely(data + "/equip97.eqp", std::string(2, '\0')));
    QVERIFY(zr4::io::writeFileSafely(data + "/equip97.txt", std::string()));
#ifdef _WIN32
    // Windows names are UTF-16 and folder texts UTF-8 there: the Windows-1252 name from the settings file is
    // the same folder, and once edited it is kept in UTF-8.
    const std::string soundKept = latin.path() + "/Spielst\xc3\xa4nde";
    const std::string dataKept = latin.path() + "/Daten\xc3\xa4";
#else
    const std::string soundKept = sound;
    const std::string dataKept = data;
#endif
    Session s(true, [&](Settings& settings) {
      settings.soundFolder = sound;
      settings.dataFolder = data;
    });
    // The loaded sound folder keeps the exact bytes from the settings file.
    QCOMPARE(s.context.resources.settings.soundFolder, sound);
    QCOMPARE(s.colour(Box::Data), QColor(192, 255, 255));
    for (Box box : {Box::Sound, Box::Data}) {
      // Typing x and then Backspace leaves the text as it was but edits the box, so the window
      // stores the box text back into the settings.
      QTest::keyClick(s.edit(box), Qt::Key_End);
      QTest::keyClicks(s.edit(box), "x");
      QTest::keyClick(s.edit(box), Qt::Key_Backspace);
    }
    QCOMPARE(s.context.resources.settings.soundFolder, soundKept);
    QCOMPARE(s.context.resources.settings.dataFolder, dataKept);

    TempFolder current;
    const QString startedIn = QDir::currentPath();
    // An empty current folder, so any file written relative to it would show up in
    // current.names().
    QDir::setCurrent(qs(current.path()));
    const std::string fileBefore = s.temp.read("program/zr4_equipment.ini");
    // Two blanks trim to an empty program folder.
    typeInto(s.edit(Box::Program), "  ");
    QTest::mouseClick(s.button("saveSetupButton"), Qt::LeftButton);
    QDir::setCurrent(startedIn);
    // The only message is the refusal text that programFolderRefusal gives for an empty folder.
    QCOMPARE(s.dialogs.messages, QStringList({qs(*zr4::programFolderRefusal(""))}));
    // Nothing was written to the current folder, the old file is untouched and the window stays
    // open.
    QVERIFY(current.names().empty());
    QCOMPARE(s.temp.read("program/zr4_equipment.ini"), fileBefore);
    QVERIFY(s.window && s.window->isVisible());

    // folderText turns the program folder back into box text for typing.
    typeInto(s.edit(Box::Program), zr4::ui::folderText(s.folders.program));
    QTest::mouseClick(s.button("saveSetupButton"), Qt::LeftButton);
    const std::string written = s.temp.read("program/zr4_equipment.ini");
    // The file holds the folders in their kept form, each line ending in CR LF.
    QVERIFY(written.find("zr4--sounds.mel=" + soundKept + "\r\n") != std::string::npos);
    QVERIFY(written.find("zr4-equip97.eqp=" + dataKept + "\r\n") != std::string::npos);
    QTRY_VERIFY(!s.window);
  }

  // Folder texts go between the boxes and core without the ANSI code page: a name outside it (Greek here)
  // survives, UTF-8 stays UTF-8, and Windows-1252 bytes from an older settings file are kept (Linux) or
  // read as the folder they name (Windows, where names are UTF-16).
  void folderTextsKeepEveryName() {
    const std::string utf8 = "\xC3\x9C" "bersicht \xC3\xA9t\xC3\xA9";
    // UTF-8 bytes make the round trip through folderBytes and folderText unchanged.
    QCOMPARE(zr4::ui::folderBytes(QString::fromUtf8(utf8)), utf8);
    QCOMPARE(zr4::ui::folderText(utf8), QString::fromUtf8(utf8));
    const QString greek = QStringLiteral("C:/\u03A3\u03B5\u03BD\u03AC\u03C1\u03B9\u03B1");
    // A name outside Latin letters makes the round trip from QString to bytes and back.
    QCOMPARE(zr4::ui::folderText(zr4::ui::folderBytes(greek)), greek);
    const std::string cp1252 = "\xDC" "bersicht \xE9t\xE9";
#ifdef _WIN32
    // On Windows the single-byte name reads as the same text as the UTF-8 one.
    QCOMPARE(zr4::ui::folderText(cp1252), QString::fromUtf8(utf8));
#else
    // Elsewhere the single bytes come back unchanged after conversion to text and back.
    QCOMPARE(zr4::ui::folderBytes(zr4::ui::folderText(cp1252)), cp1252);
#endif
  }

  void closingFromTheFrameIsACancel() {
    Session s(true);
    QSignalSpy closed(s.window.data(), &SettingsWindow::closed);
    // Closing the window from its frame emits closed once and enables the main window again, as a
    // cancel does.
    s.window->close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(s.mainWindow.isEnabled());
  }
};

// Creates the application and runs each private slot in the order declared; the moc include
// supplies the Q_OBJECT code for this class.
QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
