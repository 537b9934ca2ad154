#pragma once

#include <cstdint>
#include <string>

namespace zr4::io {

// Appends integers in the little-endian order of every binary file the game uses. Values are taken
// modulo 2^16 or 2^32, so signed and unsigned fields share the writers.
inline void appendInt16(std::string& out, int64_t value) {
  auto v = static_cast<uint16_t>(value);
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

inline void appendInt32(std::string& out, int64_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace zr4::io
