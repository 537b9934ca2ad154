#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graphics/archive_directory.h"
#include "graphics/rgba_image.h"

namespace zr4 {

inline constexpr int kMaxFlagCount = 31;

struct FlagsResult {
  bool archiveFound = false;  // false: nothing was read and the flags shown so far stay as they are
  int flagCount = 0;          // 26 or 31 once a flags member with enough images was read, else unchanged
  std::vector<std::optional<RgbaImage>> flags;  // element k-1: the flag of country k; absent when bad
  std::vector<std::string> messages;            // the corrupted-flags message, once per bad flag
};

// Reads the country flags from the member at directory.flagsOffset. When the directory lists no flags1.shp
// the flags are not read (the offset would point into unrelated bytes): the count stays, every flag is
// cleared and kMissingFlagsText is reported once.
FlagsResult readCountryFlags(const std::string& archiveFolder, const ArchiveDirectory& directory,
                             int previousFlagCount);

inline constexpr const char* kCorruptedFlagsText =
    "The Flags1.shp is corrupted. Please check your Bastion.dat. The flags on the Country-checkboxes will not "
    "display proper";

inline constexpr const char* kMissingFlagsText =
    "The Flags1.shp is missing in your Bastion.dat. The flags on the Country-checkboxes will not display.";

}  // namespace zr4
