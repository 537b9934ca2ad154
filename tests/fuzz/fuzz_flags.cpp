// flags1.shp as the archive's flags member.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "graphics/archive_directory.h"
#include "graphics/flags.h"
#include "graphics/shape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  fuzz::emptyScratch();
  // The input is wrapped as the only member of an archive, under the flags member's name.
  fuzz::writeScratch(kArchiveFileName,
                     fuzz::singleMemberArchive(kFlagsMemberName, std::string_view(reinterpret_cast<const char*>(data), size)));
  ArchiveReadResult directory = readArchiveDirectory(fuzz::scratchFolder(), 0);
  ZR4_FUZZ_CHECK(directory.directory.flagsOffset == 21);
  FlagsResult flags = readCountryFlags(fuzz::scratchFolder(), directory.directory, 0);
  ZR4_FUZZ_CHECK(flags.archiveFound);
  // Only these three counts may come out, and the list of flags has exactly that many entries.
  ZR4_FUZZ_CHECK(flags.flagCount == 0 || flags.flagCount == 26 || flags.flagCount == 31);
  ZR4_FUZZ_CHECK(flags.flags.size() == static_cast<size_t>(flags.flagCount));
  // At most one message for each flag.
  ZR4_FUZZ_CHECK(flags.messages.size() <= flags.flags.size());
  for (const auto& flag : flags.flags) {
    // Empty entries are skipped, and each flag that was read is checked for its size.
    if (!flag) continue;
    ZR4_FUZZ_CHECK(flag->width <= kMaxImageSide && flag->height <= kMaxImageSide);
    // The sizes are multiplied as size_t, so the product cannot overflow int.
    ZR4_FUZZ_CHECK(flag->pixels.size() == static_cast<size_t>(flag->width) * static_cast<size_t>(flag->height));
  }
  return 0;
}
