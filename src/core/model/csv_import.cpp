#include "model/csv_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "editor/entry_rules.h"
#include "io/code_page.h"
#include "io/file_io.h"
#include "model/field_changes.h"
#include "model/record_fields.h"
#include "model/unit_name.h"
#include "util/text.h"

namespace zr4 {

namespace {

// An export of 5000 units is about 1.5 MB; anything far bigger is no export.
constexpr size_t kMaxImportBytes = 64 * 1024 * 1024;
constexpr size_t kMaxShownValue = 60;

// Splits the text into rows of cells. A quoted cell may hold separators, doubled quotes and line breaks;
// blanks around a quoted cell are dropped. Line numbers count physical lines, for messages.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  int line() const { return line_; }

  // Reads the next row; false at the end of the text. `error` is set (and false returned) on a quote
  // that is never closed or text after a closing quote.
  // Cells are views into the text, or into `unescaped` for a quoted cell with doubled quotes.
  bool next(std::vector<std::string_view>& cells, std::deque<std::string>& unescaped, int& rowLine,
            std::string& error) {
    if (pos_ >= text_.size()) return false;
    cells.clear();
    unescaped.clear();
    rowLine = line_;
    while (true) {
      size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '"') {
        const size_t contentStart = ++pos_;
        std::string* escaped = nullptr;
        size_t pieceStart = contentStart;
        while (true) {
          if (pos_ >= text_.size()) {
            error = "line " + std::to_string(rowLine) + ", column " + std::to_string(cells.size() + 1) +
                    ": a quoted value is not closed.";
            return false;
          }
          const char c = text_[pos_];
          if (c == '"') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
              if (!escaped) escaped = &unescaped.emplace_back();
              escaped->append(text_.substr(pieceStart, pos_ + 1 - pieceStart));
              pos_ += 2;
              pieceStart = pos_;
              continue;
            }
            break;
          }
          if (c == '\n' || (c == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n'))) ++line_;
          ++pos_;
        }
        if (escaped) {
          escaped->append(text_.substr(pieceStart, pos_ - pieceStart));
          cells.push_back(*escaped);
        } else {
          cells.push_back(text_.substr(contentStart, pos_ - contentStart));
        }
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        if (pos_ < text_.size() && !isCellEnd(text_[pos_])) {
          error = "line " + std::to_string(line_) + ", column " + std::to_string(cells.size()) +
                  ": text follows the closing quote of \"" + std::string(cells.back()) + "\".";
          return false;
        }
      } else {
        pos_ = start;
        while (pos_ < text_.size() && !isCellEnd(text_[pos_])) ++pos_;
        cells.push_back(text_.substr(start, pos_ - start));
      }
      if (pos_ >= text_.size()) return true;
      const char end = text_[pos_++];
      if (end == separator_) continue;
      if (end == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
      ++line_;
      return true;
    }
  }

 private:
  bool isCellEnd(char c) const { return c == separator_ || c == '\r' || c == '\n'; }

