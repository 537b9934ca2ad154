#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/archive_directory.h"
#include "graphics/rgba_image.h"

namespace zr4 {

class ArchiveFile;

// The 24-byte header in front of every image of a shape file.
struct ImageHeader {
  int16_t rows = 0;
  int16_t columns = 0;
  int32_t unused = 0;
  int32_t columnStart = 0;
  int32_t rowStart = 0;
  int32_t columnEnd = 0;
  int32_t rowEnd = 0;
  bool operator==(const ImageHeader&) const = default;
};

inline constexpr int kImageHeaderSize = 24;
inline constexpr int kShapeHeaderSize = 8;  // tag text and image count
inline constexpr int kImageTablePairSize = 8;
// A decoded picture covers columns 0..columns and rows 0..rows of the header, so every position that a
// header in bounds allows is inside it; each side is capped here whatever the header claims.
inline constexpr int kMaxImageSide = 512;
// The image that stands for a unit icon: the fifth.
inline constexpr int kIconImageIndex = 4;

ImageHeader parseImageHeader(const unsigned char* bytes);  // kImageHeaderSize bytes

enum class HeaderFit {
  InBounds,          // both starts and both ends within the rows and columns: draw it
  EndOutOfBounds,    // the starts are in bounds, an end is not: a format error
  StartOutOfBounds,  // a start lies beyond its bound: nothing to draw
};
HeaderFit checkImageHeader(const ImageHeader& header);

// An empty (fully transparent) picture of the size the header gives, capped at kMaxImageSide.
RgbaImage blankImageFor(const ImageHeader& header);

// Decodes a pixel stream at its own coordinates onto blankImageFor(header). Decoding stops after the
// row end, when no further row can reach the picture, or at the end of the bytes.
RgbaImage decodeImage(const ImageHeader& header, std::string_view stream);
RgbaImage decodeImage(const ImageHeader& header, ArchiveFile& archive, int64_t streamOffset);

// One image of a member as found through its table pair.
struct ShapeImage {
  int32_t imageOffset = 0;  // relative to the member
  ImageHeader header;
  int64_t streamOffset = 0;  // absolute position of the pixel stream in the archive
};
ShapeImage readShapeImage(ArchiveFile& archive, int64_t memberOffset, int imageIndex);

// What "Show icon" leaves on the editor's icon area.
struct IconView {
  std::optional<RgbaImage> image;  // the drawing; absent = the picture is cleared
  std::string noteText;            // text over the picture (Text30); empty = hidden
  std::string message;             // message box (OK only); empty = none
  bool emptyName = false;          // the entry has no name: select the first icon list item
};

// The icon rules for the directory entry at directoryIndex (its trimmed name and image count); an index
// outside the directory is taken as an entry without a name.
IconView showIcon(const std::string& archiveFolder, const ArchiveDirectory& directory, int directoryIndex);
IconView showIcon(const std::string& archiveFolder, const std::string& iconName, const ArchiveEntry& entry);

// The rule pieces, for callers that only judge a name.
bool passesIconBasicTest(const std::string& iconName, int32_t imageCount);
std::string iconWarningText(const std::string& iconName, int32_t imageCount);
std::string iconRefusalText(const std::string& iconName, int32_t imageCount);
std::string iconFormatErrorText(const ImageHeader& header);
std::string archiveNotFoundText(const std::string& archivePath);
inline constexpr const char* kTransparentPictureText =
    "The icon you have selected contains a fully transparent picture.";
inline constexpr const char* kEmptyIconNameText =
    "This unit does not contain an Icon-name. Select an Icon from the Icon_list, and save the Unit.";

}  // namespace zr4
