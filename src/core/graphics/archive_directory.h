#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr4 {

// The member table of bastion.dat as the program uses it.
struct ArchiveEntry {
  std::string name;    // NULs removed, blank-padded to 13 characters
  int32_t offset = 0;  // member offset in the archive
  int32_t imageCount = 0;
  bool operator==(const ArchiveEntry&) const = default;
};

struct ArchiveDirectory {
  std::vector<ArchiveEntry> entries;  // in archive order; a directory index is a position here
  int32_t flagsOffset = 0;            // offset of flags1.shp (kept from before when absent)
  bool operator==(const ArchiveDirectory&) const = default;
};

inline constexpr const char* kArchiveFileName = "bastion.dat";
inline constexpr const char* kFlagsMemberName = "flags1.shp";
inline constexpr int kMaxArchiveMembers = 10000;
inline constexpr int kArchiveNameWidth = 13;
inline constexpr int kArchiveEntrySize = 17;

// Path of bastion.dat in the archive folder: the file as it is on disk when one exists in any letter
// case (or, failing a file, whatever else carries that name, so that readers can say what it is),
// otherwise the joined path (which then names the missing file in messages).
std::string archivePath(const std::string& archiveFolder);

struct ArchiveReadResult {
  ArchiveDirectory directory;  // entries empty when the archive is missing or holds too many members
  bool archiveFound = false;
  // Set when something named bastion.dat is there but cannot be read (a folder, a pipe, no permission):
  // the path and the reason. The text is also among the messages.
  std::string readError;
  int64_t fileSize = 0;               // bytes in the archive read
  std::vector<std::string> messages;  // message box texts, in order
};

// The refusal of an archive whose directory does not fit in the file: too short to hold the member count,
// or a member table that runs past the end. Nothing when the directory is whole. Listings use this;
// the editor reads such a file as zeros, as it always has.
std::optional<std::string> truncatedArchiveText(const ArchiveReadResult& read, const std::string& path);

// Reads the directory of bastion.dat. The flags offset starts from previousFlagsOffset and changes only
// when a member named flags1.shp (any case, surrounding blanks ignored) is listed. A short or lying file
// reads zeros where it has no bytes; nothing is checked beyond that here.
ArchiveReadResult readArchiveDirectory(const std::string& archiveFolder, int32_t previousFlagsOffset);

// Whether a member can be drawn as a shape: named *.shp (any case) and holding at least one image. Other
// members (text notes, sounds) hold bytes that only look like a shape header.
bool isShapeMember(const ArchiveEntry& entry);

// First entry whose name, trimmed, equals the given name without regard to letter case.
std::optional<int> findArchiveEntry(const ArchiveDirectory& directory, std::string_view name);

}  // namespace zr4
