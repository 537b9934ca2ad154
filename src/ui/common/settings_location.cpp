#include "common/settings_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "settings/program_location.h"

namespace zr4::ui {

namespace {

std::string nativeBytes(const QString& folder) {
  return QFile::encodeName(QDir::toNativeSeparators(folder)).toStdString();
}

ProgramFolderFacts factsOf(const AppContext& context, const std::string& folder) {
  return context.folderFacts ? context.folderFacts(folder) : programFolderFacts(folder);
}

}  // namespace

std::string defaultUserSettingsFolder() {
#ifdef Q_OS_WIN
  // The roaming profile, as zr4-equip finds it, so that both read the same settings.
  if (std::string folder = userSettingsFolderFromEnvironment(); !folder.empty()) return folder;
#endif
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) return {};
  return nativeBytes(base + QStringLiteral("/") + QString::fromLatin1(kUserFolderName));
}

OutputFolders installedOutputFolders() {
  OutputFolders outputs;
  outputs.installed = true;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty()) outputs.documents = nativeBytes(documents);
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (!cache.isEmpty()) outputs.scratch = nativeBytes(cache + QStringLiteral("/") + QString::fromLatin1(kUserFolderName));
  return outputs;
}

bool isFolderWritable(const std::string& folder) {
  const QFileInfo info(QFile::decodeName(folder.c_str()));
  return info.isDir() && info.isWritable();
}

void locateProgram(AppContext& context) {
  GameResources& res = context.resources;
  const bool portable = isPortableCopy(factsOf(context, res.programFolder));
  res.outputs = portable ? OutputFolders{} : installedOutputFolders();
  res.settingsFolder = settingsFolderFor(res.programFolder, portable, context.userSettingsFolder);
}

void locateSettingsFolder(AppContext& context) {
  GameResources& res = context.resources;
  const ProgramFolderFacts facts = factsOf(context, res.programFolder);
  const bool portable =
      isPortableCopy(facts) || (!res.outputs.installed && facts.ownedByUser && !facts.inSystemPrefix);
  res.settingsFolder = settingsFolderFor(res.programFolder, portable, context.userSettingsFolder);
}

bool prepareSettingsFolder(const AppContext& context) {
  const std::string& folder = settingsFolderOf(context.resources);
  if (folder.empty() || folder != context.userSettingsFolder) return true;
  return QDir().mkpath(QFile::decodeName(folder.c_str()));
}

bool prepareScratchFolder(const std::string& folder) {
  return folder.empty() || QDir().mkpath(QFile::decodeName(folder.c_str()));
}

}  // namespace zr4::ui
