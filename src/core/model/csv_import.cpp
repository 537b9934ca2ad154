#include "model/csv_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>

#include "editor/entry_rules.h"
#include "io/code_page.h"
#include "io/file_io.h"
#include "io/platform.h"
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
    // A NUL would end the message where it is printed as C text.
    for (size_t at; (at = text.find('\0')) != std::string::npos;) text.replace(at, 1, "<NUL>");
    return "\"" + text + "\"";
  }
  // A text cell in the document's code page: converted from UTF-8, or the reason why it cannot be.
  Result<std::string_view> codePageText(std::string_view cell, std::string& converted, int line,
                                        std::string_view column) const {
    if (!utf8_) return cell;
    if (!io::isValidUtf8(cell)) return at(line, column, shown(cell) + " is not valid UTF-8.");
    std::optional<std::string> text = io::utf8ToCp1252(cell);
    if (!text) return at(line, column, shown(cell) + " holds a character that Windows-1252 cannot hold.");
    converted = std::move(*text);
    return std::string_view(converted);
  }

  std::optional<Error> readHeader(const std::vector<std::string_view>& cells, int line);
  std::optional<Error> readIndex(const std::vector<std::string_view>& cells, int line);
  std::optional<Error> matchRows();
  std::optional<Error> readRow(const std::vector<std::string_view>& cells, int line, int unit);

  const Document& document_;
  std::string label_;
  bool utf8_;
  std::vector<int> fieldOfColumn_;  // field table index of each file column
  int indexColumn_ = -1;
  // Per row, in file order: its line, the Index it gives and the unit it is matched to.
  struct RowKey {
    int line = 0;
    int index = 0;
    int unit = -1;
  };
  std::vector<RowKey> keys_;
  std::vector<RowState> rows_;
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

std::optional<Error> Importer::readIndex(const std::vector<std::string_view>& cells, int line) {
  if (cells.size() != fieldOfColumn_.size()) {
    return Error{label_ + " line " + std::to_string(line) + ": " +
                 plural(static_cast<long long>(cells.size()), "value") + " where the header row names " +
                 plural(static_cast<long long>(fieldOfColumn_.size()), "column") + "."};
  }
  const std::string_view indexCell = cells[static_cast<size_t>(indexColumn_)];
  long long index = 0;
  if (readWholeNumber(indexCell, index) != NumberRead::Ok) {
    return at(line, "Index", shown(indexCell) + " is not a unit number.");
  }
  if (index < 0 || index >= Document::kMaxUnits) {
    return at(line, "Index",
              shown(indexCell) + " is outside 0.." + std::to_string(Document::kMaxUnits - 1) + ", the unit numbers.");
  }
  keys_.push_back({line, static_cast<int>(index), -1});
  return std::nullopt;
}

// The export writes each record's own Index, which is not its unit number when the file was never saved by
// this program since (a save numbers every unit). The unchanged export of such a pair lists the units in
// unit order: when every row gives the Index of the unit at its place, rows are matched by their place.
// Otherwise a row is the unit whose record holds its Index, or, when no record does, the unit of that number;
// an Index that two records hold names no unit safely and is refused.
std::optional<Error> Importer::matchRows() {
  const int count = document_.unitCount();
  const int rows = static_cast<int>(keys_.size());
  bool byPlace = rows > 0;
  for (int row = 0; row < std::min(rows, count) && byPlace; ++row) {
    byPlace = keys_[static_cast<size_t>(row)].index == document_.record(row).Index;
  }
  std::vector<int> holder(Document::kMaxUnits, -1);  // the unit whose record holds an Index, -2 for two
  if (!byPlace) {
    for (int unit = 0; unit < count; ++unit) {
      const int index = document_.record(unit).Index;
      if (index < 0 || index >= Document::kMaxUnits) continue;
      int& slot = holder[static_cast<size_t>(index)];
      slot = slot == -1 ? unit : -2;
    }
  }
  std::vector<int> lineOfUnit(Document::kMaxUnits, 0);
  for (int row = 0; row < rows; ++row) {
    RowKey& key = keys_[static_cast<size_t>(row)];
    if (byPlace && row < count) {
      key.unit = row;
    } else if (byPlace || holder[static_cast<size_t>(key.index)] == -1) {
      key.unit = key.index;
    } else if (holder[static_cast<size_t>(key.index)] >= 0) {
      key.unit = holder[static_cast<size_t>(key.index)];
    } else {
      std::string units;
      for (int unit = 0; unit < count; ++unit) {
        if (document_.record(unit).Index != key.index) continue;
        units += (units.empty() ? "" : " and ") + std::to_string(unit);
      }
      return at(key.line, "Index",
                std::to_string(key.index) + " is the record Index of units " + units +
                    " (a stale Index: saving numbers every unit), so the row cannot be matched to one unit. Save the "
                    "pair, export it again and make the changes there.");
    }
    int& first = lineOfUnit[static_cast<size_t>(key.unit)];
    if (first) {
      std::string stale;
      if (key.unit < count && document_.record(key.unit).Index != key.unit) {
        stale = " Its record holds the stale Index " + std::to_string(document_.record(key.unit).Index) + ".";
      }
      return at(key.line, "Index",
                "unit " + std::to_string(key.unit) + " is given twice (first on line " + std::to_string(first) +
                    ")." + stale);
    }
    first = key.line;
  }
  return std::nullopt;
}

