#pragma once

#include <functional>
#include <optional>
#include <string>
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
// Joins lines, each followed by CR LF.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace zr4::io
