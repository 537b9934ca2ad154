/*
 * Tests pasteGuardQuestion, which returns the question to ask before pasting. It asks when the
 * text starts with a header row, when a row has a column count other than the one expected, or
 * both in one question, and it returns nullopt otherwise.
 */
#include <gtest/gtest.h>

#include "sheet/paste_guard.h"

namespace zr4 {
namespace {

// Builds one tab-separated row of the given width: first, then "1" up to columns - 1.
std::string row(int columns, const std::string& first = "1") {
  std::string text = first;
  for (int c = 1; c < columns; ++c) text += "\t" + std::to_string(c);
  return text;
}

TEST(PasteGuard, AsksAboutAHeaderRowOrAWrongColumnCount) {
  // substr(1) drops the row's leading "1", so the header has 64 cells.
  const std::string header = "Index\tName" + row(63).substr(1);
  const std::string hashHeader = "#\tName" + row(63).substr(1);
  struct Case {
    std::string text;
    int expected;
    std::optional<std::string> question;
  };
  const std::vector<Case> cases = {
      {row(64) + "\r" + row(64), 64, std::nullopt},
      {row(64) + "\r\n" + row(64) + "\r\n", 64, std::nullopt},  // a spreadsheet's CR LF and last line end
      {row(64) + "\n" + row(64) + "\n", 64, std::nullopt},
      {"", 64, std::nullopt},
      {row(3) + "\r" + row(3), 3, std::nullopt},
      {row(63) + "\r\n" + row(63), 64, "The pasted text has 63 columns where 64 are expected. Paste anyway?"},
      {row(64) + "\r\n" + row(65), 64, "The pasted text has 65 columns where 64 are expected. Paste anyway?"},
      {row(2), 1, "The pasted text has 2 columns where 1 are expected. Paste anyway?"},
      {header + "\r\n" + row(64), 64,
       "The pasted text starts with a header row (\"Index\", \"Name\", ...), which would be pasted as a unit. Paste "
       "anyway?"},
      {hashHeader + "\n" + row(64), 64,
       "The pasted text starts with a header row (\"#\", \"Name\", ...), which would be pasted as a unit. Paste "
       "anyway?"},
      {"index\tname\tclass\r\n1\tA", 64,
       "The pasted text starts with a header row (\"index\", \"Name\", ...), which would be pasted as a unit. The "
       "pasted text has 3 columns where 64 are expected. Paste anyway?"},
      {"1\tName" + row(63).substr(1), 64, std::nullopt},  // a unit named "Name" is no header
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pasteGuardQuestion(c.text, c.expected), c.question) << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace zr4
