#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr4 {

// The question to ask before pasting block text that does not look like rows of the grid: a first row
// that is the export's or the grid's header ("Index" or "#", then "Name"), or rows whose cell count is not
// `expectedColumns`. Nothing when the text looks right. Rows are split as the paste splits them.
std::optional<std::string> pasteGuardQuestion(std::string_view text, int expectedColumns);

}  // namespace zr4
