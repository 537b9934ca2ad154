#include "settings/recent_folders.h"

#include <algorithm>
#include <string_view>

#include "io/file_io.h"
#include "io/paths.h"
#include "settings/bounded_text.h"

namespace zr4 {

namespace {

// A real list is a few hundred bytes; anything much larger is not ours and is read only in part.
constexpr size_t kMaxFileBytes = 64 * 1024;

std::string_view withoutTrailingSeparator(std::string_view folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
  return folder;
}

bool storable(const std::string& folder) {
  return !folder.empty() && folder.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

std::vector<std::string> withRecentFolder(std::vector<std::string> list, const std::string& folder) {
  if (!storable(folder)) return list;
  const std::string_view key = withoutTrailingSeparator(folder);
  std::erase_if(list, [&](const std::string& entry) { return withoutTrailingSeparator(entry) == key; });
  list.insert(list.begin(), folder);
  if (list.size() > kMaxRecentFolders) list.resize(kMaxRecentFolders);
  return list;
}

std::vector<std::string> readRecentFolders(const std::string& settingsFolder) {
  std::vector<std::string> list;
  Result<TextLines> text =
      readTextLines(io::joinPath(settingsFolder, kRecentFoldersFileName), kMaxRecentFolders * 4, kMaxFileBytes);
  if (!text) return list;
  // Read oldest first, so that withRecentFolder keeps the file's order and drops repeats.
  for (auto it = text->lines.rbegin(); it != text->lines.rend(); ++it) list = withRecentFolder(std::move(list), *it);
  return list;
}

Status writeRecentFolders(const std::string& settingsFolder, const std::vector<std::string>& list) {
  std::string bytes;
  for (const std::string& folder : list) {
    if (storable(folder)) bytes += folder + "\n";
  }
  return io::writeFileSafely(io::joinPath(settingsFolder, kRecentFoldersFileName), bytes);
}

}  // namespace zr4
