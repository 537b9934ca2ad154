/*
 * Holds the one table of column facts, and the readers that turn user text into numbers and icon
 * names checked against it. Each number column comes from a macro whose accessors are capture-free
 * lambdas, stored as plain function pointers. The text columns carry null accessors and zero
 * limits. readWholeNumber yields a value that a caller then tests with FieldInfo::allows.
 * iconNameKey and sameIconName compare the icon names stored in records.
 */
#include "model/record_fields.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "editor/entry_rules.h"
#include "model/unit_tables.h"
#include "util/text.h"

namespace zr4 {

namespace {

// Only spaces and tabs are dropped; other whitespace stays and makes the text fail as a number or
// icon name.
std::string_view trimBlanksAndTabs(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The setter casts to the member's own type via decltype, so an out-of-range int is narrowed
// rather than refused. This is why callers must check the range first.
#define ZR4_NUMBER(label, member, off, w, s, control, editorLabel, low, high, step)                                \
  FieldInfo {                                                                                                \
    label, FieldKind::Number, off, w, s, [](const UnitRecord& r) { return static_cast<int>(r.member); },     \
        [](UnitRecord& r, int v) { r.member = static_cast<std::remove_reference_t<decltype(r.member)>>(v); }, \
        FieldControl::control, editorLabel, low, high, step                                                  \
  }

// The last valid position of a name list, used as the high limit of a List column: a list of 5
// names gives 4.
template <size_t N>
constexpr int kLast(const std::array<std::string_view, N>&) {
  return static_cast<int>(N) - 1;
}
// The sound lists of the editor hold 256 entries each.
constexpr int kLastSound = 255;

// Text columns take no accessors and no number limits; their checks happen elsewhere, as in
// iconNameValue.
constexpr FieldInfo textField(std::string_view label, FieldKind kind, int off, int w, FieldControl control,
                              std::string_view editorLabel) {
  return FieldInfo{label, kind, off, w, false, nullptr, nullptr, control, editorLabel, 0, 0, 1};
}

// Entries must follow the FieldId order, with exactly kFieldCount of them: 42 named columns plus
// the 22 unknown6 ones. The icon name lands at position 38, which kColumnIconName names.
const std::array<FieldInfo, kFieldCount> kFields = {
    ZR4_NUMBER("Index", Index, 0, 2, true, None, "", -32768, 32767, 1),
    textField("Name", FieldKind::Name, -1, 0, FieldControl::Name, ""),
    ZR4_NUMBER("class", class_, 2, 1, false, List, "Equipment Class", 0, kLast(kClassNames), 1),
    ZR4_NUMBER("soft_attack", soft_attack, 3, 1, false, Box, "Soft attack", 0, 255, 1),
    ZR4_NUMBER("hard_attack", hard_attack, 4, 1, false, Box, "Hard attack", 0, 255, 1),
    ZR4_NUMBER("air_attack", air_attack, 5, 1, false, Box, "Air attack", 0, 255, 1),
    ZR4_NUMBER("naval_attack", naval_attack, 6, 1, false, Box, "Naval attack", 0, 255, 1),
    ZR4_NUMBER("ground_defence", ground_defence, 7, 1, false, Box, "Ground defense", 0, 255, 1),
    ZR4_NUMBER("air_defence", air_defence, 8, 1, false, Box, "Air defense", 0, 255, 1),
    ZR4_NUMBER("close_defence", close_defence, 9, 1, false, Box, "Close combat", 0, 255, 1),
    ZR4_NUMBER("target_type", target_type, 10, 1, false, List, "Target type", 0, 3, 1),
    ZR4_NUMBER("initiative", initiative, 11, 1, false, Box, "Initiative", 0, 255, 1),
    ZR4_NUMBER("gun_range", gun_range, 12, 1, false, Box, "Gun range", 0, 255, 1),
    ZR4_NUMBER("spotting_range", spotting_range, 13, 1, false, Box, "Spotting range", 0, 255, 1),
    ZR4_NUMBER("ranged_def_mod", ranged_def_mod, 14, 1, false, Box, "Ranged def. mod.", 0, 255, 1),
    ZR4_NUMBER("move_mode", move_mode, 15, 1, false, List, "Move Mode", 0, kLast(kMoveModes), 1),
    ZR4_NUMBER("movement_method", movement_method, 16, 1, false, List, "Movement Method", 0, kLast(kMovementMethods), 1),
    ZR4_NUMBER("movement", movement, 17, 1, false, Box, "Movement", 0, 255, 1),
    ZR4_NUMBER("fuel", fuel, 18, 1, false, Box, "Fuel", 0, 255, 1),
    ZR4_NUMBER("ammo", ammo, 19, 1, false, Box, "Ammo", 0, 255, 1),
    ZR4_NUMBER("unknown1", unknown1, 20, 1, false, Box, "Byte 21", 0, 255, 1),
    ZR4_NUMBER("prestige_cost", prestige_cost, 21, 1, false, Box, "Prestige Cost (in steps of 12)", 0, 255, 12),
    ZR4_NUMBER("nn_prestige", nn_prestige, 22, 2, true, Box, "Byte 23-24", 0, 32767, 1),
    ZR4_NUMBER("unknown2", unknown2, 24, 1, false, Box, "Byte 25", 0, 255, 1),
    ZR4_NUMBER("month_expired", month_expired, 25, 1, false, Box, "Unit Expired: Month", 0, 12, 1),
    ZR4_NUMBER("month_avail", month_avail, 26, 1, false, Box, "Unit Available: Month", 1, 12, 1),
    ZR4_NUMBER("year_avail", year_avail, 27, 1, false, Box, "Unit Available: Year", 0, 99, 1),
    ZR4_NUMBER("year_expired", year_expired, 28, 1, false, Box, "Unit Expired: Year", 0, 99, 1),
    ZR4_NUMBER("non_org_transp", non_org_transp, 29, 1, false, List, "Non Organic Transport", 0, kLast(kTransportKinds), 1),
    ZR4_NUMBER("country(1)", country[0], 30, 1, false, Countries, "Unit Country", 0, 255, 1),
    ZR4_NUMBER("country(2)", country[1], 31, 1, false, Countries, "Unit Country", 0, 255, 1),
    ZR4_NUMBER("country(3)", country[2], 32, 1, false, Countries, "Unit Country", 0, 255, 1),
    ZR4_NUMBER("country(4)", country[3], 33, 1, false, Countries, "Unit Country", 0, 255, 1),
    ZR4_NUMBER("unit_special(1)", unit_special[0], 34, 1, false, Bits, "Unit Special 1", 0, 255, 1),
    ZR4_NUMBER("unit_special(2)", unit_special[1], 35, 1, false, Bits, "Unit Special 2", 0, 255, 1),
    ZR4_NUMBER("unknown4", unknown4, 36, 1, false, Box, "Byte 37", 0, 255, 1),
    ZR4_NUMBER("unknown5", unknown5, 37, 1, false, Box, "Byte 38", 0, 255, 1),
    ZR4_NUMBER("bomb_size", bomb_size, 38, 1, false, Box, "Bomb size", 0, 255, 1),
    textField("icon_name", FieldKind::IconName, 39, 6, FieldControl::Icon, "Unit icon"),
    ZR4_NUMBER("attack_sound", attack_sound, 45, 2, true, List, "Attack Sound", 0, kLastSound, 1),
    ZR4_NUMBER("move_sound", move_sound, 47, 2, true, List, "Move Sound", 0, kLastSound, 1),
    ZR4_NUMBER("death_sound", death_sound, 49, 2, true, List, "Death Sound", 0, kLastSound, 1),
    ZR4_NUMBER("unknown6(0)", unknown6[0], 51, 1, false, Box, "Byte 52", 0, 255, 1),
    ZR4_NUMBER("unknown6(1)", unknown6[1], 52, 1, false, Box, "Byte 53", 0, 255, 1),
    ZR4_NUMBER("unknown6(2)", unknown6[2], 53, 1, false, Box, "Byte 54", 0, 255, 1),
    ZR4_NUMBER("unknown6(3)", unknown6[3], 54, 1, false, Box, "Byte 55", 0, 255, 1),
    ZR4_NUMBER("unknown6(4)", unknown6[4], 55, 1, false, Box, "Byte 56", 0, 255, 1),
    ZR4_NUMBER("unknown6(5)", unknown6[5], 56, 1, false, Box, "Byte 57", 0, 255, 1),
    ZR4_NUMBER("unknown6(6)", unknown6[6], 57, 1, false, Box, "Byte 58", 0, 255, 1),
    ZR4_NUMBER("unknown6(7)", unknown6[7], 58, 1, false, Box, "Byte 59", 0, 255, 1),
    ZR4_NUMBER("unknown6(8)", unknown6[8], 59, 1, false, Box, "Byte 60", 0, 255, 1),
    ZR4_NUMBER("unknown6(9)", unknown6[9], 60, 1, false, Box, "Byte 61", 0, 255, 1),
    ZR4_NUMBER("unknown6(10)", unknown6[10], 61, 1, false, Box, "Byte 62", 0, 255, 1),
    ZR4_NUMBER("unknown6(11)", unknown6[11], 62, 1, false, Box, "Byte 63", 0, 255, 1),
    ZR4_NUMBER("unknown6(12)", unknown6[12], 63, 1, false, Box, "Byte 64", 0, 255, 1),
    ZR4_NUMBER("unknown6(13)", unknown6[13], 64, 1, false, Box, "Byte 65", 0, 255, 1),
    ZR4_NUMBER("unknown6(14)", unknown6[14], 65, 1, false, Box, "Byte 66", 0, 255, 1),
    ZR4_NUMBER("unknown6(15)", unknown6[15], 66, 1, false, Box, "Byte 67", 0, 255, 1),
    ZR4_NUMBER("unknown6(16)", unknown6[16], 67, 1, false, Box, "Byte 68", 0, 255, 1),
    ZR4_NUMBER("unknown6(17)", unknown6[17], 68, 1, false, Box, "Byte 69", 0, 255, 1),
    ZR4_NUMBER("unknown6(18)", unknown6[18], 69, 1, false, Box, "Byte 70", 0, 255, 1),
    ZR4_NUMBER("unknown6(19)", unknown6[19], 70, 1, false, Box, "Byte 71", 0, 255, 1),
    ZR4_NUMBER("unknown6(20)", unknown6[20], 71, 1, false, Box, "Byte 72", 0, 255, 1),
    ZR4_NUMBER("unknown6(21)", unknown6[21], 72, 1, false, Box, "Byte 73", 0, 255, 1),
};

#undef ZR4_NUMBER

}  // namespace

const std::array<FieldInfo, kFieldCount>& recordFields() { return kFields; }

NumberRead readWholeNumber(std::string_view text, long long& value) {
  const std::string_view s = trimBlanksAndTabs(text);
  if (s.empty()) return NumberRead::NotANumber;
  // Plain integers take the fast path; other number forms ("12.0", "1e2") go through the editor's parser.
  const size_t sign = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // At most 12 digits keeps the sum well inside long long: "-0042" gives -42. A lone "+" or "-"
  // fails `sign < s.size()` and is passed to parseNumber.
  if (sign < s.size() && s.size() - sign <= 12 &&
      std::all_of(s.begin() + static_cast<std::ptrdiff_t>(sign), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    long long v = 0;
    for (size_t k = sign; k < s.size(); ++k) v = v * 10 + (s[k] - '0');
    value = s[0] == '-' ? -v : v;
    return NumberRead::Ok;
  }
  std::optional<double> number = parseNumber(s);
  if (!number || std::isnan(*number)) return NumberRead::NotANumber;
  // Infinities skip this test and are clamped below instead.
  if (std::isfinite(*number) && std::floor(*number) != *number) return NumberRead::NotWhole;
  // Far beyond every range; held at a size that still compares as such.
  constexpr double kFar = 1e12;
  // For example "1e20" becomes 1000000000000, which every field's allows() rejects.
  value = *number > kFar ? static_cast<long long>(kFar) : *number < -kFar ? -static_cast<long long>(kFar)
                                                                           : static_cast<long long>(*number);
  return NumberRead::Ok;
}

Result<std::string> iconNameValue(std::string_view text) {
  std::string icon = toLowerCp1252(trimBlanksAndTabs(text));
  // The ending is dropped only when something precedes it: "  Tiger.SHP " gives "tiger", while
  // ".shp" alone stays as it is.
  if (icon.size() > 4 && icon.ends_with(".shp")) icon.resize(icon.size() - 4);
  // Messages quote the text exactly as given, blanks and ending included.
  std::string shown = "\"" + std::string(text) + "\"";
  if (icon.empty()) return Error{"an icon name cannot be empty"};
  // The length is checked after the ending is dropped, so "abcdef.shp" passes.
  if (icon.size() > 6) return Error{shown + " is longer than the 6 characters of an icon name"};
  for (char c : icon) {
    // Bytes above 127 are negative where char is signed and fail `c <= ' '`; otherwise `c > '~'`
    // rejects them. Either way, non-ASCII letters are refused.
    if (c <= ' ' || c > '~' || c == '"' || c == ',') {
      return Error{shown + " holds a character that an icon name cannot hold; it has letters, digits and signs "
                           "without blanks, quotes or commas"};
    }
  }
  return icon;
}

std::string iconNameKey(const UnitRecord& record) {
  return toLowerCp1252(blankTrimmed(withoutNuls(record.iconNameRaw())));
}

bool sameIconName(const UnitRecord& a, const UnitRecord& b) {
  // Byte-equal fields answer at once, without building the two keys.
  return a.icon_name == b.icon_name || iconNameKey(a) == iconNameKey(b);
}

}  // namespace zr4
