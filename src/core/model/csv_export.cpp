#include "model/csv_export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "io/file_io.h"
#include "model/field_changes.h"
#include "model/record_fields.h"
#include "util/text.h"

namespace zr4 {

namespace {

// ",0" .. ",255": most columns are single bytes, and a copy of their ready text, comma first, is the
// cheapest way out.
struct ByteTexts {
  std::array<std::array<char, 8>, 256> text{};
  std::array<uint8_t, 256> length{};
  ByteTexts() {
    for (int v = 0; v < 256; ++v) {
      char* out = text[static_cast<size_t>(v)].data();
      out[0] = ',';
      char* end = std::to_chars(out + 1, out + 8, v).ptr;
      length[static_cast<size_t>(v)] = static_cast<uint8_t>(end - out);
    }
  }
};

// The export's columns as the row loop needs them: what to write and from where in the stored record.
// Neighbouring single-byte columns whose bytes are neighbours in the record make one run, written by a
// loop without a decision per column.
enum class Put : uint8_t { Bytes, Signed16, Unsigned16, Name, IconName };
struct Segment {
  Put put;
  uint8_t offset;
  uint8_t count;  // columns in a run of bytes; 1 otherwise
};

std::vector<Segment> exportSegments() {
  std::vector<Segment> segments;
  for (const FieldInfo& field : recordFields()) {
    const auto offset = static_cast<uint8_t>(std::max(field.offset, 0));
    Put put = Put::Name;
    switch (field.kind) {
      case FieldKind::Number:
        put = field.width == 1 ? Put::Bytes : field.isSigned ? Put::Signed16 : Put::Unsigned16;
        break;
      case FieldKind::Name:
        put = Put::Name;
        break;
      case FieldKind::IconName:
        put = Put::IconName;
        break;
    }
    if (put == Put::Bytes && !segments.empty() && segments.back().put == Put::Bytes &&
        segments.back().offset + segments.back().count == offset) {
      ++segments.back().count;
    } else {
      segments.push_back({put, offset, 1});
    }
  }
  return segments;
}

}  // namespace

void writeCsvText(const Document& document, const std::function<bool(std::string_view)>& write) {
  static const ByteTexts bytes;
  const auto& fields = recordFields();
  // The text goes out in pieces of about 64 KB through one buffer: a megabyte export is never held whole,
  // and its memory is the same few pages over and over. The values are taken from the stored 73-byte
  // form by the field table's offsets, which is what the table's getters return.
  constexpr size_t kPiece = 64 * 1024;
  std::string text;
  text.reserve(kPiece + 2048);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    appendCsvQuoted(text, fields[i].name);
  }
  text += "\r\n";
  // Each row is written through a plain pointer into a small buffer that goes into the text in a few
  // appends: no capacity check per field. Every field is written after a comma, and the row's first
  // comma is left out. A row without its name is at most 64 fields of 8 bytes.
  static const std::vector<Segment> segments = exportSegments();
  char row[1024];
  static_assert(sizeof row > kFieldCount * 8 + 32, "a row without its name must fit");
  uint8_t stored[kRecordSize];
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    const UnitRecord& record = document.record(unit);
    encodeRecord(record, stored);
    char* p = row;
    const char* start = row + 1;
    for (const Segment& segment : segments) {
      switch (segment.put) {
        case Put::Bytes:
          for (const uint8_t *value = stored + segment.offset, *end = value + segment.count; value != end; ++value) {
            std::memcpy(p, bytes.text[*value].data(), 8);
            p += bytes.length[*value];
          }
          break;
        case Put::Signed16:
        case Put::Unsigned16: {
          const auto word = static_cast<uint16_t>(stored[segment.offset] | stored[segment.offset + 1] << 8);
          *p++ = ',';
          p = std::to_chars(p, p + 8, segment.put == Put::Signed16 ? static_cast<int16_t>(word) : word).ptr;
          break;
        }
        case Put::Name:
          *p++ = ',';
          text.append(start, static_cast<size_t>(p - start));
          appendCsvQuoted(text, document.name(unit));
          p = row;
          start = row;
          break;
        case Put::IconName: {
          *p++ = ',';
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
    text.append(start, static_cast<size_t>(p - start));
    if (text.size() >= kPiece) {
      if (!write(text)) return;
      text.clear();
    }
  }
  if (!text.empty()) write(text);
}

std::string csvText(const Document& document) {
  std::string text;
  text.reserve(1024 + static_cast<size_t>(document.unitCount()) * 200);
  writeCsvText(document, [&text](std::string_view piece) {
    text.append(piece);
    return true;
  });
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
  Status written =
      io::writeFileSafely(path, [&document](const io::ChunkSink& write) { writeCsvText(document, write); });
  if (!written) return Error{"Unable to write " + path + ". " + written.error()};
  return {};
}

std::string csvSavedMessage(const std::string& path) { return "The equipment file is saved as:" + path; }

}  // namespace zr4
