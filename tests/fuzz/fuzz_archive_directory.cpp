// bastion.dat's member table: counts and offsets straight from the file.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "graphics/archive_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  // The input becomes the whole archive file in an emptied scratch folder.
  fuzz::emptyScratch();
  fuzz::writeScratch(kArchiveFileName, std::string_view(reinterpret_cast<const char*>(data), size));
  ArchiveReadResult result = readArchiveDirectory(fuzz::scratchFolder(), 77);
  // The file exists, so whatever it holds, it must be found.
  ZR4_FUZZ_CHECK(result.archiveFound);
  ZR4_FUZZ_CHECK(result.directory.entries.size() <= static_cast<size_t>(kMaxArchiveMembers));
  bool sawFlags = false;
  for (const ArchiveEntry& e : result.directory.entries) {
    ZR4_FUZZ_CHECK(e.name.size() == static_cast<size_t>(kArchiveNameWidth));
    ZR4_FUZZ_CHECK(e.name.find('\0') == std::string::npos);
    sawFlags = sawFlags || e.offset == result.directory.flagsOffset;
  }
  // flagsOffset is either some entry's offset or the 77 passed in.
  ZR4_FUZZ_CHECK(sawFlags || result.directory.flagsOffset == 77);
  if (!result.directory.entries.empty()) {
    // Even with repeated names, looking up the last entry's name must find an entry.
    auto found = findArchiveEntry(result.directory, result.directory.entries.back().name);
    ZR4_FUZZ_CHECK(found.has_value());
  }
  return 0;
}
