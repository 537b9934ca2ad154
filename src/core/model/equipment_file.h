#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/document_edit.h"
#include "model/unit_record.h"
#include "util/result.h"

namespace zr4 {

// File names of the pair. The reader looks for the lower-case names (letter case does not matter when
// finding a file); the writer replaces an existing pair under its own names and creates a new one under the
// upper-case names.
inline constexpr const char* kEqpFileName = "equip97.eqp";
inline constexpr const char* kNamesFileBase = "equip97.";
inline constexpr const char* kEqpWriteName = "EQUIP97.EQP";
inline constexpr const char* kNamesWriteBase = "EQUIP97.";

// A text extension that can name the names file: letters and digits only, and never "eqp", which would
// make both files of the pair the same file.
bool isValidTextExtension(const std::string& textExtension);

// The units of a pair as read from its two files, before they replace the document's.
struct EquipmentData {
  std::vector<UnitRecord> records;  // one per unit, unit 0 first
  std::vector<std::string> names;   // same size as records; blanks at both ends dropped
  int missingNames = 0;             // names the names file lacked (given as empty text)
  int extraLines = 0;               // non-blank lines after the last unit's name (not used)
  int extraRecords = 0;             // whole records after the last unit the count announces (not used)
};

// Parses the bytes of equip97.eqp and of the names file; error texts name the file at fault. Refuses a count
// above 5000 (with the too-many-units message, the path, the count announced and the records the file holds,
// counted from eqpFileSize when the bytes given are only the file's head), a negative count, a file shorter
// than its count says and a name longer than kMaxNameLength.
Result<EquipmentData> parseEquipment(const std::string& eqpBytes, const std::string& namesBytes,
                                     const std::string& eqpPath, const std::string& namesPath = {},
                                     int64_t eqpFileSize = -1);

// Replaces every unit of the edit's document with `data` (at most Document::kMaxUnits units), as a load
// does: slots past the count blank, unit order, record index and current unit 0. The caller's edit says
// what it becomes (a load's fresh state, or a step) and tells the observers on commit.
void replaceUnits(DocumentEdit& edit, EquipmentData data);

struct LoadResult {
  bool loaded = false;
  // Texts to show the user, in order (OK-only message boxes). A successful load can still carry a note,
  // for example about missing names.
  std::vector<std::string> messages;
};

// Reads equip97.eqp from the data folder and equip97.<ext> from the names folder into the document. The
// document is replaced only when everything was read; then the data folder becomes the work folder, the
// list is in unit order, the record index and current unit are 0 and the changed flag is clear. On any
// failure the document keeps the file loaded before, untouched. A save of this pair that was interrupted (a
// crash, a kill) is first finished or undone, and a message says which; when it can be neither, the load
// refuses rather than read a mix of old and new files.
LoadResult loadEquipmentFile(Document& document, const std::string& dataFolder, const std::string& namesFolder,
                             const std::string& textExtension);

// "Unable to read equipment-file: ..." for a pair whose files are not both there.
std::string missingFileMessage(const std::string& dataFolder, const std::string& namesFolder,
                               const std::string& textExtension);
// The refusal of a work folder that does not hold both files of a pair, or nothing when it does.
std::optional<std::string> workFolderRefusal(const std::string& folder, const std::string& textExtension);

inline constexpr const char* kTooManyUnitsMessage =
    "Your Equipment file contains more units than this program has space to handle. Please E-mail me of "
    "this, and I'll be happy to do the nessecary changes.'";

// The Yes/No question to ask before saving into these folders, or nothing when neither target file
// exists yet.
std::optional<std::string> overwriteQuestion(const std::string& eqpFolder, const std::string& namesFolder,
                                             const std::string& textExtension);

// Sets every unit's Index to its unit number (done before every save). Folded into the last undo step: a
// save's renumbering is no command of its own, and undoing that step still returns to its state exactly.
void renumberUnits(Document& document);

// The stored forms of the pair: the count and the records; the names, each followed by CR LF.
std::string eqpFileBytes(const Document& document);
std::string namesFileBytes(const Document& document);

// Puts the list back into unit order, renumbers, and writes EQUIP97.EQP and EQUIP97.<EXT> safely: both
// are complete before either replaces its target, so a failed save leaves the old files as they were, and a
// save stopped at any moment is finished or undone by the next load (see io::writeFilesSafely).
// Marks the state as saved (the changed flag clears) only on success; the error names the path and the
// reason. Asks nothing: the caller asks overwriteQuestion() first.
// `notes`, when given, receives what the user should know about a save that succeeded (a replaced file
// whose owner could not be kept).
Status saveEquipmentFile(Document& document, const std::string& eqpFolder, const std::string& namesFolder,
                         const std::string& textExtension, std::vector<std::string>* notes = nullptr);

}  // namespace zr4
