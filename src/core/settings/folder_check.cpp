/*
 * Checks that each configured folder holds the file the editor needs there: the archive, the
 * equipment data, the names and game text files (named with the text extension), and the program
 * itself. checkFolders walks every FolderCheck item in enum order. It gets each folder and file
 * name through the two switch helpers, then records a found flag per item, the number missing, and
 * whether any failed.
 */
#include "settings/folder_check.h"

#include "io/paths.h"
#include "model/equipment_file.h"

namespace zr4 {

std::string checkedFileName(FolderCheck::Item item, const Settings& settings, const std::string& programFileName) {
  switch (item) {
    case FolderCheck::Archive:
      return "bastion.dat";
    case FolderCheck::Data:
      return "equip97.eqp";
    case FolderCheck::Names:
      return "equip97." + settings.textExtension;
    case FolderCheck::GameText:
      return "gui97." + settings.textExtension;
    case FolderCheck::Program:
    // kItemCount is listed only so that the switch covers every enumerator; like Program, it falls
    // through to the program's own file name.
    case FolderCheck::kItemCount:
      break;
  }
  return programFileName;
}

std::string checkedFolder(FolderCheck::Item item, const Settings& settings, const std::string& programFolder) {
  switch (item) {
    case FolderCheck::Archive:
      return settings.archiveFolder;
    case FolderCheck::Data:
      return settings.dataFolder;
    case FolderCheck::Names:
      return settings.namesFolder;
    case FolderCheck::GameText:
      return settings.gameTextFolder;
    case FolderCheck::Program:
    // Program and kItemCount fall through to the program folder passed in, which is not part of
    // Settings.
    case FolderCheck::kItemCount:
      break;
  }
  return programFolder;
}

FolderCheck checkFolders(Settings& settings, const std::string& programFolder, const std::string& programFileName) {
  // This is set before the loop because the names and game text file names are built from it, and
  // the caller's settings keep the default.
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
    // found is indexed by the item's enum value. missing counts every item not found, so failed is
    // set when any item is missing.
    check.found[static_cast<size_t>(i)] = found;
    if (!found) ++check.missing;
  }
  check.failed = check.missing > 0;
  return check;
}

}  // namespace zr4
