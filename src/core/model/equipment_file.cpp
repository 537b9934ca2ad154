/*
 * Reads and writes the equipment pair: a binary table (a 16-bit little-endian unit count, then
 * fixed-size records) and a text file with one name per line. A load refuses case-twin files,
 * takes the save lock, finishes or undoes an interrupted save, reads bounded heads of both files
 * and parses them. Only when all of that succeeds does it replace the document, through one Reset
 * edit. A save checks the same things, then puts the list back in unit order and folds a
 * renumbering into the last undo step. It then hands both byte images to io::writeFilesSafely and
 * marks the document saved only on success. Existing files are found in any letter case and
 * rewritten under their own names.
 */
#include "model/equipment_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "io/file_io.h"
#include "io/paths.h"
#include "io/platform.h"
#include "io/safe_write.h"
#include "model/document_edit.h"
#include "model/unit_list.h"
#include "model/unit_name.h"
#include "util/text.h"

namespace zr4 {

namespace {

// Upper bound on the names file; loadEquipmentFile reads one byte beyond it so that a larger file
// can be told apart from one of exactly this size.
constexpr size_t kNamesFileLimit = 16 * 1024 * 1024;

// Casting to unsigned char first keeps bytes above 0x7F within the domain toupper accepts.
std::string upperAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The read name keeps the extension as given, the write name upper-cases it: "txt" gives
// "equip97.txt" to look for and "EQUIP97.TXT" to create.
std::string namesFileName(const std::string& textExtension) { return kNamesFileBase + textExtension; }
std::string namesWriteName(const std::string& textExtension) { return kNamesWriteBase + upperAscii(textExtension); }

// Little-endian signed 16 bits at `at`; the caller guarantees two bytes there. Bytes 0x88 0x13
// give 5000, bytes 0xFF 0xFF give -1.
int readInt16(const std::string& bytes, size_t at) {
  auto lo = static_cast<uint8_t>(bytes[at]);
  auto hi = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

// The name a pair file has in `folder`: an existing file's own name in any letter case, so that a save
// replaces it under that name; else the name this program writes.
std::string pairFileName(const std::string& folder, const std::string& readName, const std::string& writeName) {
  // Only the found file's last path component is kept, so the caller joins it to its own folder
  // text.
  if (std::optional<std::string> found = io::findFileNoCase(folder, readName)) {
    return io::pathText(io::fsPath(*found).filename());
  }
  return writeName;
}

// Two different files in one folder whose names differ only in letter case (a pair unpacked from a Windows
// archive beside one in another case): neither can be taken for the pair without losing the other.
std::optional<std::string> caseTwinsRefusal(const std::string& folder, const std::string& name) {
  // With an error code, a missing or unreadable folder yields no entries and therefore no refusal.
  std::error_code ec;
  std::vector<std::pair<std::string, io::sys::FileInfo>> found;
  const std::string trimmed = trimBlanks(folder);
  for (const auto& entry : std::filesystem::directory_iterator(io::fsPath(trimmed.empty() ? "." : trimmed), ec)) {
    const std::string entryName = io::pathText(entry.path().filename());
    if (!equalsNoCase(entryName, name)) continue;
    io::sys::FileInfo info;
    // Entries that cannot be examined, or are not regular files, cannot be twins.
    if (io::sys::statPath(io::pathText(entry.path()), info) != 0 || info.kind != io::sys::Kind::Regular) continue;
    // Names that sameFile reports as one file count once, so only distinct files make a conflict.
    const bool sameAsFound = std::any_of(found.begin(), found.end(),
                                         [&](const auto& other) { return io::sys::sameFile(other.second, info); });
    if (!sameAsFound) found.emplace_back(io::joinPath(folder, entryName), info);
  }
  // Zero or one matching file is no conflict.
  if (found.size() < 2) return std::nullopt;
  // Sorting by path gives the message a stable order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string names;
  // Joins the paths as "a and b" or "a, b and c".
  for (size_t i = 0; i < found.size(); ++i) names += (i == 0 ? "" : i + 1 == found.size() ? " and " : ", ") + found[i].first;
  return "The folder " + folder + " holds " + std::to_string(found.size()) +
         " files whose names differ only in letter case: " + names +
         ". Which of them is the equipment pair cannot be told; remove or rename the one that is not and try "
         "again.";
}

std::optional<std::string> pairCaseTwins(const std::string& dataFolder, const std::string& namesFolder,
                                         const std::string& textExtension) {
  // The data folder is checked first, and its refusal is the one reported.
  if (auto refusal = caseTwinsRefusal(dataFolder, kEqpFileName)) return refusal;
  return caseTwinsRefusal(namesFolder, namesFileName(textExtension));
}

// A save stopped by a crash or a kill is finished or undone before the pair is read, so that the files read
// are one whole pair; the user is told which. Returns the refusal when it can be neither.
std::optional<std::string> finishInterruptedSave(const std::string& eqpTarget, const std::string& namesTarget,
                                                 const io::SaveLock& lock, std::vector<std::string>& notes) {
  // A lock that failed outright, then one held by another program, each refuse before any recovery
  // is tried.
  if (lock.fault()) {
    return "Unable to read equipment-file: " + eqpTarget + "\r\n" + *lock.fault();
  }
  if (lock.busy()) {
    return "Unable to read equipment-file: " + eqpTarget + "\r\nThe pair " + eqpTarget + " and " + namesTarget +
           " is being saved by another program; try again when it has finished.";
  }
  // Recovery runs under the lock already held, so no other save can start while it repairs the
  // pair.
  const io::SaveRecovery recovery = io::recoverInterruptedSave({eqpTarget, namesTarget}, &lock);
  if (!recovery.error.empty()) {
    return "Unable to read equipment-file: " + eqpTarget + "\r\nThe last save of " + eqpTarget + " and " + namesTarget +
           " was interrupted, and " + recovery.error + ".";
  }
  // Recovery's own notes come before the note on its outcome; any other outcome adds no note.
  notes.insert(notes.end(), recovery.notes.begin(), recovery.notes.end());
  if (recovery.outcome == io::SaveRecovery::Outcome::Completed) {
    notes.push_back("The last save of " + eqpTarget + " and " + namesTarget +
                    " was interrupted after both files were written. It has now been finished: the saved pair is "
                    "loaded.");
  } else if (recovery.outcome == io::SaveRecovery::Outcome::Undone) {
    // After an undo, an existing target means a pair stood before the interrupted save.
    const bool pairBefore = io::sys::entryExists(eqpTarget) || io::sys::entryExists(namesTarget);
    notes.push_back("The last save of " + eqpTarget + " and " + namesTarget +
                    " was interrupted before both files were written. " +
                    (pairBefore ? "It has been undone: the pair as it was before that save is loaded."
                                : "It has been undone: there was no pair before that save."));
  }
  return std::nullopt;
}

}  // namespace

bool isValidTextExtension(const std::string& textExtension) {
  // Letter case is ignored for "eqp", so "EQP" is refused as well; "txt" and "Txt2" pass, "t.x"
  // does not.
  if (textExtension.empty() || equalsNoCase(textExtension, "eqp")) return false;
  return std::all_of(textExtension.begin(), textExtension.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

Result<EquipmentData> parseEquipment(const std::string& eqpBytes, const std::string& namesBytes,
                                     const std::string& eqpPath, const std::string& namesPath, int64_t eqpFileSize) {
  // Checked before readInt16 so that its two-byte read stays inside the buffer.
  if (eqpBytes.size() < 2) {
    return Error{"Unable to read equipment-file: " + eqpPath + "\r\nThe file is too short to hold a unit count."};
  }
  const int count = readInt16(eqpBytes, 0);
  // eqpFileSize is -1 when unknown, so the bytes' own size is the floor. It is larger only when
  // the bytes are just the file's head.
  const int64_t eqpSize = std::max<int64_t>(eqpFileSize, static_cast<int64_t>(eqpBytes.size()));
  // The too-many check comes before the negative one. Its message counts records from the whole
  // file, not only the head read.
  if (count > Document::kMaxUnits) {
    return Error{std::string(kTooManyUnitsMessage) + "\r\n" + eqpPath + " announces " + std::to_string(count) +
                 " units and holds " + std::to_string((eqpSize - 2) / kRecordSize) + " complete unit records."};
  }
  if (count < 0) {
    return Error{"Unable to read equipment-file: " + eqpPath + "\r\nThe file announces a negative number of units (" +
                 std::to_string(count) + ")."};
  }
  // Counts only the bytes given; a trailing partial record is not a record. This cannot underflow,
  // since at least two bytes are present.
  const size_t recordsFound = (eqpBytes.size() - 2) / kRecordSize;
  if (recordsFound < static_cast<size_t>(count)) {
    return Error{"Unable to read equipment-file: " + eqpPath + "\r\nThe file announces " + std::to_string(count) +
                 " units but holds only " + std::to_string(recordsFound) + " complete unit records."};
  }

  EquipmentData data;
  const int64_t recordsHeld = (eqpSize - 2) / kRecordSize;
  // Records the whole file holds beyond the count, clamped to 2^30 so the number fits an int.
  if (recordsHeld > count) data.extraRecords = static_cast<int>(std::min<int64_t>(recordsHeld - count, 1 << 30));
  // Room for every slot of a document, so that taking the units into one needs no second copy.
  data.records.reserve(Document::kSlotCount);
  data.names.reserve(Document::kSlotCount);
  for (int i = 0; i < count; ++i) {
    // Record i starts at byte 2 + i * kRecordSize; the recordsFound check keeps every such record
    // inside the bytes.
    data.records.push_back(decodeRecord(reinterpret_cast<const uint8_t*>(eqpBytes.data()) + 2 + i * kRecordSize));
  }
  // Names are taken from views into the file's bytes, trimmed of blanks, and copied once into place.
  std::optional<std::string> refusal;
  // Every line counts, blank ones included, so line n belongs to unit n.
  int line = 0;
  io::forEachLine(namesBytes, [&](std::string_view text) {
    const int unit = line++;
    // After a refusal, later lines are still visited but only counted.
    if (refusal) return;
    const std::string_view trimmed = blankTrimmed(text);
    // A blank line among the first `count` lines gives that unit an empty name.
    if (unit < count) {
      // Every name the program accepts fits this bound, so a pair it writes always reads back.
      if (auto tooLong = nameLengthRefusal(unit, trimmed)) {
        refusal = "Unable to read equipment-file: " + namesPath + "\r\n" + *tooLong;
        return;
      }
      data.names.emplace_back(trimmed);
    } else if (!trimmed.empty()) {
      // Blank lines after the last name are common and carry nothing; other left-over lines would be lost.
      ++data.extraLines;
    }
  });
  if (refusal) return Error{*refusal};
  // Short names files are padded with empty names: a count of 3 with two lines gives missingNames
  // 1 and names[2] empty.
  data.missingNames = count - static_cast<int>(data.names.size());
  data.names.resize(static_cast<size_t>(count));
  return data;
}

std::string missingFileMessage(const std::string& dataFolder, const std::string& namesFolder,
                               const std::string& textExtension) {
  // Names both expected paths under their lower-case read names, whichever file is the one absent.
  return "Unable to read equipment-file: " + io::joinPath(dataFolder, kEqpFileName) + "\r\nor " +
         io::joinPath(namesFolder, namesFileName(textExtension)) + ". Check the FolderSettings.";
}

// The count comes from the records, so `names` must hold as many entries. Record index and current
// unit are set through documentForNavigation, since they are navigation state, not content.
void replaceUnits(DocumentEdit& edit, EquipmentData data) {
  const int count = static_cast<int>(data.records.size());
  edit.replaceContent(std::move(data.records), std::move(data.names), count);
  Document& document = edit.documentForNavigation();
  document.setRecordIndex(0);
  document.setCurrentUnit(0);
}

LoadResult loadEquipmentFile(Document& document, const std::string& dataFolder, const std::string& namesFolder,
                             const std::string& textExtension) {
  // Each early return leaves loaded false and the document untouched. Messages keep the order of
  // events, so recovery notes can precede a later refusal.
  LoadResult result;
  if (!isValidTextExtension(textExtension)) {
    result.messages.push_back("The text extension \"" + textExtension +
                              "\" cannot name a names file. Check the FolderSettings.");
    return result;
  }
  if (std::optional<std::string> twins = pairCaseTwins(dataFolder, namesFolder, textExtension)) {
    result.messages.push_back("Unable to read equipment-file: " + *twins);
    return result;
  }
  // Targets use an existing file's own name or else the write name, so the lock and the recovery
  // address the very files a save would write.
  const std::string eqpTarget = io::joinPath(dataFolder, pairFileName(dataFolder, kEqpFileName, kEqpWriteName));
  const std::string namesTarget = io::joinPath(
      namesFolder, pairFileName(namesFolder, namesFileName(textExtension), namesWriteName(textExtension)));
  // Held while the files are read, so that another program's save cannot replace one of them in between.
  const io::SaveLock lock = io::lockForSave(eqpTarget);
  if (std::optional<std::string> refusal = finishInterruptedSave(eqpTarget, namesTarget, lock, result.messages)) {
    result.messages.push_back(*refusal);
    return result;
  }
  // Looked up only after recovery, which may have replaced or removed the files.
  const std::optional<std::string> eqpPath = io::findEntryNoCase(dataFolder, kEqpFileName);
  const std::optional<std::string> namesPath = io::findEntryNoCase(namesFolder, namesFileName(textExtension));
  if (!eqpPath || !namesPath) {
    result.messages.push_back(missingFileMessage(dataFolder, namesFolder, textExtension));
    return result;
  }
  // Bytes past the largest possible table are never used, so a huge file is not read whole.
  Result<std::string> eqpBytes = io::readFileHead(*eqpPath, 2 + static_cast<size_t>(kRecordSize) * Document::kMaxUnits);
  // A size that cannot be read does not fail the load; -1 then makes parseEquipment count records
  // from the bytes read.
  std::error_code sizeError;
  const auto eqpSize = std::filesystem::file_size(io::fsPath(*eqpPath), sizeError);
  if (!eqpBytes) {
    result.messages.push_back("Unable to read equipment-file: " + eqpBytes.error());
    return result;
  }
  // One byte over the limit is enough to detect a names file that is too large.
  Result<std::string> namesBytes = io::readFileHead(*namesPath, kNamesFileLimit + 1);
  if (!namesBytes) {
    result.messages.push_back("Unable to read equipment-file: " + namesBytes.error());
    return result;
  }
  if (namesBytes->size() > kNamesFileLimit) {
    result.messages.push_back("Unable to read equipment-file: " + *namesPath +
                              "\r\nThe names file is larger than 16 MB, which no names file of 5000 units is.");
    return result;
  }
  Result<EquipmentData> data =
      parseEquipment(*eqpBytes, *namesBytes, *eqpPath, *namesPath, sizeError ? -1 : static_cast<int64_t>(eqpSize));
  if (!data) {
    result.messages.push_back(data.error());
    return result;
  }

  // Taken before the data is moved into the edit.
  const int missingNames = data->missingNames;
  const int extraRecords = data->extraRecords;
  const int loadedCount = static_cast<int>(data->records.size());
  // Reset: the history restarts and the new state is the clean one. The work folder is set before
  // commit, so it is already in place when observers are told.
  DocumentEdit edit(document, "Load", EditKind::Reset);
  replaceUnits(edit, std::move(*data));
  document.setWorkFolder(dataFolder);
  edit.commit();

  result.loaded = true;
  // Each note picks singular or plural wording from its count.
  if (missingNames > 0) {
    result.messages.push_back("The names file " + *namesPath +
                              " holds fewer lines than there are units: " + std::to_string(missingNames) +
                              (missingNames == 1 ? " name was" : " names were") + " missing and " +
                              (missingNames == 1 ? "is" : "are") + " left empty.");
  }
  if (extraRecords > 0) {
    result.messages.push_back("The equipment file " + *eqpPath + " holds " + std::to_string(extraRecords) +
                              (extraRecords == 1 ? " unit record" : " unit records") + " after the " +
                              std::to_string(loadedCount) + " units its count announces: " +
                              (extraRecords == 1 ? "it is" : "they are") +
                              " not used and will be left out when the file is saved.");
  }
  if (data->extraLines > 0) {
    result.messages.push_back(
        "The names file " + *namesPath + " holds more lines than there are units: " + std::to_string(data->extraLines) +
        (data->extraLines == 1 ? " line after the last name is" : " lines after the last name are") +
        " not used and will be left out when the file is saved.");
  }
  return result;
}

std::optional<std::string> overwriteQuestion(const std::string& eqpFolder, const std::string& namesFolder,
                                             const std::string& textExtension) {
  // Looks for the write names in any letter case, so an existing lower-case pair is found too. The
  // question names both files, or only the one that exists.
  const bool eqpExists = io::fileExistsNoCase(eqpFolder, kEqpWriteName);
  const bool namesExists = io::fileExistsNoCase(namesFolder, namesWriteName(textExtension));
  const std::string eqpText = io::joinPath(eqpFolder, kEqpWriteName);
  const std::string namesText = io::joinPath(namesFolder, namesWriteName(textExtension));
  const std::string tail = " - Does already exist. Do you want to overwrite the existing file?";
  if (eqpExists && namesExists) return eqpText + " and " + namesText + tail;
  if (eqpExists) return eqpText + tail;
  if (namesExists) return namesText + tail;
  return std::nullopt;
}

void renumberUnits(Document& document) {
  DocumentEdit edit(document, "Renumber", EditKind::Amend);
  // Only differing Index fields are written, so an already numbered document gives an edit with no
  // change, which records and notifies nothing.
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    if (document.record(unit).Index != unit) edit.record(unit).Index = static_cast<int16_t>(unit);
  }
  edit.commit();
}

std::string eqpFileBytes(const Document& document) {
  const int count = document.unitCount();
  // Count low byte first, matching readInt16: 300 is stored as 0x2C 0x01, followed by the records
  // of units 0 to count-1.
  std::string bytes(2 + static_cast<size_t>(count) * kRecordSize, '\0');
  bytes[0] = static_cast<char>(count & 0xFF);
  bytes[1] = static_cast<char>((count >> 8) & 0xFF);
  for (int unit = 0; unit < count; ++unit) {
    encodeRecord(document.record(unit), reinterpret_cast<uint8_t*>(bytes.data()) + 2 + unit * kRecordSize);
  }
  return bytes;
}

std::string namesFileBytes(const Document& document) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(document.unitCount()));
  for (int unit = 0; unit < document.unitCount(); ++unit) {
    std::string name = document.name(unit);
    // A line break inside a name would shift every later name by a line.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    lines.push_back(std::move(name));
  }
  return io::joinLinesCrLf(lines);
}

Status saveEquipmentFile(Document& document, const std::string& eqpFolder, const std::string& namesFolder,
                         const std::string& textExtension, std::vector<std::string>* notes) {
  // Checks that change nothing come first; the two steps after them alter the document even if the
  // write then fails.
  if (!isValidTextExtension(textExtension)) {
    return Error{"The text extension \"" + textExtension + "\" cannot name a names file. Nothing was saved."};
  }
  if (std::optional<std::string> twins = pairCaseTwins(eqpFolder, namesFolder, textExtension)) {
    return Error{"Unable to save equipment-file. " + *twins};
  }
  restoreUnitOrder(document);
  renumberUnits(document);
  // An existing pair is replaced under its own names (a modder's version control sees a change, not a
  // removal and an addition); a new pair gets the upper-case names.
  Status written = io::writeFilesSafely(
      {{io::joinPath(eqpFolder, pairFileName(eqpFolder, kEqpFileName, kEqpWriteName)), eqpFileBytes(document)},
       {io::joinPath(namesFolder, pairFileName(namesFolder, namesFileName(textExtension), namesWriteName(textExtension))),
        namesFileBytes(document)}},
      notes);
  if (!written) return Error{"Unable to save equipment-file. " + written.error()};
  // Reached only after both files have replaced their targets.
  document.markSaved();
  return {};
}

// Unlike a load, this only tests that both files exist in any letter case; it takes no lock and
// makes no case-twin check.
std::optional<std::string> workFolderRefusal(const std::string& folder, const std::string& textExtension) {
  if (io::fileExistsNoCase(folder, kEqpFileName) && io::fileExistsNoCase(folder, kNamesFileBase + textExtension)) {
    return std::nullopt;
  }
  return "You MUST have both Equip97.eqp AND Equip97." + textExtension + " in the Folder you are choosing.";
}

}  // namespace zr4
