#include "settings/bounded_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "io/file_io.h"

namespace zr4 {

Result<TextLines> readTextLines(const std::string& path, size_t maxLines, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"Cannot open " + path + ": " + std::strerror(errno)};
  // One byte more than allowed tells a file of exactly maxBytes from a longer one. Reading in chunks keeps
  // a small file from costing the whole limit in memory.
  std::string bytes;
  char chunk[64 * 1024];
  while (bytes.size() <= maxBytes && in) {
    in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, maxBytes + 1 - bytes.size())));
    bytes.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) return Error{"Cannot read " + path + ": " + std::strerror(errno)};
  TextLines out;
  if (bytes.size() > maxBytes) {
    out.truncated = true;
    size_t lastEnd = bytes.find_last_of("\r\n", maxBytes - 1);
    bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
  }
  out.lines = io::splitLines(bytes);
  if (out.lines.size() > maxLines) {
    out.lines.resize(maxLines);
    out.truncated = true;
  }
  return out;
}

}  // namespace zr4
