/*
 * Implements the record's icon and country setters and converts a record to and from its 73-byte
 * stored form. The byte offsets are fixed: Index at 0–1, single bytes at 2–21, nn_prestige at
 * 22–23, single bytes at 24–29, country at 30–33, unit_special at 34–35, three bytes at 36–38, the
 * icon name at 39–44, three sounds at 45–50 and unknown6 at 51–72. Encoding writes each of the 73
 * bytes and decoding reads the same ones. Decoding and then encoding therefore gives back the same
 * bytes.
 */
#include "model/unit_record.h"

#include <algorithm>

#include "model/record_fields.h"

namespace zr4 {

// Filling first pads a short name: "tank" with the default pad becomes "tank" followed by two
// NULs. Characters after the sixth are dropped.
void UnitRecord::setIconName(const std::string& name, char pad) {
  icon_name.fill(pad);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), icon_name.size()), icon_name.begin());
}

// There is no range check, so c must be 0..31. Example: c = 9 selects byte 1 and bit 7 − 1 = 6,
// the mask 0x40. Country 0 is the top bit of byte 0.
void UnitRecord::setCountry(int c, bool on) {
  auto bit = static_cast<uint8_t>(1u << (7 - c % 8));
  if (on) {
    country[c / 8] = static_cast<uint8_t>(country[c / 8] | bit);
  } else {
    country[c / 8] = static_cast<uint8_t>(country[c / 8] & ~bit);
  }
}

namespace {

// Reads the low byte first and goes through uint16_t for the sign: bytes FF FF read as −1.
int16_t int16At(const uint8_t* in) { return static_cast<int16_t>(static_cast<uint16_t>(in[0] | in[1] << 8)); }

// Writes the low byte first: −1 becomes FF FF, and 300 becomes 2C 01.
void putInt16(uint8_t* out, int16_t value) {
  auto v = static_cast<uint16_t>(value);
  out[0] = static_cast<uint8_t>(v & 0xFF);
  out[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

// Spelled out member by member (the field table holds the same offsets, and a test checks the two agree):
// loading and saving 5000 units is on every Load and Save, and the table's indirect calls cost most of it.
void encodeRecord(const UnitRecord& r, uint8_t* out) {
  putInt16(out + 0, r.Index);
  out[2] = r.class_;
  out[3] = r.soft_attack;
  out[4] = r.hard_attack;
  out[5] = r.air_attack;
  out[6] = r.naval_attack;
  out[7] = r.ground_defence;
  out[8] = r.air_defence;
  out[9] = r.close_defence;
  out[10] = r.target_type;
  out[11] = r.initiative;
  out[12] = r.gun_range;
  out[13] = r.spotting_range;
  out[14] = r.ranged_def_mod;
  out[15] = r.move_mode;
  out[16] = r.movement_method;
  out[17] = r.movement;
  out[18] = r.fuel;
  out[19] = r.ammo;
  out[20] = r.unknown1;
  out[21] = r.prestige_cost;
  putInt16(out + 22, r.nn_prestige);
  out[24] = r.unknown2;
  out[25] = r.month_expired;
  out[26] = r.month_avail;
  out[27] = r.year_avail;
  out[28] = r.year_expired;
  out[29] = r.non_org_transp;
  out[30] = r.country[0];
  out[31] = r.country[1];
  out[32] = r.country[2];
  out[33] = r.country[3];
  out[34] = r.unit_special[0];
  out[35] = r.unit_special[1];
  out[36] = r.unknown4;
  out[37] = r.unknown5;
  out[38] = r.bomb_size;
  putInt16(out + 45, r.attack_sound);
  putInt16(out + 47, r.move_sound);
  putInt16(out + 49, r.death_sound);
  out[51] = r.unknown6[0];
  out[52] = r.unknown6[1];
  out[53] = r.unknown6[2];
  out[54] = r.unknown6[3];
  out[55] = r.unknown6[4];
  out[56] = r.unknown6[5];
  out[57] = r.unknown6[6];
  out[58] = r.unknown6[7];
  out[59] = r.unknown6[8];
  out[60] = r.unknown6[9];
  out[61] = r.unknown6[10];
  out[62] = r.unknown6[11];
  out[63] = r.unknown6[12];
  out[64] = r.unknown6[13];
  out[65] = r.unknown6[14];
  out[66] = r.unknown6[15];
  out[67] = r.unknown6[16];
  out[68] = r.unknown6[17];
  out[69] = r.unknown6[18];
  out[70] = r.unknown6[19];
  out[71] = r.unknown6[20];
  out[72] = r.unknown6[21];
  // Written last although it sits at 39..44, between bomb_size and the sounds. All six characters
  // are copied, padding included.
  std::copy(r.icon_name.begin(), r.icon_name.end(), reinterpret_cast<char*>(out + 39));
}

// Reads bytes 0..72 of `in` with no length check, so the caller must supply kRecordSize bytes.
UnitRecord decodeRecord(const uint8_t* in) {
  UnitRecord r;
  r.Index = int16At(in + 0);
  r.class_ = in[2];
  r.soft_attack = in[3];
  r.hard_attack = in[4];
  r.air_attack = in[5];
  r.naval_attack = in[6];
  r.ground_defence = in[7];
  r.air_defence = in[8];
  r.close_defence = in[9];
  r.target_type = in[10];
  r.initiative = in[11];
  r.gun_range = in[12];
  r.spotting_range = in[13];
  r.ranged_def_mod = in[14];
  r.move_mode = in[15];
  r.movement_method = in[16];
  r.movement = in[17];
  r.fuel = in[18];
  r.ammo = in[19];
  r.unknown1 = in[20];
  r.prestige_cost = in[21];
  r.nn_prestige = int16At(in + 22);
  r.unknown2 = in[24];
  r.month_expired = in[25];
  r.month_avail = in[26];
  r.year_avail = in[27];
  r.year_expired = in[28];
  r.non_org_transp = in[29];
  r.country[0] = in[30];
  r.country[1] = in[31];
  r.country[2] = in[32];
  r.country[3] = in[33];
  r.unit_special[0] = in[34];
  r.unit_special[1] = in[35];
  r.unknown4 = in[36];
  r.unknown5 = in[37];
  r.bomb_size = in[38];
  r.attack_sound = int16At(in + 45);
  r.move_sound = int16At(in + 47);
  r.death_sound = int16At(in + 49);
  r.unknown6[0] = in[51];
  r.unknown6[1] = in[52];
  r.unknown6[2] = in[53];
  r.unknown6[3] = in[54];
  r.unknown6[4] = in[55];
  r.unknown6[5] = in[56];
  r.unknown6[6] = in[57];
  r.unknown6[7] = in[58];
  r.unknown6[8] = in[59];
  r.unknown6[9] = in[60];
  r.unknown6[10] = in[61];
  r.unknown6[11] = in[62];
  r.unknown6[12] = in[63];
  r.unknown6[13] = in[64];
  r.unknown6[14] = in[65];
  r.unknown6[15] = in[66];
  r.unknown6[16] = in[67];
  r.unknown6[17] = in[68];
  r.unknown6[18] = in[69];
  r.unknown6[19] = in[70];
  r.unknown6[20] = in[71];
  r.unknown6[21] = in[72];
  // Exactly six characters are taken, so NUL or blank padding survives a load-and-save unchanged.
  std::copy_n(reinterpret_cast<const char*>(in + 39), 6, r.icon_name.begin());
  return r;
}

}  // namespace zr4
