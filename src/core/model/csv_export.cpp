#include "model/csv_export.h"

#include "io/file_io.h"
#include "model/record_fields.h"
#include "util/text.h"

namespace zr4 {

namespace {

void appendQuoted(std::string& line, std::string_view text) {
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace

std::string csvText(const Document& document) {
  const auto& fields = recordFields();
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(document.unitCount()) + 1);
  std::string header;
  for (const FieldInfo& field : fields) {
    if (!header.empty()) header += ',';
    appendQuoted(header, field.name);
  }
  lines.push_back(std::move(header));
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    const UnitRecord& record = document.record(unit);
    std::string line;
    line.reserve(256);
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) line += ',';
      switch (fields[i].kind) {
        case FieldKind::Number:
          line += std::to_string(fields[i].get(record));
          break;
        case FieldKind::Name:
          appendQuoted(line, document.name(unit));
          break;
        case FieldKind::IconName:
          appendQuoted(line, nulsToBlanks(record.iconNameRaw()));
          break;
      }
    }
    lines.push_back(std::move(line));
  }
  return io::joinLinesCrLf(lines);
}

Status exportCsv(const Document& document, const std::string& path) {
  Status written = io::writeFileSafely(path, csvText(document));
  if (!written) return Error{"Unable to write " + path + ". " + written.error()};
  return {};
}

std::string csvSavedMessage(const std::string& path) { return "The equipment file is saved as:" + path; }

}  // namespace zr4
