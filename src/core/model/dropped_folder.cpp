/*
 * Maps a path handed to the editor to the work folder it stands for: a folder passes through, an
 * equip97.eqp file in any letter case gives its parent.
 */
#include "model/dropped_folder.h"

#include <filesystem>

#include "io/platform.h"
#include "util/text.h"

namespace zr4 {

std::optional<std::string> workFolderForPath(std::string_view path, bool isFolder) {
  if (path.empty()) return std::nullopt;
  if (isFolder) return std::string(path);
  const std::filesystem::path file = io::fsPath(path);
  if (toLowerAscii(io::pathText(file.filename())) != "equip97.eqp") return std::nullopt;
  std::string folder = io::pathText(file.parent_path());
  // A bare file name has no parent text, so "." names the current folder.
  return folder.empty() ? std::string(".") : folder;
}

}  // namespace zr4
