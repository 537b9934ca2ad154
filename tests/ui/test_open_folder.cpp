/*
 * Qt Test cases that drive the main window through opening a work folder: by a direct call, by
 * dropping a path on it, and from the recent-folders menu. Each case checks the loaded unit count,
 * the document's work folder and the exact question and message texts recorded by the scripted
 * dialogs. MainWindowFixture(12) supplies the window, a temporary folder layout and those dialogs.
 * An answer is set on f.dialogs before the call that asks the question. Further cases check that
 * an installed program keeps its settings in the user's folder, and that generated files land
 * beside the open equipment file.
 */
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <filesystem>

#include "common/settings_location.h"
#include "graphics/flags.h"
#include "io/paths.h"
#include "main/recent_folders_button.h"
#include "main/unit_list_model.h"
#include "main_window_fixture.h"
#include "model/unit_operations.h"
#include "resource_fixtures.h"
#include "scripted_dialogs.h"
#include "settings/recent_folders.h"
#include "settings/settings_file.h"
#include "settings/settings_window.h"

using zr4::ui::Dialogs;
using zr4::ui::test::MainWindowFixture;
namespace fs = std::filesystem;

namespace {

// Turns std::string paths into QString, read as UTF-8, so they can be compared with window texts.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Exact text asked when the document has unsaved changes; the tests compare recorded questions
// against it, so any change to the wording must be made here too.
const QString kChangedQuestion =
    "The equipment-file you are currently editing has changed. Do you want to save your editing, before "
    "loading a new file?";

// Drags the path over the main window and drops it there; returns whether the window took the drag.
bool dropPath(MainWindowFixture& f, const QString& path) {
  // Both events below point at this stack object, so it must outlive them; it does, since they are
  // sent synchronously within this function.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  const QPoint centre = f.window->rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f.window.get(), &enter);
  // A window that refuses DragEnter gets no drop, as in a real drag; returning false here lets a
  // test tell a refusal at the enter stage from a refused drop.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f.window.get(), &drop);
  return drop.isAccepted();
}

// Collects each action's data, which holds the folder path, rather than its visible text; the
// order is the menu order, newest first.
QStringList menuFolders(const MainWindowFixture& f) {
  QStringList folders;
  // Relies on a button named recentFoldersButton that has a menu; only call this after that button
  // exists.
  auto* button = f.window->findChild<QToolButton*>("recentFoldersButton");
  for (QAction* action : button->menu()->actions()) folders << action->data().toString();
  return folders;
}

}  // namespace

class TestOpenFolder : public QObject {
  Q_OBJECT

 private slots:
  void openingAFolderIsLoadFromWithoutThePicker();
  void droppedFolderOrEquipmentFileLoadsAfterTheQuestion();
  void recentFoldersRememberLoadsAndOpenThem();
  void readOnlyProgramFolderKeepsSettingsInTheUserFolder();
  void installedCopyWritesDocumentsIntoTheWorkFolder();
};

void TestOpenFolder::openingAFolderIsLoadFromWithoutThePicker() {
  // The fixture's folders each hold a pair of 12 units, as the row counts below show.
  MainWindowFixture f(12);
  // A folder without the pair: the folder is named with what it lacks, nothing loaded.
  f.window->openWorkFolder(qs(f.temp.path()));
  QCOMPARE(f.dialogs.messages,
           QStringList{"The folder " + qs(f.temp.path()) +
                       " has no equipment file pair: equip97.eqp and equip97.txt are missing. A work folder holds "
                       "both equip97.eqp and equip97.txt."});
  // The refused folder leaves the unit list empty.
  QCOMPARE(f.window->unitListModel()->rowCount(), 0);

  f.window->openWorkFolder(qs(f.layout.workFolder));
  QCOMPARE(f.window->unitListModel()->rowCount(), 12);
  QCOMPARE(f.context.document.workFolder(), f.layout.workFolder);
  QVERIFY(f.enabled("saveButton"));
  QVERIFY(!f.enabled("saveDefaultButton"));

  // With changes, Yes keeps the current file; No loads.
  zr4::deleteUnit(f.context.document, 3);
  QVERIFY(f.context.document.changed());
  // Answering Yes leaves the current document in place: same work folder, still 11 units.
  f.dialogs.answer(Dialogs::Answer::Yes);
  f.window->openWorkFolder(qs(f.layout.dataFolder));
  QCOMPARE(f.dialogs.questions, QStringList{kChangedQuestion});
  QCOMPARE(f.context.document.workFolder(), f.layout.workFolder);
  QCOMPARE(f.context.document.unitCount(), 11);
  // No discards the deletion and loads the data folder: 12 units again and no unsaved change.
  f.dialogs.answer(Dialogs::Answer::No);
  f.window->openWorkFolder(qs(f.layout.dataFolder));
  QCOMPARE(f.context.document.workFolder(), f.layout.dataFolder);
  QCOMPARE(f.context.document.unitCount(), 12);
  QVERIFY(!f.context.document.changed());

  // Without a settings file (first start of an installed program) the pair's names file is equip97.txt.
  MainWindowFixture fresh(12, false);
  fresh.window->openWorkFolder(qs(fresh.layout.workFolder));
  QCOMPARE(fresh.window->unitListModel()->rowCount(), 12);
}

