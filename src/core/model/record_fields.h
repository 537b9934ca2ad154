#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/unit_record.h"
#include "util/result.h"

namespace zr4 {

// The one table of field facts: the 64 columns that the export and the spreadsheet share, every record
// field plus the unit name (column 1), in the order of the export header. Number fields carry their stored
// offset, width and signedness, which is also how the reader and the writer pack them, and every column
// says how the unit editor shows it and which values the editor allows. The editor's boxes, the batch
// change, the CSV import and the check's range rule all take their limits from here.
enum class FieldKind { Number, Name, IconName };

// How the unit editor shows a column.
enum class FieldControl {
  None,       // not edited: the Index, which the editor sets to the unit number
  Name,       // the name box
  Box,        // a number box with its entry rule
  List,       // a fixed list, the target type buttons or a sound list: the value is a position
  Bits,       // the eight check boxes of a special byte
  Countries,  // eight of the 32 country check boxes
  Icon,       // the icon chooser
};

struct FieldInfo {
  std::string_view name;  // column header, e.g. "soft_attack", "country(1)", "unknown6(0)"
  FieldKind kind;
  int offset;  // byte offset in the stored record; -1 for the name
  int width;   // bytes: 1 or 2 for numbers, 6 for the icon name, 0 for the name
  bool isSigned;
  int (*get)(const UnitRecord&);       // numbers only
  void (*set)(UnitRecord&, int value);  // numbers only; the value must already lie in range
  FieldControl control;
  std::string_view label;  // the unit editor's label of the field; empty for Index and Name
  int low;                 // numbers: the stored values the unit editor allows (its box, list or check boxes)
  int high;
  int boxStep;  // a box shows the stored value times this: 12 for the prestige cost, else 1

  // What the stored form can hold.
  int minValue() const { return width == 2 ? -32768 : 0; }
  int maxValue() const { return width == 2 ? 32767 : 255; }
  bool allows(long long value) const { return value >= low && value <= high; }
  // A batch change sets the fields the editor edits one by one; the countries go through their own
  // "country" field, a bit at a time.
  bool batchSettable() const {
    return control == FieldControl::Box || control == FieldControl::List || control == FieldControl::Bits ||
           control == FieldControl::Icon;
  }
  // An import sets every column but the Index, which names the row's unit.
  bool importSettable() const { return control != FieldControl::None; }
};

inline constexpr int kFieldCount = 64;
const std::array<FieldInfo, kFieldCount>& recordFields();

// Typed ids of the columns, in table order (the value is the column number); the 22 unknown6 columns
// follow Unknown6First.
enum class FieldId : int {
  Index, Name, Class, SoftAttack, HardAttack, AirAttack, NavalAttack, GroundDefence, AirDefence,
  CloseDefence, TargetType, Initiative, GunRange, SpottingRange, RangedDefMod, MoveMode, MovementMethod,
  Movement, Fuel, Ammo, Unknown1, PrestigeCost, NnPrestige, Unknown2, MonthExpired, MonthAvail, YearAvail,
  YearExpired, NonOrgTransp, Country1, Country2, Country3, Country4, UnitSpecial1, UnitSpecial2, Unknown4,
  Unknown5, BombSize, IconName, AttackSound, MoveSound, DeathSound, Unknown6First,
};
inline const FieldInfo& fieldInfo(FieldId id) { return recordFields()[static_cast<size_t>(id)]; }
// The id of a column of the table.
inline FieldId fieldIdOf(const FieldInfo& field) { return static_cast<FieldId>(&field - recordFields().data()); }

// How a number is read wherever a user gives one for a field (an import cell, a batch change): blanks
// around it, an optional sign, digits with an optional decimal point and exponent ("3.0", "1e1"), as the
// editor's boxes read them; the value must be whole.
enum class NumberRead { Ok, NotANumber, NotWhole };
NumberRead readWholeNumber(std::string_view text, long long& value);

// An icon name as a user gives it for a unit: blanks around it dropped, lower case, a ".shp" ending
// dropped, then 1 to 6 letters, digits or signs without blanks, quotes or commas. The error is the reason,
// without a full stop, for the caller to place.
Result<std::string> iconNameValue(std::string_view text);
// The icon name as names compare: without NULs, blanks at the ends or letter case (Windows-1252).
std::string iconNameKey(const UnitRecord& record);
bool sameIconName(const UnitRecord& a, const UnitRecord& b);

// Column numbers of the table that other code refers to by role.
inline constexpr int kColumnIndex = 0;
inline constexpr int kColumnName = 1;
inline constexpr int kColumnIconName = 38;

}  // namespace zr4