  std::string_view text_;
  char separator_;
  size_t pos_ = 0;
  int line_ = 1;
};

std::string_view trimView(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

std::string_view trimBlankView(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view trimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

enum class NumberRead { Ok, NotANumber, NotWhole };

// Plain integers take the fast path; other number forms ("12.0", "1e2") go through the editor's parser
// and must still be whole.
NumberRead readWholeNumber(std::string_view text, long long& value) {
  std::string_view s = trimView(text);
  if (s.empty()) return NumberRead::NotANumber;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i < s.size() && s.size() - i <= 12 &&
      std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    long long v = 0;
    for (size_t k = i; k < s.size(); ++k) v = v * 10 + (s[k] - '0');
    value = s[0] == '-' ? -v : v;
    return NumberRead::Ok;
  }
  std::optional<double> number = parseNumber(s);
  if (!number || !std::isfinite(*number)) return NumberRead::NotANumber;
  if (std::floor(*number) != *number) return NumberRead::NotWhole;
  if (std::fabs(*number) > 1e12) {
    value = *number < 0 ? -1000000000000LL : 1000000000000LL;
  } else {
    value = static_cast<long long>(*number);
  }
  return NumberRead::Ok;
}

std::string plural(long long n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

struct RowState {
  int line = 0;
  int unit = 0;
  UnitRecord record;
  std::optional<std::string> newName;  // set only when the row changes the name
};

class Importer {
 public:
  Importer(const Document& document, const std::string& fileLabel, bool utf8)
      : document_(document), label_(fileLabel), utf8_(utf8) {}

  Result<CsvImport> run(std::string_view text);

 private:
  Error at(int line, std::string_view column, const std::string& what) const {
    return Error{label_ + " line " + std::to_string(line) + ", column " + std::string(column) + ": " + what};
  }
  // A value as messages show it: in the document's code page, shortened when long.
  std::string shown(std::string_view value) const {
    std::string text(value.substr(0, kMaxShownValue));
    if (utf8_) {
      if (std::optional<std::string> converted = io::utf8ToCp1252(text)) {
        text = *converted;
      } else {
        for (char& c : text) {
          if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        }
      }
    }
    if (value.size() > kMaxShownValue) text += "...";
    return "\"" + text + "\"";
  }
  // The cell's text in the document's code page, or nothing when it cannot be held there.
  std::optional<std::string> toCodePage(std::string_view cell) const {
    if (!utf8_) return std::string(cell);
    return io::utf8ToCp1252(cell);
  }

  std::optional<Error> readHeader(const std::vector<std::string_view>& cells, int line);
  std::optional<Error> readRow(const std::vector<std::string_view>& cells, int line);

  const Document& document_;
  std::string label_;
  bool utf8_;
  std::vector<int> fieldOfColumn_;  // field table index of each file column
  int indexColumn_ = -1;
  std::vector<RowState> rows_;
  std::vector<int> lineOfUnit_ = std::vector<int>(Document::kMaxUnits, 0);
};

std::optional<Error> Importer::readHeader(const std::vector<std::string_view>& cells, int line) {
  const auto& fields = recordFields();
  std::array<int, kFieldCount> columnOfField;
  columnOfField.fill(-1);
  fieldOfColumn_.assign(cells.size(), -1);
  for (size_t column = 0; column < cells.size(); ++column) {
    const std::string_view name = trimView(cells[column]);
    const std::string columnNumber = std::to_string(column + 1);
    int field = -1;
    for (int f = 0; f < kFieldCount; ++f) {
      if (fields[static_cast<size_t>(f)].name == name) {
        field = f;
        break;
      }
    }
    if (field < 0) {
      return at(line, columnNumber, shown(name) + " is not a column of the export.");
    }
    if (columnOfField[static_cast<size_t>(field)] >= 0) {
      return at(line, columnNumber,
                shown(name) + " is named twice (first in column " +
                    std::to_string(columnOfField[static_cast<size_t>(field)] + 1) + ").");
    }
    columnOfField[static_cast<size_t>(field)] = static_cast<int>(column);
    fieldOfColumn_[column] = field;
  }
  indexColumn_ = columnOfField[kColumnIndex];
  if (indexColumn_ < 0) {
    return Error{label_ + " line " + std::to_string(line) +
                 ": the header row has no \"Index\" column, which names the unit of each row."};
  }
  return std::nullopt;
}

std::optional<Error> Importer::readRow(const std::vector<std::string_view>& cells, int line) {
  const auto& fields = recordFields();
  if (cells.size() != fieldOfColumn_.size()) {
    return Error{label_ + " line " + std::to_string(line) + ": " +
                 plural(static_cast<long long>(cells.size()), "value") + " where the header row names " +
                 plural(static_cast<long long>(fieldOfColumn_.size()), "column") + "."};
  }
  const std::string_view indexCell = cells[static_cast<size_t>(indexColumn_)];
  long long index = 0;
  NumberRead read = readWholeNumber(indexCell, index);
  if (read != NumberRead::Ok) {
    return at(line, "Index", shown(indexCell) + " is not a unit number.");
  }
  if (index < 0 || index >= Document::kMaxUnits) {
    return at(line, "Index",
              shown(indexCell) + " is outside 0.." + std::to_string(Document::kMaxUnits - 1) + ", the unit numbers.");
  }
  const int unit = static_cast<int>(index);
  if (int first = lineOfUnit_[static_cast<size_t>(unit)]) {
    return at(line, "Index",
              "unit " + std::to_string(unit) + " is given twice (first on line " + std::to_string(first) + ").");
  }
  lineOfUnit_[static_cast<size_t>(unit)] = line;

  RowState row;
  row.line = line;
  row.unit = unit;
  std::string_view baseName;
  if (unit < document_.unitCount()) {
    // The export writes each record's own Index; a unit whose record holds another number cannot be matched
    // to its row safely.
    if (const int stored = document_.record(unit).Index; stored != unit) {
      return at(line, "Index",
                "unit " + std::to_string(unit) + " holds the record Index " + std::to_string(stored) +
                    ", not its unit number, so rows cannot be matched to units safely. Save the file first (saving "
                    "numbers every unit), export it again and make the changes there.");
    }
    row.record = document_.record(unit);
    baseName = document_.name(unit);
  } else {
    row.record.Index = static_cast<int16_t>(unit);
  }

  for (size_t column = 0; column < cells.size(); ++column) {
    if (static_cast<int>(column) == indexColumn_) continue;
    const FieldInfo& field = fields[static_cast<size_t>(fieldOfColumn_[column])];
    const std::string_view cell = cells[column];
    switch (field.kind) {
      case FieldKind::Number: {
        long long value = 0;
        read = readWholeNumber(cell, value);
        if (read == NumberRead::NotANumber) return at(line, field.name, shown(cell) + " is not a number.");
        if (read == NumberRead::NotWhole) return at(line, field.name, shown(cell) + " is not a whole number.");
        if (value < field.minValue() || value > field.maxValue()) {
          return at(line, field.name,
                    shown(cell) + " is outside " + std::to_string(field.minValue()) + ".." +
                        std::to_string(field.maxValue()) + ".");
        }
        field.set(row.record, static_cast<int>(value));
        break;
      }
      case FieldKind::Name: {
        std::optional<std::string> converted;
        std::string_view name = cell;
        if (utf8_) {
          converted = io::utf8ToCp1252(cell);
          if (!converted) {
            return at(line, field.name, shown(cell) + " holds a character that Windows-1252 cannot hold.");
          }
          name = *converted;
        }
        if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
          return at(line, field.name, shown(cell) + " holds a line break or NUL character, which a name cannot hold.");
        }
        // The names file drops blanks at both ends, so the export writes names trimmed; a name that differs
        // only by those blanks is the same name.
        const std::string_view trimmed = trimBlankView(name);
        if (trimmed.size() > kMaxNameLength) {
          return at(line, field.name,
                    shown(cell) + " is " + std::to_string(trimmed.size()) +
                        " characters long; a unit name may have at most " + std::to_string(kMaxNameLength) +
                        " characters.");
        }
        if (trimmed != trimBlankView(baseName)) row.newName = std::string(trimmed);
        break;
      }
      case FieldKind::IconName: {
        std::optional<std::string> converted;
        std::string_view icon = cell;
        if (utf8_) {
          converted = io::utf8ToCp1252(cell);
          if (!converted) {
            return at(line, field.name, shown(cell) + " holds a character that Windows-1252 cannot hold.");
          }
          icon = *converted;
        }
        std::string withBlanks;
        if (icon.find('\0') != std::string_view::npos) {
          withBlanks = nulsToBlanks(icon);
          icon = withBlanks;
        }
        const std::string_view wanted = trimTrailingBlanks(icon);
        std::array<char, 6> current = row.record.icon_name;
        std::replace(current.begin(), current.end(), '\0', ' ');
        if (wanted == trimTrailingBlanks(std::string_view(current.data(), current.size()))) break;
        if (wanted.size() > row.record.icon_name.size()) {
          return at(line, field.name, shown(cell) + " is longer than the 6 characters of an icon name.");
        }
        // New names are padded with NULs, as the unit editor stores them.
        row.record.icon_name.fill('\0');
        std::copy(wanted.begin(), wanted.end(), row.record.icon_name.begin());
        break;
      }
    }
  }
  rows_.push_back(std::move(row));
  return std::nullopt;
}

Result<CsvImport> Importer::run(std::string_view text) {
  const size_t headerEnd = text.find_first_of("\r\n");
  const char separator = text.substr(0, headerEnd).find('\t') != std::string_view::npos ? '\t' : ',';
  CsvReader reader(text, separator);
  std::vector<std::string_view> cells;
  cells.reserve(kFieldCount);
  std::deque<std::string> unescaped;
  int line = 0;
  std::string readError;
  bool haveHeader = false;
  while (reader.next(cells, unescaped, line, readError)) {
    if (cells.size() == 1 && trimView(cells[0]).empty()) continue;  // blank line
    std::optional<Error> error = haveHeader ? readRow(cells, line) : readHeader(cells, line);
    if (error) return *error;
    haveHeader = true;
  }
  if (!readError.empty()) return Error{label_ + " " + readError};
  if (!haveHeader) return Error{label_ + ": the file is empty; it needs the export's header row naming the columns."};

  std::sort(rows_.begin(), rows_.end(), [](const RowState& a, const RowState& b) { return a.unit < b.unit; });
  const int oldCount = document_.unitCount();
  int nextAdded = oldCount;
  CsvImport import;
  import.rows = static_cast<int>(rows_.size());
  for (RowState& row : rows_) {
    if (row.unit >= oldCount) {
      if (row.unit != nextAdded) {
        return at(row.line, "Index",
                  "unit " + std::to_string(row.unit) + " would leave a gap: the file has " + plural(oldCount, "unit") +
                      ", so new units go on from unit " + std::to_string(oldCount) + " and unit " +
                      std::to_string(nextAdded) + " has no row.");
      }
      ++nextAdded;
      ++import.addedUnits;
      import.changes.units.push_back({row.unit, row.record, row.newName.value_or(std::string())});
    } else {
      const UnitRecord& before = document_.record(row.unit);
      const std::string& beforeName = document_.name(row.unit);
      if (before == row.record && !row.newName) continue;
      std::string name = row.newName ? std::move(*row.newName) : beforeName;
      import.changedFields += static_cast<int>(fieldChanges(before, beforeName, row.record, name).size());
      ++import.changedUnits;
      import.changes.units.push_back({row.unit, row.record, std::move(name)});
    }
  }
  import.changes.unitCount = nextAdded;
  return import;
}

}  // namespace

Result<CsvImport> readCsvImport(const Document& document, std::string_view bytes, const std::string& fileLabel,
                                CsvEncoding encoding) {
  bool utf8 = encoding == CsvEncoding::Utf8;
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) {
    bytes.remove_prefix(kBom.size());
    utf8 = true;
  }
  Importer importer(document, fileLabel, utf8);
  return importer.run(bytes);
}

