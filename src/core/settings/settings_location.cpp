#include "settings/settings_location.h"

namespace zr4 {

std::string settingsFolderFor(const std::string& programFolder, const SettingsLocationFacts& facts) {
  if (facts.programFolderWritable || facts.fileInProgramFolder || facts.userFolder.empty()) return programFolder;
  return facts.userFolder;
}

}  // namespace zr4
