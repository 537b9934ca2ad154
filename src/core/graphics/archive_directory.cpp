/*
 * Reads the member table of bastion.dat into an ArchiveDirectory and answers questions about it.
 * readArchiveDirectory opens the archive through ArchiveFile and reads the member count, then the
 * fixed-size entries after it, and finally each member's image count. truncatedArchiveText later
 * compares a read result with the file size, while findArchiveEntry and isShapeMember work on the
 * entries read.
 */
#include "graphics/archive_directory.h"

#include <algorithm>
#include <numeric>

#include "graphics/archive_file.h"
#include "io/paths.h"
#include "util/text.h"

namespace zr4 {

std::string archivePath(const std::string& archiveFolder) {
  // A match in any letter case is preferred over the joined path, so an archive saved as
  // "BASTION.DAT" is still found.
  if (auto found = io::findEntryNoCase(archiveFolder, kArchiveFileName)) return *found;
  return io::joinPath(archiveFolder, kArchiveFileName);
}

namespace {

std::string tooManyMembersText(int32_t count) {
  return "You have a Bastion.dat with more Icons than this program has made room for.\r\n"
         "Please report this to the author of this program, and the limits will be extended.\r\n"
         "Number of Iconfiles in your Bastion.dat: " +
         numberText(count);
}

std::string entryName(std::string_view raw) {
  std::string name = trimBlanks(withoutNuls(raw));
  // The raw view is exactly 13 characters, so after NULs are removed a name can only be shorter;
  // padding gives every name the same width.
  if (name.size() < kArchiveNameWidth) name.resize(kArchiveNameWidth, ' ');
  return name;
}

}  // namespace

ArchiveReadResult readArchiveDirectory(const std::string& archiveFolder, int32_t previousFlagsOffset) {
  ArchiveReadResult result;
  result.directory.flagsOffset = previousFlagsOffset;
  const std::string path = archivePath(archiveFolder);
  std::string error;
  std::unique_ptr<ArchiveFile> archive = ArchiveFile::open(path, &error);
  if (!archive) {
    // Only a missing archive is silent; one that is there but cannot be read is told with its reason.
    if (io::findEntryNoCase(archiveFolder, kArchiveFileName)) {
      result.readError = error;
      result.messages.push_back(error);
    }
    return result;
  }
  result.archiveFound = true;
  result.fileSize = archive->size();

  // The count is the first four bytes, little-endian; a file too short to hold them reads 0 and
  // yields an empty directory.
  int32_t count = archive->readInt32(0);
  // Above the limit only the message is kept and entries stay empty, though archiveFound is
  // already true.
  if (count > kMaxArchiveMembers) {
    result.messages.push_back(tooManyMembersText(count));
    return result;
  }
  if (count <= 0) return result;

  std::vector<ArchiveEntry>& entries = result.directory.entries;
  entries.resize(static_cast<size_t>(count));
  // Each entry is 17 bytes, a 4-byte little-endian offset then a 13-character name; for 3 members
  // the table is 51 bytes starting at offset 4.
  std::string table(static_cast<size_t>(count) * kArchiveEntrySize, '\0');
  // Bytes past the end of the file read as zero, so a cut-short table gives offsets of 0 and blank
  // names instead of failing.
  archive->read(4, table.data(), table.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const char* entry = table.data() + i * kArchiveEntrySize;
    auto* b = reinterpret_cast<const unsigned char*>(entry);
    entries[i].offset = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                             (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
    entries[i].name = entryName(std::string_view(entry + 4, kArchiveNameWidth));
    // When several entries carry the flags name, the last one listed sets the offset, since each
    // match overwrites it.
    if (toLowerAscii(trimBlanks(entries[i].name)) == kFlagsMemberName) {
      result.directory.flagsOffset = entries[i].offset;
    }
  }

  // Visiting the members in file order keeps the window cache reading forward.
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The stable sort keeps members with equal offsets in archive order; each count still lands in
  // its own entry whatever the visiting order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return entries[a].offset < entries[b].offset; });
  // The image count is the second 4-byte word of each member.
  for (size_t i : order) entries[i].imageCount = archive->readInt32(static_cast<int64_t>(entries[i].offset) + 4);
  return result;
}

std::optional<std::string> truncatedArchiveText(const ArchiveReadResult& read, const std::string& path) {
  if (!read.archiveFound) return std::nullopt;
  // A file under four bytes cannot hold even the count, so it is refused before the table is
  // checked.
  if (read.fileSize < 4) {
    return path + " is too short to be a graphics archive: it holds " + std::to_string(read.fileSize) +
           " bytes, and the member count alone takes 4.";
  }
  // With 3 entries the table ends at 4 + 3 * 17 = 55, so a 54-byte file is reported as cut short.
  const int64_t tableEnd = 4 + static_cast<int64_t>(read.directory.entries.size()) * kArchiveEntrySize;
  if (tableEnd > read.fileSize) {
    return path + " is cut short: its table of " + std::to_string(read.directory.entries.size()) + " members needs " +
           std::to_string(tableEnd) + " bytes, but the file holds " + std::to_string(read.fileSize) + ".";
  }
  return std::nullopt;
}

bool isShapeMember(const ArchiveEntry& entry) {
  const std::string name = toLowerCp1252(trimBlanks(entry.name));
  // The name must be longer than the extension alone, so a member named just ".shp" is no shape,
  // and an image count of 0 also rules a member out.
  return name.size() > 4 && name.ends_with(".shp") && entry.imageCount > 0;
}

std::optional<int> findArchiveEntry(const ArchiveDirectory& directory, std::string_view name) {
  // Entry names are trimmed at each comparison, so their blank padding never stops a match.
  std::string wanted = trimBlanks(name);
  for (size_t i = 0; i < directory.entries.size(); ++i) {
    if (equalsNoCaseCp1252(trimBlanks(directory.entries[i].name), wanted)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace zr4