std::optional<Error> Importer::readRow(const std::vector<std::string_view>& cells, int line, int unit) {
  const auto& fields = recordFields();
  RowState row;
  row.line = line;
  row.unit = unit;
  std::string_view baseName;
  const bool existing = unit < document_.unitCount();
  if (existing) {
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
        const NumberRead read = readWholeNumber(cell, value);
        if (read == NumberRead::NotANumber) return at(line, field.name, shown(cell) + " is not a number.");
        if (read == NumberRead::NotWhole) return at(line, field.name, shown(cell) + " is not a whole number.");
        // A unit's own value stays, so that the unchanged export of any file imports; a change must lie in
        // what the unit editor allows.
        const bool own = existing && value == field.get(row.record);
        if (!own && !field.allows(value)) {
          return at(line, field.name,
                    shown(cell) + " is outside " + std::to_string(field.low) + ".." + std::to_string(field.high) +
                        ".");
        }
        field.set(row.record, static_cast<int>(value));
        break;
      }
      case FieldKind::Name: {
        std::string converted;
        Result<std::string_view> text = codePageText(cell, converted, line, field.name);
        if (!text) return Error{text.error()};
        const std::string_view name = *text;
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
        std::string converted;
        Result<std::string_view> text = codePageText(cell, converted, line, field.name);
        if (!text) return Error{text.error()};
        // The export writes the padding as blanks; the same name but for padding or case is no change.
        if (toLowerCp1252(blankTrimmed(withoutNuls(*text))) == iconNameKey(row.record)) break;
        Result<std::string> icon = iconNameValue(nulsToBlanks(*text));
        if (!icon) return at(line, field.name, icon.error() + ".");
        // New names are padded with NULs, as the unit editor stores them.
        row.record.setIconName(*icon, '\0');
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
  std::vector<std::string_view> cells;
  cells.reserve(kFieldCount);
  std::deque<std::string> unescaped;
  // The first pass reads the header and every row's Index, so that rows can be matched to units; the
  // second reads the values.
  for (int pass = 0; pass < 2; ++pass) {
    CsvReader reader(text, separator);
    int line = 0;
    std::string readError;
    bool haveHeader = false;
    size_t row = 0;
    while (reader.next(cells, unescaped, line, readError)) {
      if (cells.size() == 1 && trimView(cells[0]).empty()) continue;  // blank line
      std::optional<Error> error;
      if (!haveHeader) {
        if (pass == 0) error = readHeader(cells, line);
      } else if (pass == 0) {
        error = readIndex(cells, line);
      } else {
        error = readRow(cells, line, keys_[row++].unit);
      }
      if (error) return *error;
      haveHeader = true;
    }
    if (!readError.empty()) return Error{label_ + " " + readError};
    if (!haveHeader) {
      return Error{label_ + ": the file is empty; it needs the export's header row naming the columns."};
    }
    if (pass == 0) {
      if (std::optional<Error> error = matchRows()) return *error;
    }
  }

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
  const bool beyondAscii =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return beyondAscii && io::isValidUtf8(bytes) ? CsvEncoding::Utf8 : CsvEncoding::Cp1252;
}

Result<CsvImport> readCsvImportFile(const Document& document, const std::string& path,
                                    std::optional<CsvEncoding> encoding) {
  const Error tooBig{path + " is larger than " + std::to_string(kMaxImportBytes / (1024 * 1024)) +
                     " MB; an export of 5000 units is far smaller."};
  // Refused from its size before anything is read; a pipe or a file that grows is still cut off below.
  std::error_code error;
  const std::filesystem::path fsPath = io::fsPath(path);
  if (std::filesystem::is_regular_file(fsPath, error) && std::filesystem::file_size(fsPath, error) > kMaxImportBytes &&
      !error) {
    return tooBig;
  }
  Result<std::string> bytes = io::readFileHead(path, kMaxImportBytes + 1);
  if (!bytes) return Error{bytes.error()};
  if (bytes->size() > kMaxImportBytes) return tooBig;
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
