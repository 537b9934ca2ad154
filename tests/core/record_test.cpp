/*
 * Checks that the unit record's field table and its member-by-member packing describe one
 * kRecordSize-byte layout: the fields tile the record, decoding then encoding returns any bytes,
 * each Number field and the icon name read the bytes the table gives, two-byte values are
 * little-endian, and country bits run from the high bit down.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "model/record_fields.h"
#include "model/unit_record.h"

namespace zr4 {
namespace {

TEST(RecordLayout, EveryByteBelongsToExactlyOneField) {
  std::set<int> seen;
  for (const FieldInfo& f : recordFields()) {
    // insert gives false for a byte that another field already claimed, and the streamed name is
    // the field that overlaps.
    for (int b = 0; b < f.width; ++b) EXPECT_TRUE(seen.insert(f.offset + b).second) << f.name;
  }
  // N distinct offsets whose highest is N-1 can only be 0 to N-1 when none is negative, so no byte
  // of the record is left out.
  EXPECT_EQ(seen.size(), static_cast<size_t>(kRecordSize));
  EXPECT_EQ(*seen.rbegin(), kRecordSize - 1);
}

TEST(RecordLayout, DecodeEncodeRoundTripsEveryByte) {
  std::array<uint8_t, kRecordSize> in{};
  for (int i = 0; i < kRecordSize; ++i) in[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 37 + 11);
  UnitRecord r = decodeRecord(in.data());
  std::array<uint8_t, kRecordSize> out{};
  encodeRecord(r, out.data());
  EXPECT_EQ(in, out);
}

// The packing code is written out member by member; the field table is what the export, the grid and the
// readers go by. Each field decoded must be the value the table says its bytes hold.
TEST(RecordLayout, PackingAgreesWithTheFieldTable) {
  std::array<uint8_t, kRecordSize> in{};
  for (int i = 0; i < kRecordSize; ++i) in[static_cast<size_t>(i)] = static_cast<uint8_t>(200 - i * 3);
  UnitRecord r = decodeRecord(in.data());
  for (const FieldInfo& f : recordFields()) {
    if (f.kind == FieldKind::Number) {
      int expected = in[static_cast<size_t>(f.offset)];
      // Two-byte fields are signed little-endian: Index's bytes 200 and 197 make 0xC5C8, which
      // reads as -14904.
      if (f.width == 2) expected = static_cast<int16_t>(expected | in[static_cast<size_t>(f.offset) + 1] << 8);
      EXPECT_EQ(f.get(r), expected) << f.name;
      UnitRecord one;
      f.set(one, expected);
      std::array<uint8_t, kRecordSize> out{};
      encodeRecord(one, out.data());
      EXPECT_EQ(out[static_cast<size_t>(f.offset)], in[static_cast<size_t>(f.offset)]) << f.name;
    } else if (f.kind == FieldKind::IconName) {
      EXPECT_EQ(r.iconNameRaw(), std::string(reinterpret_cast<const char*>(in.data()) + f.offset, 6));
    }
  }
}

TEST(RecordLayout, FieldsLandAtTheirOffsetsLittleEndian) {
  UnitRecord r;
  // -2 must come out as 0xFE 0xFF and 300 as 0x2C then 0x01, and the two-letter icon name is
  // padded with a zero at 41.
  r.Index = -2;
  r.nn_prestige = 0x1234;
  r.class_ = 9;
  r.bomb_size = 200;
  r.death_sound = 300;
  r.unknown6[21] = 7;
  r.setIconName("ab");
  std::array<uint8_t, kRecordSize> out{};
  encodeRecord(r, out.data());
  EXPECT_EQ(out[0], 0xFE);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_EQ(out[2], 9);
  EXPECT_EQ(out[22], 0x34);
  EXPECT_EQ(out[23], 0x12);
  EXPECT_EQ(out[38], 200);
  EXPECT_EQ(out[39], 'a');
  EXPECT_EQ(out[41], 0);
  EXPECT_EQ(out[49], 300 & 0xFF);
  EXPECT_EQ(out[50], 300 >> 8);
  EXPECT_EQ(out[72], 7);
}

TEST(RecordLayout, CountryBitsMostSignificantFirst) {
  UnitRecord r;
  r.country[0] = 0x80;
  r.country[3] = 0x01;
  EXPECT_TRUE(r.hasCountry(0));
  EXPECT_TRUE(r.hasCountry(31));
  EXPECT_FALSE(r.hasCountry(7));
  r.setCountry(8, true);
  EXPECT_EQ(r.country[1], 0x80);
}

}  // namespace
}  // namespace zr4
