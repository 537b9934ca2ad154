#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/safe_write.h"
#include "util/result.h"

namespace zr4::io {

// Reads a whole file. The error text names the path and the reason.
Result<std::string> readFile(const std::string& path);
// Reads at most the first maxBytes of a file, so that a huge file never becomes a huge allocation.
Result<std::string> readFileHead(const std::string& path, size_t maxBytes);

// Splits text into lines at CR LF, LF CR, CR or LF. A final line without an end is kept; no empty line is
// produced after a final line end.
std::vector<std::string> splitLines(const std::string& text);
// The same lines, each handed to `line` as a view into `text`, without copying any.
template <class LineFunction>
void forEachLine(std::string_view text, LineFunction&& line);
// Joins lines, each followed by CR LF.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

template <class LineFunction>
void forEachLine(std::string_view text, LineFunction&& line) {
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
    line(std::string_view(start, static_cast<size_t>(p - start)));
    // CR LF and LF CR are each one line end.
    if (p + 1 != end && (p == cr ? p + 1 == lf : p + 1 == cr)) ++p;
    start = p + 1;
    if (cr < start) cr = next(start, '\r');
    if (lf < start) lf = next(start, '\n');
  }
  if (start != end) line(std::string_view(start, static_cast<size_t>(end - start)));
}

}  // namespace zr4::io
