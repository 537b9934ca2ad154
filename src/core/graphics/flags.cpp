/*
 * Reads the country flag pictures from the flags member of bastion.dat. The member's image count
 * decides how many flags there are, the image table after the shape header gives each flag's
 * header offset relative to the member start, and each header that fits is decoded by the shape
 * code.
 */
#include "graphics/flags.h"

#include <algorithm>
#include <array>

#include "graphics/archive_file.h"
#include "graphics/shape.h"
#include "util/text.h"

namespace zr4 {

namespace {
// Exactly 103 images means 26 flags, any larger count means 31, and a smaller count keeps the
// previous one.
constexpr int32_t kImagesFor26Flags = 103;
}  // namespace

FlagsResult readCountryFlags(const std::string& archiveFolder, const ArchiveDirectory& directory,
                             int previousFlagCount) {
  FlagsResult result;
  result.flagCount = previousFlagCount;
  std::unique_ptr<ArchiveFile> archive = ArchiveFile::open(archivePath(archiveFolder));
  if (!archive) return result;
  result.archiveFound = true;

  const bool listed = std::any_of(directory.entries.begin(), directory.entries.end(), [](const ArchiveEntry& e) {
    return toLowerAscii(trimBlanks(e.name)) == kFlagsMemberName;
  });
  if (!listed) {
    // Clamped so that a negative or oversized previous count still sizes the vector between 0 and
    // 31.
    result.flags.resize(static_cast<size_t>(std::clamp(result.flagCount, 0, kMaxFlagCount)));
    result.messages.push_back(kMissingFlagsText);
    return result;
  }

  const int64_t member = directory.flagsOffset;
  int32_t imageCount = archive->readInt32(member + 4);
  if (imageCount == kImagesFor26Flags) {
    result.flagCount = 26;
  } else if (imageCount > kImagesFor26Flags) {
    result.flagCount = 31;
  }
  const int drawn = std::clamp(result.flagCount, 0, kMaxFlagCount);
  std::array<int32_t, kMaxFlagCount> offsets{};
  for (int k = 0; k < drawn; ++k) {
    // Only the first four bytes of table pair k, the header offset relative to the member, are
    // read.
    offsets[static_cast<size_t>(k)] = archive->readInt32(member + kShapeHeaderSize + int64_t{k} * kImageTablePairSize);
  }
  result.flags.resize(static_cast<size_t>(drawn));
  for (int k = 0; k < drawn; ++k) {
    int64_t headerOffset = member + offsets[static_cast<size_t>(k)];
    unsigned char bytes[kImageHeaderSize];
    archive->read(headerOffset, bytes, sizeof bytes);
    ImageHeader header = parseImageHeader(bytes);
    if (checkImageHeader(header) == HeaderFit::InBounds) {
      result.flags[static_cast<size_t>(k)] = decodeImage(header, *archive, headerOffset + kImageHeaderSize);
    } else {
      // A bad flag stays empty and adds one message of its own.
      result.messages.push_back(kCorruptedFlagsText);
    }
  }
  return result;
}

}  // namespace zr4
