// zr4_equipment.ini in the program folder.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "settings/settings_file.h"

// Any bytes at all in the settings file must give a Read outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  fuzz::emptyScratch();
  fuzz::writeScratch(kSettingsFileName, std::string_view(reinterpret_cast<const char*>(data), size));
  Settings before;
  before.soundFolder = "kept";
  SettingsReadResult read = readSettingsFile(fuzz::scratchFolder(), before);
  ZR4_FUZZ_CHECK(read.outcome == SettingsReadResult::Outcome::Read);
  // Where the sound key text never appears, the sound folder passed in must come through
  // untouched.
  if (std::string_view(reinterpret_cast<const char*>(data), size).find(kSoundKey) == std::string_view::npos) {
    ZR4_FUZZ_CHECK(read.settings.soundFolder == "kept");
  }

  // Whatever was read survives a write and a second read.
  fuzz::emptyScratch();
  fuzz::writeScratch(kSettingsFileName, settingsFileText(read.settings));
  // Reading into default Settings rather than `before` checks that the written text alone carries
  // every field.
  SettingsReadResult again = readSettingsFile(fuzz::scratchFolder(), Settings{});
  ZR4_FUZZ_CHECK(again.settings == read.settings);
  return 0;
}
