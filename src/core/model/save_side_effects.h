#pragma once

#include <string>

#include "model/change_set.h"
#include "model/document.h"

namespace zr4 {

// What saving a pair changes beyond the fields a batch command lists: the save writes every unit's number as
// its Index and the names without the blanks around them that the names file may hold.
struct SaveSideEffects {
  int indexesRenumbered = 0;  // units whose record holds another Index than their number
  int namesTrimmed = 0;       // units the change leaves alone whose line in the names file has blanks around it
  bool operator==(const SaveSideEffects&) const = default;
};

// The side effects of saving `document` with `changes` applied over the pair it was loaded from (the names
// file in `namesFolder`, found without regard to letter case; an unreadable one counts no trimmed names).
SaveSideEffects saveSideEffects(const Document& document, const ChangeSet& changes, const std::string& namesFolder,
                                const std::string& textExtension);

// "also: 2 Index values renumbered to their unit numbers; 1 name trimmed", or empty when there is nothing.
std::string saveSideEffectsLine(const SaveSideEffects& effects);

}  // namespace zr4
