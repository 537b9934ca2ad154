// The three sound name lists mel10xx/20xx/30xx_names.ini, as three parts of one input.
#include <cstdint>

#include "fuzz_support.h"
#include "settings/sound_name_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zr4;
  // Always three pieces, with empty ones where the input has fewer separators.
  std::vector<std::string> parts = fuzz::splitInput(data, size, 3);
  fuzz::emptyScratch();
  fuzz::writeScratch(kMoveSoundListFile, parts[0]);
  fuzz::writeScratch("MEL20XX_NAMES.INI", parts[1]);
  fuzz::writeScratch(kDeathSoundListFile, parts[2]);
  SoundNameLists lists = readSoundNameLists(fuzz::scratchFolder(), builtInSoundNameLists());
  // Every item of all three lists is a single line without tabs and has no blank at either end.
  for (const auto* list : {&lists.move, &lists.attack, &lists.death}) {
    for (const std::string& item : *list) {
      ZR4_FUZZ_CHECK(item.find_first_of("\r\n\t") == std::string::npos);
      ZR4_FUZZ_CHECK(item.empty() || (item.front() != ' ' && item.back() != ' '));
    }
  }
  // Reading the move list file must give the same list as parsing its text directly.
  ZR4_FUZZ_CHECK(lists.move == parseSoundNameList(parts[0]));
  return 0;
}
