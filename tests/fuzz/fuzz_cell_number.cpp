// Spreadsheet cell texts read as numbers, icon names, unit names and the unit count entry.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "sheet/cell_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  std::string_view text(reinterpret_cast<const char*>(data), size);

  double number = cellNumber(text);
  // The number is never NaN: it is either infinite or already whole.
  ZR4_FUZZ_CHECK(!std::isnan(number));
  ZR4_FUZZ_CHECK(std::isinf(number) || std::nearbyint(number) == number);

  std::array<char, 6> icon = cellIconName(text);
  // Blanks appear only as padding, so input of six or more bytes leaves none.
  for (char c : icon) ZR4_FUZZ_CHECK(c != ' ' || text.size() < 6);

  std::string name = cellUnitName(text);
  ZR4_FUZZ_CHECK(name.find_first_of("\r\n") == std::string::npos);
  ZR4_FUZZ_CHECK(name.empty() || (name.front() != ' ' && name.back() != ' '));

  UnitCountEntry entry = readUnitCountEntry(text);
  if (entry.kind == UnitCountEntry::Kind::Accepted) {
    // An accepted count lies in 0..kMaxSettableUnits.
    ZR4_FUZZ_CHECK(entry.count >= 0 && entry.count <= kMaxSettableUnits);
  }
  return 0;
}