void TestOpenFolder::droppedFolderOrEquipmentFileLoadsAfterTheQuestion() {
  MainWindowFixture f(12);
  // Only a folder or its equipment file is taken.
  QVERIFY(!dropPath(f, qs(f.layout.workFolder + "/equip97.txt")));
  QVERIFY(dropPath(f, qs(f.layout.workFolder)));
  // QTRY_ polls the event loop, so the check also passes if the load runs after the drop event has
  // returned.
  QTRY_COMPARE(f.window->unitListModel()->rowCount(), 12);
  QCOMPARE(f.context.document.workFolder(), f.layout.workFolder);

  zr4::deleteUnit(f.context.document, 3);
  f.dialogs.answer(Dialogs::Answer::No);
  // Dropping the equipment file of the data folder opens that folder; the No answer discards the
  // earlier deletion, and no message is shown.
  QVERIFY(dropPath(f, qs(f.layout.dataFolder + "/equip97.eqp")));
  QTRY_COMPARE(f.context.document.workFolder(), f.layout.dataFolder);
  QCOMPARE(f.dialogs.questions, QStringList{kChangedQuestion});
  QCOMPARE(f.context.document.unitCount(), 12);
  QVERIFY(f.dialogs.messages.isEmpty());
}

void TestOpenFolder::recentFoldersRememberLoadsAndOpenThem() {
  std::string settingsFolder;
  {
    MainWindowFixture f(12);
    // The recent-folders list is read from the program folder, which serves as the settings folder
    // here.
    settingsFolder = f.context.resources.programFolder;
    auto* button = f.window->findChild<QToolButton*>("recentFoldersButton");
    QVERIFY(button);
    QVERIFY(!button->isEnabled());                // nothing loaded yet
    // A refused folder is not added, so the button stays disabled until the next successful load.
    f.window->openWorkFolder(qs(f.temp.path()));  // refused: not remembered
    f.window->openWorkFolder(qs(f.layout.workFolder));
    f.window->openWorkFolder(qs(f.layout.dataFolder));
    QVERIFY(button->isEnabled());
    // Newest first: the data folder was opened last.
    QCOMPARE(menuFolders(f), (QStringList{qs(f.layout.dataFolder), qs(f.layout.workFolder)}));
    // The stored list matches the menu order, so the menu is rebuilt from what was written.
    QCOMPARE(zr4::readRecentFolders(settingsFolder),
             (std::vector<std::string>{f.layout.dataFolder, f.layout.workFolder}));
    // The settings file keeps exactly its own lines.
    const std::string settings = f.temp.read("zr4_equipment.ini");
    // Comparing with settingsFileText means the file holds nothing beyond what that function
    // writes for the current settings.
    QCOMPARE(settings, zr4::settingsFileText(f.context.resources.settings));

    // Choosing an entry loads it, and it moves to the top.
    button->menu()->actions().at(1)->trigger();
    QCOMPARE(f.context.document.workFolder(), f.layout.workFolder);
    QCOMPARE(menuFolders(f).first(), qs(f.layout.workFolder));
  }
}

