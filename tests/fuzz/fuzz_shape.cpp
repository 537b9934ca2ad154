// One shape file as an archive member, decoded through the icon rules; and a bare image header plus pixel
// stream decoded from memory.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "graphics/archive_directory.h"
#include "graphics/shape.h"

namespace {

// A decoded picture keeps both sides in 0..kMaxImageSide and holds exactly width × height pixels,
// so 12 × 9 gives 108.
void checkPicture(const zr4::RgbaImage& image) {
  ZR4_FUZZ_CHECK(image.width >= 0 && image.width <= zr4::kMaxImageSide);
  ZR4_FUZZ_CHECK(image.height >= 0 && image.height <= zr4::kMaxImageSide);
  ZR4_FUZZ_CHECK(image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The header is parsed straight from the first kImageHeaderSize bytes; shorter inputs skip the
  // decode from memory.
  if (size >= static_cast<size_t>(kImageHeaderSize)) {
    ImageHeader header = parseImageHeader(data);
    checkPicture(decodeImage(header, bytes.substr(kImageHeaderSize)));
    (void)iconFormatErrorText(header);
  }

  fuzz::emptyScratch();
  fuzz::writeScratch(kArchiveFileName, fuzz::singleMemberArchive("tank_pz4.shp", bytes));
  // The archive written holds one member, so its directory must list exactly one entry, and icon 0
  // is that member.
  ArchiveReadResult directory = readArchiveDirectory(fuzz::scratchFolder(), 0);
  ZR4_FUZZ_CHECK(directory.directory.entries.size() == 1);
  IconView view = showIcon(fuzz::scratchFolder(), directory.directory, 0);
  if (view.image) checkPicture(*view.image);
  // The member's name is not empty, so the view must never report an empty name.
  ZR4_FUZZ_CHECK(!view.emptyName);
  return 0;
}
