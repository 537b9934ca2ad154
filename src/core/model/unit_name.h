#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zr4 {

// The longest unit name, in bytes of the code page (one byte a character). Far beyond any real name; the
// limit keeps every pair the program writes one that it can read again.
inline constexpr size_t kMaxNameLength = 255;

// The refusal of a name longer than kMaxNameLength, naming the unit; nothing when the name fits.
std::optional<std::string> nameLengthRefusal(int unit, std::string_view name);

}  // namespace zr4
