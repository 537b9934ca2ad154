#include "model/dropped_folder.h"

#include <filesystem>

#include "util/text.h"

namespace zr4 {

std::optional<std::string> workFolderForPath(std::string_view path, bool isFolder) {
  if (path.empty()) return std::nullopt;
  if (isFolder) return std::string(path);
  const std::filesystem::path file{std::string(path)};
  if (toLowerAscii(file.filename().string()) != "equip97.eqp") return std::nullopt;
  std::string folder = file.parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

}  // namespace zr4
