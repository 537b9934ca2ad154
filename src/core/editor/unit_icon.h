#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/archive_directory.h"
#include "model/document.h"
#include "model/unit_record.h"
#include "util/result.h"

namespace zr4 {

// Where the editor shows a unit's icon from: opening the unit, or copying a model unit into the form.
enum class IconContext { OpenUnit, ModelCopy };

// A unit's icon name as looked up: NULs removed, blanks trimmed, lower case, without ".shp".
std::string unitIconName(const UnitRecord& record);

struct UnitIconLookup {
  std::string name;          // unitIconName()
  std::optional<int> index;  // the first icon list entry (directory index) that matches name + ".shp"
};
UnitIconLookup findUnitIcon(const ArchiveDirectory& directory, const UnitRecord& record);

// The text over the picture when a unit's non-empty icon name is not in the archive.
std::string missingIconText(const std::string& iconName, IconContext context);

// The text over the picture when an opened unit has no icon name (a model copy says kEmptyIconNameText
// of shape.h in a message box instead).
inline constexpr const char* kNoIconText =
    "The Unit does not have an icon. Select an Icon from the list below, and Click 'Use Unitdata' ";

// The six icon_name characters for an icon list entry: the entry in lower case up to ".shp" (the whole
// trimmed entry when it has none), cut to six characters, padded and with blanks as NUL characters.
std::array<char, 6> iconNameFromEntry(std::string_view entry);

// The undo step of the icon name a model copy stores at once.
inline constexpr const char* kModelCopyCommand = "Copy Unitdata From...";
// Sets a unit's icon_name from an icon list entry, as the model copy does at once: one step when the name
// differs from the stored one (so that the change cannot be lost unsaved), nothing otherwise.
Status storeUnitIconName(Document& document, int unit, std::string_view entry);

}  // namespace zr4
