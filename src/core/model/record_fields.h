#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/unit_record.h"

namespace zr4 {

// The 64 columns that the export and the spreadsheet share: every record field plus the unit name
// (column 1), in the order of the export header. Number fields carry their stored offset, width and
// signedness, which is also how the reader and the writer pack them.
enum class FieldKind { Number, Name, IconName };

struct FieldInfo {
  std::string_view name;  // column header, e.g. "soft_attack", "country(1)", "unknown6(0)"
  FieldKind kind;
  int offset;  // byte offset in the stored record; -1 for the name
  int width;   // bytes: 1 or 2 for numbers, 6 for the icon name, 0 for the name
  bool isSigned;
  int (*get)(const UnitRecord&);       // numbers only
  void (*set)(UnitRecord&, int value);  // numbers only; the value must already lie in range

  int minValue() const { return width == 2 ? -32768 : 0; }
  int maxValue() const { return width == 2 ? 32767 : 255; }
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

// Column numbers of the table that other code refers to by role.
inline constexpr int kColumnIndex = 0;
inline constexpr int kColumnName = 1;
inline constexpr int kColumnIconName = 38;

}  // namespace zr4
