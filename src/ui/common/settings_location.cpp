/*
 * Works out where the program keeps its settings and writes its output. Qt's folder paths are
 * turned into native-separator byte strings through folderBytes. locateProgram runs at start-up:
 * it decides portable or installed from the program folder's facts and fills both the output
 * folders and the settings folder. locateSettingsFolder later recomputes only the settings folder,
 * reusing outputs.installed from that first decision. The prepare functions create folders only
 * when asked, and factsOf lets a context supply its own folder-facts function.
 */
#include "common/settings_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/folder_text.h"
#include "settings/program_location.h"

namespace zr4::ui {

namespace {

// Separators are converted before the text becomes bytes, so "C:/Users/x" becomes "C:\Users\x" on
// Windows and is unchanged elsewhere.
std::string nativeBytes(const QString& folder) {
  return folderBytes(QDir::toNativeSeparators(folder));
}

// Both locate functions come through here, so a context's own folderFacts function, when set,
// replaces programFolderFacts for every portability decision.
ProgramFolderFacts factsOf(const AppContext& context, const std::string& folder) {
  return context.folderFacts ? context.folderFacts(folder) : programFolderFacts(folder);
}

}  // namespace

std::string defaultUserSettingsFolder() {
#ifdef Q_OS_WIN
  // %APPDATA% (the roaming profile), where Windows programs keep a user's settings and zr4-equip looks;
  // read through Qt as UTF-16, never the ANSI code page. Qt's generic configuration folder there is the
  // machine's local one.
  QString base = qEnvironmentVariable("APPDATA");
  // An unset or empty APPDATA falls back to Qt's generic configuration location.
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#else
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
  // With no base folder known, the empty string stands for "no user settings folder".
  if (base.isEmpty()) return {};
  return nativeBytes(base + QStringLiteral("/") + QString::fromLatin1(kUserFolderName));
}

OutputFolders installedOutputFolders() {
  OutputFolders outputs;
  // Marked installed even if neither folder below is found, so locateSettingsFolder still treats
  // this copy as installed.
  outputs.installed = true;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty()) outputs.documents = nativeBytes(documents);
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (!cache.isEmpty()) outputs.scratch = nativeBytes(cache + QStringLiteral("/") + QString::fromLatin1(kUserFolderName));
  return outputs;
}

bool isFolderWritable(const std::string& folder) {
  // The bytes go back through folderText so that undecodable bytes still name the same folder; a
  // missing path or a plain file gives false.
  const QFileInfo info(folderText(folder));
  return info.isDir() && info.isWritable();
}

void locateProgram(AppContext& context) {
  GameResources& res = context.resources;
  const bool portable = isPortableCopy(factsOf(context, res.programFolder));
  // A portable copy gets a default-constructed OutputFolders instead of the installed documents
  // and scratch folders.
  res.outputs = portable ? OutputFolders{} : installedOutputFolders();
  res.settingsFolder = settingsFolderFor(res.programFolder, portable, context.userSettingsFolder);
}

void locateSettingsFolder(AppContext& context) {
  GameResources& res = context.resources;
  const ProgramFolderFacts facts = factsOf(context, res.programFolder);
  // Besides isPortableCopy, a copy not set up as installed also counts as portable when the user
  // owns its folder and it lies outside the system prefix.
  const bool portable =
      isPortableCopy(facts) || (!res.outputs.installed && facts.ownedByUser && !facts.inSystemPrefix);
  res.settingsFolder = settingsFolderFor(res.programFolder, portable, context.userSettingsFolder);
}

bool prepareSettingsFolder(const AppContext& context) {
  const std::string& folder = settingsFolderOf(context.resources);
  // Only the user's own settings folder is ever created; an empty folder or any other folder
  // returns true without touching the disk.
  if (folder.empty() || folder != context.userSettingsFolder) return true;
  // mkpath also creates missing parent folders, and it returns true when the folder already
  // exists.
  return QDir().mkpath(folderText(folder));
}

bool prepareScratchFolder(const std::string& folder) {
  // An empty folder, as a portable copy has, counts as success.
  return folder.empty() || QDir().mkpath(folderText(folder));
}

}  // namespace zr4::ui
