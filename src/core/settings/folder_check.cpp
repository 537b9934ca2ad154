#include "settings/folder_check.h"

#include "graphics/archive_directory.h"
#include "io/paths.h"
#include "model/equipment_file.h"
#include "settings/game_text.h"

namespace zr4 {

std::string checkedFileName(FolderCheck::Item item, const Settings& settings, const std::string& programFileName) {
  switch (item) {
    case FolderCheck::Archive:
      return kArchiveFileName;
    case FolderCheck::Data:
      return kEqpFileName;
    case FolderCheck::Names:
      return kNamesFileBase + settings.textExtension;
    case FolderCheck::GameText:
      return gameTextFileName(settings.textExtension);
    case FolderCheck::Program:
    case FolderCheck::kItemCount:
      break;
  }
  return programFileName;
}

namespace {

// For Settings and const Settings alike: the member that holds an item's folder, or null.
template <class S>
auto folderMember(FolderCheck::Item item, S& settings) -> decltype(&settings.archiveFolder) {
  switch (item) {
    case FolderCheck::Archive:
      return &settings.archiveFolder;
    case FolderCheck::Data:
      return &settings.dataFolder;
    case FolderCheck::Names:
      return &settings.namesFolder;
    case FolderCheck::GameText:
      return &settings.gameTextFolder;
    case FolderCheck::Program:
    case FolderCheck::kItemCount:
      break;
  }
  return nullptr;
}

}  // namespace

std::string* checkedFolderSetting(FolderCheck::Item item, Settings& settings) { return folderMember(item, settings); }

std::string checkedFolder(FolderCheck::Item item, const Settings& settings, const std::string& programFolder) {
  const std::string* folder = folderMember(item, settings);
  return folder ? *folder : programFolder;
}

FolderCheck checkFolders(Settings& settings, const std::string& programFolder, const std::string& programFileName) {
  if (settings.textExtension.empty()) settings.textExtension = "txt";
  FolderCheck check;
  check.checked = true;
  for (int i = 0; i < FolderCheck::kItemCount; ++i) {
    auto item = static_cast<FolderCheck::Item>(i);
    std::string folder = checkedFolder(item, settings, programFolder);
    // A blank folder would otherwise search the working folder.
    bool found = folder.find_first_not_of(' ') != std::string::npos &&
                 io::fileExistsNoCase(folder, checkedFileName(item, settings, programFileName));
    // With the extension "eqp" the names file would be the equipment file itself, which the load refuses.
    if (item == FolderCheck::Names && !isValidTextExtension(settings.textExtension)) found = false;
    check.found[static_cast<size_t>(i)] = found;
    if (!found) ++check.missing;
  }
  check.failed = check.missing > 0;
  return check;
}

}  // namespace zr4
