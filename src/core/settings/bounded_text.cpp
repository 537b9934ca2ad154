#include "settings/bounded_text.h"

#include <utility>

#include "io/file_io.h"

namespace zr4 {

Result<TextLines> readTextLines(const std::string& path, size_t maxLines, size_t maxBytes) {
  // One byte more than allowed tells a file of exactly maxBytes from a longer one. The reader takes the file
  // in pieces, so a small file never costs the whole limit in memory.
  Result<std::string> read = io::readFileHead(path, maxBytes + 1);
  if (!read) return Error{read.error()};
  std::string bytes = std::move(*read);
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
