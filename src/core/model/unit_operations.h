#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/unit_record.h"
#include "util/result.h"

namespace zr4 {

// Asked by New, Load Default and Load From while the changed flag is set; only No goes on.
inline constexpr const char* kChangedLoadQuestion =
    "The equipment-file you are currently editing has changed. Do you want to save your editing, before "
    "loading a new file?";
// Asked by Exit while the changed flag is set (Yes, No, Cancel).
inline constexpr const char* kChangedExitQuestion =
    "The equipment files have changed, do you want to save the changes?";

inline constexpr const char* kNewUnitName = "Not Used";

// The names of the undo steps, after the commands the user gave.
inline constexpr const char* kStoreUnitCommand = "Use unitdata";
inline constexpr const char* kAddUnitCommand = "Add Unit";
inline constexpr const char* kDeleteUnitCommand = "Delete unit";
inline constexpr const char* kAddSuffixCommand = "Add [A/PBEM] suffix";
inline constexpr const char* kRemoveSuffixCommand = "Remove [A/PBEM] suffix";

class DocumentEdit;

// Sets one slot (0..5000) to the blank record: every field zero, the icon name six NULs.
void blankUnit(DocumentEdit& edit, int unit);

// Replaces the document with an empty file holding only the dummy unit 0 "Not Used": every slot blank,
// count 1, record index and current unit 0, unit order, used-icon table empty, changed flag clear. The
// work folder is kept. The change question is the caller's (kChangedLoadQuestion).
void newEquipmentFile(Document& document);

// --- Add and delete. Rows are rows of the unit list, counted from 0 (row r shows document.order()[r]);
// both need the list in unit order, where row r shows unit r.

// Adding stops once the count reaches this.
inline constexpr int kAddUnitLimit = 4999;
inline constexpr const char* kUnitLimitMessage =
    "Sorry - You have reached the maximum number of units supported by this program. If you need to have "
    "support for additional units, please e-mail me, and I will make the changes.";

// True while Add Unit may run: a file is open, the list is in unit order and the count is below the limit.
bool canAddUnit(const Document& document);

struct AddUnitResult {
  int newUnit = -1;           // the number of the blank unit inserted
  bool limitReached = false;  // the count is now at the limit: show kUnitLimitMessage, disable Add Unit
};
// Inserts a blank unit directly below the unit of `row`; later units move down and are renumbered, their
// record Index with them (the new unit's Index is its number). Sets the step "Add Unit".
// Refused (error) when canAddUnit() is false or the row does not exist.
Result<AddUnitResult> addUnit(Document& document, int row);

// The OK-only message that refuses deleting `row`, or nothing when the row may be deleted.
std::optional<std::string> deleteRefusal(const Document& document, int row);
// The Yes/No confirmation for deleting `row` (the unit number and its name).
std::string deleteQuestion(const Document& document, int row);
// Removes the unit of `row`; later units move up and are renumbered (record Index included), the freed
// last slot becomes blank.
// One step "Delete unit". Refused (error, the refusal text) when deleteRefusal() says so or the list is
// not in unit order.
Status deleteUnit(Document& document, int row);

// --- Play-by-e-mail suffixes.

// "[" + the letters A/P, B, E, M that apply to the record + "]"; "[]" when none applies.
std::string suffixFor(const UnitRecord& record);
// A name with the record's suffix added (the name trimmed, a blank, the suffix), or the name unchanged
// when it already carries a bracket pair or no letter applies.
std::string nameWithSuffix(const std::string& name, const UnitRecord& record);
// The name trimmed, and without its suffix when it carries one made only of suffix characters.
std::string nameWithoutSuffix(const std::string& name);
// Apply the two rules above to every unit, dummy included, as one step (none when no name changes).
// Adding is refused as a whole, naming the unit, when a name with its suffix would be longer than
// kMaxNameLength.
Status addSuffixes(Document& document);
void removeSuffixes(Document& document);

// --- Used icons.

// The distinct icon names of units 1..count-1 in order of first use: each name with NULs removed,
// blanks kept, in lower case, with the number of units using it.
std::vector<UsedIcon> usedIconTable(const Document& document);
// Stores usedIconTable() in the document and returns the number of entries (the "# of icons used"). The
// table is a count of the content, not content: no step, no changed flag.
int countUsedIcons(Document& document);

// --- The unit editor's store.

// Whether storing `record` first asks kSpecialBitQuestion: special bit 1 should be set for every unit.
bool asksSpecialBitQuestion(const UnitRecord& record);

// kEmptyNameMessage for a name that is empty or only blanks, else nothing.
std::optional<std::string> storeNameRefusal(const std::string& name);

// Stores a record and a name for `unit` (0..count-1) with its Index set to the unit number, as the step
// "Use unitdata". The name's line breaks become blanks: a name must stay on one line of the names file.
// Refused as storeNameRefusal() says, and when a name is longer than kMaxNameLength, naming the unit.
Status storeUnit(Document& document, int unit, const UnitRecord& record, std::string name);

}  // namespace zr4
