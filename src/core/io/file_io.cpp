/*
 * Thin wrappers: whole-file reads go through readRegularFileHead with no byte limit, and lines are
 * split by forEachLine and joined back with CR LF.
 */
#include "io/file_io.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <utility>

#include "io/input_file.h"

namespace zr4::io {

// SIZE_MAX acts as no limit, since the head reader also stops at a short read.
Result<std::string> readFile(const std::string& path) { return readFileHead(path, SIZE_MAX); }

Result<std::string> readFileHead(const std::string& path, size_t maxBytes) {
  return readRegularFileHead(path, maxBytes);
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  forEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  size_t total = 0;
  for (const std::string& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

}  // namespace zr4::io
