#include "model/csv_export.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "io/file_io.h"
#include "model/field_changes.h"
#include "model/record_fields.h"
#include "util/text.h"

namespace zr4 {

namespace {

// "0" .. "255": most columns are single bytes, and a copy of their ready text is the cheapest way out.
struct ByteTexts {
  std::array<std::array<char, 4>, 256> text{};
  std::array<uint8_t, 256> length{};
  ByteTexts() {
    for (int v = 0; v < 256; ++v) {
      char* end = std::to_chars(text[static_cast<size_t>(v)].data(), text[static_cast<size_t>(v)].data() + 4, v).ptr;
      length[static_cast<size_t>(v)] = static_cast<uint8_t>(end - text[static_cast<size_t>(v)].data());
    }
  }
};

}  // namespace

std::string csvText(const Document& document) {
  static const ByteTexts bytes;
  const auto& fields = recordFields();
  std::string text;
  // About 200 bytes a unit; one buffer grown rarely, numbers written in place. The values are taken from
  // the stored 73-byte form by the field table's offsets, which is what the table's getters return.
  text.reserve(1024 + static_cast<size_t>(document.unitCount()) * 256);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    appendCsvQuoted(text, fields[i].name);
  }
  text += "\r\n";
  // Each row is written through a plain pointer into a small buffer that goes into the text in a few
  // appends: no capacity check per field. A row without its name is at most 64 fields of 7 bytes.
  char row[1024];
  static_assert(sizeof row > kFieldCount * 8 + 32, "a row without its name must fit");
  uint8_t stored[kRecordSize];
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    const UnitRecord& record = document.record(unit);
    encodeRecord(record, stored);
    char* p = row;
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldInfo& field = fields[i];
      if (i > 0) *p++ = ',';
      switch (field.kind) {
        case FieldKind::Number: {
          const uint8_t low = stored[field.offset];
          if (field.width == 1) {
            std::memcpy(p, bytes.text[low].data(), 4);
            p += bytes.length[low];
          } else {
            const auto word = static_cast<uint16_t>(low | stored[field.offset + 1] << 8);
            const int value = field.isSigned ? static_cast<int16_t>(word) : word;
            p = std::to_chars(p, p + 8, value).ptr;
          }
          break;
        }
        case FieldKind::Name:
          text.append(row, static_cast<size_t>(p - row));
          appendCsvQuoted(text, document.name(unit));
          p = row;
          break;
        case FieldKind::IconName: {
          *p++ = '"';
          for (size_t k = 0; k < 6; ++k) {
            const char c = record.icon_name[k];
            if (c == '"') *p++ = '"';
            *p++ = c == '\0' ? ' ' : c;
          }
          *p++ = '"';
          break;
        }
      }
    }
    *p++ = '\r';
    *p++ = '\n';
    text.append(row, static_cast<size_t>(p - row));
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
    appendCsvQuoted(header, fields[static_cast<size_t>(columns[i])].name);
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
