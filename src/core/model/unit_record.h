#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zr4 {

// One unit's statistics as held in memory. Member names are those of the file format (they are also the
// export's column names); `class_` stands for the field "class". The stored form is 73 packed
// little-endian bytes, read and written field by field through the field table (record_fields.h), never
// through this struct's layout.
struct UnitRecord {
  int16_t Index = 0;
  uint8_t class_ = 0;
  uint8_t soft_attack = 0;
  uint8_t hard_attack = 0;
  uint8_t air_attack = 0;
  uint8_t naval_attack = 0;
  uint8_t ground_defence = 0;
  uint8_t air_defence = 0;
  uint8_t close_defence = 0;
  uint8_t target_type = 0;
  uint8_t initiative = 0;
  uint8_t gun_range = 0;
  uint8_t spotting_range = 0;
  uint8_t ranged_def_mod = 0;
  uint8_t move_mode = 0;
  uint8_t movement_method = 0;
  uint8_t movement = 0;
  uint8_t fuel = 0;
  uint8_t ammo = 0;
  uint8_t unknown1 = 0;
  uint8_t prestige_cost = 0;
  int16_t nn_prestige = 0;
  uint8_t unknown2 = 0;
  uint8_t month_expired = 0;
  uint8_t month_avail = 0;
  uint8_t year_avail = 0;
  uint8_t year_expired = 0;
  uint8_t non_org_transp = 0;
  std::array<uint8_t, 4> country{};       // country(1)..country(4)
  std::array<uint8_t, 2> unit_special{};  // unit_special(1), unit_special(2)
  uint8_t unknown4 = 0;
  uint8_t unknown5 = 0;
  uint8_t bomb_size = 0;
  std::array<char, 6> icon_name{};  // padding kept exactly as stored (NUL or blank)
  int16_t attack_sound = 0;
  int16_t move_sound = 0;
  int16_t death_sound = 0;
  std::array<uint8_t, 22> unknown6{};

  bool operator==(const UnitRecord&) const = default;

  // The six icon name characters as they stand.
  std::string iconNameRaw() const { return std::string(icon_name.data(), icon_name.size()); }
  // Sets the icon name from up to six characters, padding with `pad`.
  void setIconName(const std::string& name, char pad = '\0');
  // Country c (0..31): bit (7 - c mod 8) of country byte c div 8.
  bool hasCountry(int c) const { return (country[c / 8] >> (7 - c % 8)) & 1; }
  void setCountry(int c, bool on);
};

inline constexpr int kRecordSize = 73;

// Packs a record into its 73-byte stored form and back.
void encodeRecord(const UnitRecord& record, uint8_t* out);
UnitRecord decodeRecord(const uint8_t* in);

}  // namespace zr4
