#include "common/settings_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "io/paths.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace zr4::ui {

std::string defaultUserSettingsFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) return {};
  return QFile::encodeName(QDir::toNativeSeparators(base + QStringLiteral("/zr4-equipment-editor"))).toStdString();
}

bool isFolderWritable(const std::string& folder) {
  const QFileInfo info(QString::fromStdString(folder));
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
  return QDir().mkpath(QString::fromStdString(folder));
}

}  // namespace zr4::ui