void TestOpenFolder::readOnlyProgramFolderKeepsSettingsInTheUserFolder() {
  zr4::test::TempFolder temp;
  zr4::test::ResourceFolders folders = zr4::test::writeResourceFolders(temp);
  zr4::ui::test::ScriptedDialogs dialogs;
  zr4::ui::AppContext context;
  context.resources.programFolder = folders.program;
  context.resources.programFileName = "zr4_equip_edit";
  context.userSettingsFolder = temp.path() + "/config/zr4-equipment-editor";
  // Installed: a folder the user does not own.
  context.folderFacts = [](const std::string& folder) { return zr4::ProgramFolderFacts{false, false, zr4::io::fileExistsNoCase(folder, "zr4_equipment.ini"), false}; };
  zr4::ui::locateProgram(context);
  QVERIFY(context.resources.outputs.installed);
  // With the program installed, the settings folder is the user settings folder.
  QCOMPARE(context.resources.settingsFolder, context.userSettingsFolder);
  zr4::loadStartupResources(context.resources);

  QWidget mainWindow;
  auto* window = new zr4::ui::SettingsWindow(context, &mainWindow);
  window->show();
  const QString userFile = qs(context.userSettingsFolder) + "/zr4_equipment.ini";
  QCOMPARE(window->findChild<QLabel*>("settingsFileLabel")->text(), "Settings file: " + userFile);
  // setText does not emit textEdited, so the signal is emitted by hand and the window takes the
  // folder as if it had been typed.
  window->pathEdit(zr4::ui::SettingsWindow::PathBox::Data)->setText(qs(folders.data));
  emit window->pathEdit(zr4::ui::SettingsWindow::PathBox::Data)->textEdited(qs(folders.data));
  QTest::mouseClick(window->findChild<QPushButton*>("saveSetupButton"), Qt::LeftButton);
  QCOMPARE(dialogs.messages.first(), "Saved ini-file in: " + userFile);
  // The save leaves the program folder without a settings file.
  QVERIFY(!fs::exists(folders.program + "/zr4_equipment.ini"));
  QCOMPARE(zr4::readSettingsFile(context.userSettingsFolder, {}).settings.dataFolder, folders.data);
  // The program box still checks the folder that holds the program.
  QVERIFY(context.resources.folderCheck.found[zr4::FolderCheck::Program]);
  QCOMPARE(context.resources.programFolder, folders.program);

  // A settings file that someone put beside an installed program is not taken: every user keeps their own.
  temp.write("program/zr4_equipment.ini", zr4::settingsFileText(folders.settings));
  // Even with a settings file beside the program, the folder facts still mark it as not the user's
  // own, so the user folder is kept.
  zr4::ui::locateSettingsFolder(context);
  QCOMPARE(context.resources.settingsFolder, context.userSettingsFolder);
  // A folder of the user's own that holds it is a portable copy, read-only or not.
  context.folderFacts = [](const std::string&) { return zr4::ProgramFolderFacts{false, true, true, false}; };
  zr4::ui::locateProgram(context);
  QVERIFY(!context.resources.outputs.installed);
  QCOMPARE(context.resources.settingsFolder, folders.program);
}

void TestOpenFolder::installedCopyWritesDocumentsIntoTheWorkFolder() {
  MainWindowFixture f(12);
  // Marks the program as installed, with document and cache folders inside the temp folder; the
  // checks below show that the csv still goes to the work folder.
  f.context.resources.outputs = {true, f.temp.path() + "/Documents", f.temp.path() + "/cache"};
  f.window->openWorkFolder(qs(f.layout.workFolder));
  // One message names the written csv path, written beside the loaded equipment file.
  f.click("generateButton");
  const std::string csv = zr4::io::joinPath(f.layout.workFolder, "equip97.csv");
  QCOMPARE(f.dialogs.messages, QStringList{qs("The equipment file is saved as:" + csv)});
  QVERIFY(fs::exists(csv));

  // Started from "/", where nobody may write: the report still lands beside the open file, and says so.
  const QString previous = QDir::currentPath();
  // The working folder is restored straight after the click, so the following checks and tests run
  // in the folder they started in.
  QDir::setCurrent(QStringLiteral("/"));
  f.click("showStatsButton");
  QDir::setCurrent(previous);
  const std::string report = zr4::io::joinPath(f.layout.workFolder, "shplist001.txt");
  QVERIFY(fs::exists(report));
  // Finds the checklist window by object name among the top-level widgets.
  auto* label = MainWindowFixture::topLevel("checklistWindow")->findChild<QLabel*>("reportPathLabel");
  QVERIFY(label && !label->isHidden());
  QCOMPARE(label->text(), "Report file: " + qs(report));
  // The report adds no message of its own; its path is shown only in the label.
  QCOMPARE(f.dialogs.messages.size(), 1);
  QVERIFY(!fs::exists(f.context.resources.programFolder + "/equip97.csv"));
}

// QTEST_MAIN creates the application and runs each private slot in the order declared; the moc
// include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestOpenFolder)
#include "test_open_folder.moc"
