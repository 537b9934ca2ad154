#pragma once

#include <cstdint>
#include <string>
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
  std::vector<ArchiveEntry> entries;  // in archive order
  int32_t flagsOffset = 0;            // offset of flags1.shp (kept from before when absent)
  bool operator==(const ArchiveDirectory&) const = default;
};

}  // namespace zr4
