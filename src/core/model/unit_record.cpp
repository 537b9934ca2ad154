#include "model/unit_record.h"

#include <algorithm>

#include "model/record_fields.h"

namespace zr4 {

void UnitRecord::setIconName(const std::string& name, char pad) {
  icon_name.fill(pad);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), icon_name.size()), icon_name.begin());
}

void UnitRecord::setCountry(int c, bool on) {
  auto bit = static_cast<uint8_t>(1u << (7 - c % 8));
  if (on) {
    country[c / 8] = static_cast<uint8_t>(country[c / 8] | bit);
  } else {
    country[c / 8] = static_cast<uint8_t>(country[c / 8] & ~bit);
  }
}

void encodeRecord(const UnitRecord& record, uint8_t* out) {
  for (const FieldInfo& f : recordFields()) {
    if (f.kind == FieldKind::Number) {
      auto v = static_cast<uint16_t>(f.get(record));
      out[f.offset] = static_cast<uint8_t>(v & 0xFF);
      if (f.width == 2) out[f.offset + 1] = static_cast<uint8_t>(v >> 8);
    } else if (f.kind == FieldKind::IconName) {
      std::copy(record.icon_name.begin(), record.icon_name.end(), reinterpret_cast<char*>(out + f.offset));
    }
  }
}

UnitRecord decodeRecord(const uint8_t* in) {
  UnitRecord record;
  for (const FieldInfo& f : recordFields()) {
    if (f.kind == FieldKind::Number) {
      int v = in[f.offset];
      if (f.width == 2) v = static_cast<int16_t>(static_cast<uint16_t>(in[f.offset] | (in[f.offset + 1] << 8)));
      f.set(record, v);
    } else if (f.kind == FieldKind::IconName) {
      std::copy_n(reinterpret_cast<const char*>(in + f.offset), 6, record.icon_name.begin());
    }
  }
  return record;
}

}  // namespace zr4
