#include "sheet/paste_guard.h"

#include <algorithm>
#include <vector>

#include "util/text.h"

namespace zr4 {

namespace {

// The rows of block text as readBlockText takes them: split at CR when there is one, else at LF; the LF
// of a CR LF pair leads the next row, which is not part of its content here; an empty last piece is no row.
std::vector<std::string_view> blockRows(std::string_view text) {
  const char separator = text.find('\r') != std::string_view::npos ? '\r' : '\n';
  std::vector<std::string_view> rows;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    std::string_view row = text.substr(start, end - start);
    if (separator == '\r' && !row.empty() && row.front() == '\n') row.remove_prefix(1);
    if (end == text.size()) {
      if (!row.empty()) rows.push_back(row);
      break;
    }
    rows.push_back(row);
    start = end + 1;
  }
  return rows;
}

std::string_view firstCells(std::string_view row, int which) {
  size_t start = 0;
  for (int i = 0; i < which; ++i) {
    const size_t tab = row.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  return row.substr(start, row.find('\t', start) - start);
}

bool isHeaderRow(std::string_view row) {
  const std::string first = trimWhitespace(firstCells(row, 0));
  const std::string second = trimWhitespace(firstCells(row, 1));
  return (first == "#" || equalsNoCase(first, "Index")) && equalsNoCase(second, "Name");
}

}  // namespace

std::optional<std::string> pasteGuardQuestion(std::string_view text, int expectedColumns) {
  const std::vector<std::string_view> rows = blockRows(text);
  if (rows.empty()) return std::nullopt;
  std::string question;
  if (isHeaderRow(rows.front())) {
    question = "The pasted text starts with a header row (\"" + trimWhitespace(firstCells(rows.front(), 0)) +
               "\", \"Name\", ...), which would be pasted as a unit. ";
  }
  for (std::string_view row : rows) {
    const int columns = static_cast<int>(std::count(row.begin(), row.end(), '\t')) + 1;
    if (columns != expectedColumns) {
      question += "The pasted text has " + std::to_string(columns) + " columns where " +
                  std::to_string(expectedColumns) + " are expected. ";
      break;
    }
  }
  if (question.empty()) return std::nullopt;
  return question + "Paste anyway?";
}

}  // namespace zr4
