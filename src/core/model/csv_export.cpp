#include "model/csv_export.h"

#include <charconv>

#include "io/file_io.h"
#include "model/record_fields.h"
#include "util/text.h"

namespace zr4 {

namespace {

void appendQuoted(std::string& line, std::string_view text) {
  line += '"';
  for (size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
    line.append(text.data(), quote + 1);
    line += '"';
  }
  line.append(text);
  line += '"';
}

}  // namespace

std::string csvText(const Document& document) {
  const auto& fields = recordFields();
  std::string text;
  // About 200 bytes a unit; one buffer grown rarely, numbers written in place.
  text.reserve(1024 + static_cast<size_t>(document.unitCount()) * 256);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    appendQuoted(text, fields[i].name);
  }
  text += "\r\n";
  char number[16];
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    const UnitRecord& record = document.record(unit);
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) text += ',';
      switch (fields[i].kind) {
        case FieldKind::Number: {
          text.append(number, std::to_chars(number, number + sizeof number, fields[i].get(record)).ptr);
          break;
        }
        case FieldKind::Name:
          appendQuoted(text, document.name(unit));
          break;
        case FieldKind::IconName:
          appendQuoted(text, nulsToBlanks(record.iconNameRaw()));
          break;
      }
    }
    text += "\r\n";
  }
  return text;
}

Status exportCsv(const Document& document, const std::string& path) {
  Status written = io::writeFileSafely(path, csvText(document));
  if (!written) return Error{"Unable to write " + path + ". " + written.error()};
  return {};
}

std::string csvSavedMessage(const std::string& path) { return "The equipment file is saved as:" + path; }

}  // namespace zr4
