#include "model/csv_export.h"

#include <charconv>

#include "io/file_io.h"
#include "model/field_changes.h"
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

std::string csvText(const Document& document, const std::vector<int>& units, const std::vector<int>& columns) {
  const auto& fields = recordFields();
  std::vector<std::string> lines;
  lines.reserve(units.size() + 1);
  std::string header;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) header += ',';
    appendQuoted(header, fields[static_cast<size_t>(columns[i])].name);
  }
  lines.push_back(std::move(header));
  for (int unit : units) {
    std::string line;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) line += ',';
      line += csvCellText(fields[static_cast<size_t>(columns[i])], document.record(unit), document.name(unit));
    }
    lines.push_back(std::move(line));
  }
  return io::joinLinesCrLf(lines);
}

Result<std::vector<int>> csvColumns(std::string_view commaList) {
  const auto& fields = recordFields();
  std::vector<int> columns;
  size_t start = 0;
  while (start <= commaList.size()) {
    size_t end = commaList.find(',', start);
    if (end == std::string_view::npos) end = commaList.size();
    const std::string name = trimBlanks(commaList.substr(start, end - start));
    int found = -1;
    for (int column = 0; column < kFieldCount && found < 0; ++column) {
      if (equalsNoCase(fields[static_cast<size_t>(column)].name, name)) found = column;
    }
    if (found < 0) {
      std::string all;
      for (const FieldInfo& field : fields) {
        if (field.name.starts_with("unknown6(") && field.name != "unknown6(0)") continue;
        all += all.empty() ? "" : ", ";
        all += field.name;
        if (field.name == "unknown6(0)") all += " .. unknown6(21)";
      }
      return Error{"There is no column \"" + name + "\". Columns: " + all + "."};
    }
    columns.push_back(found);
    start = end + 1;
  }
  return columns;
}

Status exportCsv(const Document& document, const std::string& path) {
  Status written = io::writeFileSafely(path, csvText(document));
  if (!written) return Error{"Unable to write " + path + ". " + written.error()};
  return {};
}

std::string csvSavedMessage(const std::string& path) { return "The equipment file is saved as:" + path; }

}  // namespace zr4