CsvEncoding likelyCsvEncoding(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return CsvEncoding::Utf8;
  bool beyondAscii = false;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    beyondAscii = true;
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
    } else {
      return CsvEncoding::Cp1252;
    }
    if (i + length > bytes.size()) return CsvEncoding::Cp1252;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return CsvEncoding::Cp1252;
    }
    i += length;
  }
  return beyondAscii ? CsvEncoding::Utf8 : CsvEncoding::Cp1252;
}

Result<CsvImport> readCsvImportFile(const Document& document, const std::string& path,
                                    std::optional<CsvEncoding> encoding) {
  Result<std::string> bytes = io::readFileHead(path, kMaxImportBytes + 1);
  if (!bytes) return Error{bytes.error()};
  if (bytes->size() > kMaxImportBytes) {
    return Error{path + " is larger than " + std::to_string(kMaxImportBytes / (1024 * 1024)) +
                 " MB; an export of 5000 units is far smaller."};
  }
  return readCsvImport(document, *bytes, path, encoding ? *encoding : likelyCsvEncoding(*bytes));
}

Status applyCsvImport(Document& document, const CsvImport& import) {
  return applyChangeSet(document, import.changes, "Import CSV");
}

std::vector<std::string> csvImportLines(const Document& document, const CsvImport& import) {
  std::vector<std::string> lines;
  for (const UnitChange& change : import.changes.units) {
    std::vector<FieldChange> changes;
    if (change.unit < document.unitCount()) {
      changes = fieldChanges(document.record(change.unit), document.name(change.unit), change.record, change.name);
    } else {
      lines.push_back("unit " + std::to_string(change.unit) + " added");
      UnitRecord blank;
      blank.Index = static_cast<int16_t>(change.unit);
      changes = fieldChanges(blank, std::string(), change.record, change.name);
    }
    for (const FieldChange& field : changes) lines.push_back(fieldChangeLine(change.unit, field));
  }
  return lines;
}

std::string csvImportSummary(const CsvImport& import) {
  if (import.changedUnits == 0 && import.addedUnits == 0) {
    return "Nothing to change: the " + plural(import.rows, "row") + " of the file equal the units as they are.";
  }
  std::string text;
  if (import.changedUnits > 0) {
    text = plural(import.changedFields, "field") + " changed in " + plural(import.changedUnits, "unit");
  }
  if (import.addedUnits > 0) text += (text.empty() ? "" : "; ") + plural(import.addedUnits, "unit") + " added";
  return text + ".";
}

}  // namespace zr4
