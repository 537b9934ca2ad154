#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "util/result.h"

namespace zr4 {

struct TextLines {
  std::vector<std::string> lines;
  bool truncated = false;  // the file goes on past the limits; the last line kept is whole
};

// Reads the first lines of a small text file (CR LF, CR or LF), never more than maxBytes of it, so that
// a huge or endless file cannot exhaust memory.
Result<TextLines> readTextLines(const std::string& path, size_t maxLines, size_t maxBytes);

}  // namespace zr4
