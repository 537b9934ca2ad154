#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/shape.h"
#include "graphics/shape_encoder.h"
#include "temp_folder.h"

// Builders for graphics fixtures, including files that lie about their counts and offsets.
namespace zr4::test {

// Header bytes followed by the given stream bytes.
// An image header with the given bounds (the unused field zero).
ImageHeader imageHeader(int rows, int columns, int colStart, int rowStart, int colEnd, int rowEnd);
std::string rawImage(const ImageHeader& header, std::string_view stream);
// A shape file whose image count field says declaredCount, with a table for the given images.
std::string rawShape(int32_t declaredCount, const std::vector<std::string>& images);
// A shape of count images; image k is a w x h block of colour firstColour + k, so each image is known.
std::string blockShape(int count, int width = 4, int height = 3, int firstColour = 10);

struct RawMember {
  RawMember(std::string n, std::string b, std::optional<int32_t> o = std::nullopt)
      : name(std::move(n)), bytes(std::move(b)), offset(o) {}
  std::string name;  // stored as given, NUL-padded to 13 bytes
  std::string bytes;
  std::optional<int32_t> offset;  // when set, the directory says this instead of the true offset
};
// bastion.dat bytes; the count field says declaredCount when given, else the number of members.
std::string rawArchive(const std::vector<RawMember>& members, std::optional<int32_t> declaredCount = {});

}  // namespace zr4::test
