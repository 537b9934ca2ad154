#include "model/record_fields.h"

#include <type_traits>

namespace zr4 {

namespace {

#define ZR4_NUMBER(label, member, off, w, s)                                                        \
  FieldInfo {                                                                                       \
    label, FieldKind::Number, off, w, s, [](const UnitRecord& r) { return static_cast<int>(r.member); }, \
        [](UnitRecord& r, int v) { r.member = static_cast<std::remove_reference_t<decltype(r.member)>>(v); } \
  }

constexpr FieldInfo textField(std::string_view label, FieldKind kind, int off, int w) {
  return FieldInfo{label, kind, off, w, false, nullptr, nullptr};
}

const std::array<FieldInfo, kFieldCount> kFields = {
    ZR4_NUMBER("Index", Index, 0, 2, true),
    textField("Name", FieldKind::Name, -1, 0),
    ZR4_NUMBER("class", class_, 2, 1, false),
    ZR4_NUMBER("soft_attack", soft_attack, 3, 1, false),
    ZR4_NUMBER("hard_attack", hard_attack, 4, 1, false),
    ZR4_NUMBER("air_attack", air_attack, 5, 1, false),
    ZR4_NUMBER("naval_attack", naval_attack, 6, 1, false),
    ZR4_NUMBER("ground_defence", ground_defence, 7, 1, false),
    ZR4_NUMBER("air_defence", air_defence, 8, 1, false),
    ZR4_NUMBER("close_defence", close_defence, 9, 1, false),
    ZR4_NUMBER("target_type", target_type, 10, 1, false),
    ZR4_NUMBER("initiative", initiative, 11, 1, false),
    ZR4_NUMBER("gun_range", gun_range, 12, 1, false),
    ZR4_NUMBER("spotting_range", spotting_range, 13, 1, false),
    ZR4_NUMBER("ranged_def_mod", ranged_def_mod, 14, 1, false),
    ZR4_NUMBER("move_mode", move_mode, 15, 1, false),
    ZR4_NUMBER("movement_method", movement_method, 16, 1, false),
    ZR4_NUMBER("movement", movement, 17, 1, false),
    ZR4_NUMBER("fuel", fuel, 18, 1, false),
    ZR4_NUMBER("ammo", ammo, 19, 1, false),
    ZR4_NUMBER("unknown1", unknown1, 20, 1, false),
    ZR4_NUMBER("prestige_cost", prestige_cost, 21, 1, false),
    ZR4_NUMBER("nn_prestige", nn_prestige, 22, 2, true),
    ZR4_NUMBER("unknown2", unknown2, 24, 1, false),
    ZR4_NUMBER("month_expired", month_expired, 25, 1, false),
    ZR4_NUMBER("month_avail", month_avail, 26, 1, false),
    ZR4_NUMBER("year_avail", year_avail, 27, 1, false),
    ZR4_NUMBER("year_expired", year_expired, 28, 1, false),
    ZR4_NUMBER("non_org_transp", non_org_transp, 29, 1, false),
    ZR4_NUMBER("country(1)", country[0], 30, 1, false),
    ZR4_NUMBER("country(2)", country[1], 31, 1, false),
    ZR4_NUMBER("country(3)", country[2], 32, 1, false),
    ZR4_NUMBER("country(4)", country[3], 33, 1, false),
    ZR4_NUMBER("unit_special(1)", unit_special[0], 34, 1, false),
    ZR4_NUMBER("unit_special(2)", unit_special[1], 35, 1, false),
    ZR4_NUMBER("unknown4", unknown4, 36, 1, false),
    ZR4_NUMBER("unknown5", unknown5, 37, 1, false),
    ZR4_NUMBER("bomb_size", bomb_size, 38, 1, false),
    textField("icon_name", FieldKind::IconName, 39, 6),
    ZR4_NUMBER("attack_sound", attack_sound, 45, 2, true),
    ZR4_NUMBER("move_sound", move_sound, 47, 2, true),
    ZR4_NUMBER("death_sound", death_sound, 49, 2, true),
    ZR4_NUMBER("unknown6(0)", unknown6[0], 51, 1, false),
    ZR4_NUMBER("unknown6(1)", unknown6[1], 52, 1, false),
    ZR4_NUMBER("unknown6(2)", unknown6[2], 53, 1, false),
    ZR4_NUMBER("unknown6(3)", unknown6[3], 54, 1, false),
    ZR4_NUMBER("unknown6(4)", unknown6[4], 55, 1, false),
    ZR4_NUMBER("unknown6(5)", unknown6[5], 56, 1, false),
    ZR4_NUMBER("unknown6(6)", unknown6[6], 57, 1, false),
    ZR4_NUMBER("unknown6(7)", unknown6[7], 58, 1, false),
    ZR4_NUMBER("unknown6(8)", unknown6[8], 59, 1, false),
    ZR4_NUMBER("unknown6(9)", unknown6[9], 60, 1, false),
    ZR4_NUMBER("unknown6(10)", unknown6[10], 61, 1, false),
    ZR4_NUMBER("unknown6(11)", unknown6[11], 62, 1, false),
    ZR4_NUMBER("unknown6(12)", unknown6[12], 63, 1, false),
    ZR4_NUMBER("unknown6(13)", unknown6[13], 64, 1, false),
    ZR4_NUMBER("unknown6(14)", unknown6[14], 65, 1, false),
    ZR4_NUMBER("unknown6(15)", unknown6[15], 66, 1, false),
    ZR4_NUMBER("unknown6(16)", unknown6[16], 67, 1, false),
    ZR4_NUMBER("unknown6(17)", unknown6[17], 68, 1, false),
    ZR4_NUMBER("unknown6(18)", unknown6[18], 69, 1, false),
    ZR4_NUMBER("unknown6(19)", unknown6[19], 70, 1, false),
    ZR4_NUMBER("unknown6(20)", unknown6[20], 71, 1, false),
    ZR4_NUMBER("unknown6(21)", unknown6[21], 72, 1, false),
};

#undef ZR4_NUMBER

}  // namespace

const std::array<FieldInfo, kFieldCount>& recordFields() { return kFields; }

}  // namespace zr4
