#include "io/file_io.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <utility>

#include "io/input_file.h"

namespace zr4::io {

Result<std::string> readFile(const std::string& path) { return readFileHead(path, SIZE_MAX); }

Result<std::string> readFileHead(const std::string& path, size_t maxBytes) {
  return readRegularFileHead(path, maxBytes);
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  // The next CR and the next LF, each found with memchr and looked for again only once passed: a names
  // file of 5000 lines is split at the speed of the library's byte search.
  auto next = [end](const char* from, char c) {
    const void* hit = std::memchr(from, c, static_cast<size_t>(end - from));
    return hit ? static_cast<const char*>(hit) : end;
  };
  const char* cr = next(begin, '\r');
  const char* lf = next(begin, '\n');
  const char* start = begin;
  while (start != end) {
    const char* p = std::min(cr, lf);
    if (p == end) break;
    lines.emplace_back(start, p);
    // CR LF and LF CR are each one line end.
    if (p + 1 != end && (p == cr ? p + 1 == lf : p + 1 == cr)) ++p;
    start = p + 1;
    if (cr < start) cr = next(start, '\r');
    if (lf < start) lf = next(start, '\n');
  }
  if (start != end) lines.emplace_back(start, end);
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
