#include "common/settings_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/folder_text.h"
#include "io/paths.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace zr4::ui {

std::string defaultUserSettingsFolder() {
#ifdef Q_OS_WIN
  // %APPDATA% (the roaming profile), where Windows programs keep a user's settings; Qt's generic
  // configuration folder there is the machine's local one.
  QString base = qEnvironmentVariable("APPDATA");
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#else
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
  if (base.isEmpty()) return {};
  return folderBytes(QDir::toNativeSeparators(base + QStringLiteral("/zr4-equipment-editor")));
}

bool isFolderWritable(const std::string& folder) {
  const QFileInfo info(folderText(folder));
  return info.isDir() && info.isWritable();
}

void locateSettingsFolder(AppContext& context) {
  GameResources& res = context.resources;
  SettingsLocationFacts facts;
  facts.programFolderWritable =
      context.folderWritable ? context.folderWritable(res.programFolder) : isFolderWritable(res.programFolder);
  facts.fileInProgramFolder = io::fileExistsNoCase(res.programFolder, kSettingsFileName);
  facts.userFolder = context.userSettingsFolder;
  res.settingsFolder = settingsFolderFor(res.programFolder, facts);
}

bool prepareSettingsFolder(const AppContext& context) {
  const std::string& folder = settingsFolderOf(context.resources);
  if (folder.empty() || folder != context.userSettingsFolder) return true;
  return QDir().mkpath(folderText(folder));
}

}  // namespace zr4::ui
