/*
 * Works out the main window's status from the unit count and the distinct icon count: a background
 * colour, a title ending that names the userpatch the file needs, and an icon warning. The stored
 * colour also remembers the last status. unitCountChanged and iconCountChanged each read the
 * previous colour before they overwrite it, so a title change or a warning appears only when a
 * threshold is crossed. statusAfterLoad replays what a fresh window sees: the units arrive first,
 * with the icon count still 0, and then the icons.
 */
#include "model/window_status.h"

namespace zr4 {

std::optional<Rgb> statusRgb(StatusColour colour) {
  switch (colour) {
    case StatusColour::Orange:
      return Rgb{255, 128, 0};
    case StatusColour::Pink:
      return Rgb{255, 128, 255};
    case StatusColour::Red:
      return Rgb{255, 0, 0};
    case StatusColour::Default:
      break;
  }
  return std::nullopt;
}

// For n=1500, c=100 only the first rule holds, giving Orange. For n=2500, c=500 the second rule
// overrides it, giving Pink. For n=2500, c=2100 the third rule wins, giving Red. The icon count
// alone never gives Pink.
StatusColour statusColour(int n, int c) {
  // Each later rule overrides the earlier ones.
  StatusColour colour = StatusColour::Default;
  if ((n > 1000 && n <= 2000) || (c > 400 && c <= 2000)) colour = StatusColour::Orange;
  if (n > 2000 && n <= 2700) colour = StatusColour::Pink;
  if (c > 2000 || n > 2700) colour = StatusColour::Red;
  return colour;
}

// Returns nothing when the previous colour already shows this band, so the title is kept. The
// previous colour may have been set by the icon count: n=1500 after c=500 made it Orange keeps the
// old title. Up to 1000 units it always returns the compatible ending.
std::optional<std::string> titleEnding(int n, StatusColour previous) {
  if (n <= 1000) return std::string(" - TRN compatible E-file,");
  if (n <= 2000) {
    if (previous == StatusColour::Orange) return std::nullopt;
    return std::string(" - more than 1000 units. Userpatch 'ZR4UK102C' or later required for this E-file.");
  }
  if (n <= 2700) {
    if (previous == StatusColour::Pink) return std::nullopt;
    return std::string(" - more than 2000 units. Userpatch 'ZR4UK102I' or later required for this E-file.");
  }
  if (previous == StatusColour::Red) return std::nullopt;
  return std::string(" - more than 2000 units. Currently no Userpatch support this E-file.");
}

std::string windowTitle(const std::string& versionText, const std::string& ending) {
  return std::string(kWindowCaption) + " - " + versionText + ending;
}

// The 400 warning needs a Default previous colour. The 2000 warning also comes after Orange. A
// Pink or Red previous colour suppresses both.
std::optional<std::string> iconCountWarning(int c, StatusColour previous) {
  if (c > 400 && c <= 2000 && previous == StatusColour::Default) return std::string(kIconWarning400);
  if (c > 2000 && (previous == StatusColour::Orange || previous == StatusColour::Default)) {
    return std::string(kIconWarning2000);
  }
  return std::nullopt;
}

// The title is decided against the colour from before this change, so the colour may only be
// replaced after it.
void unitCountChanged(WindowStatus& status, int n, int c, const std::string& versionText) {
  if (std::optional<std::string> ending = titleEnding(n, status.colour))
    status.title = windowTitle(versionText, *ending);
  status.colour = statusColour(n, c);
}

std::optional<std::string> iconCountChanged(WindowStatus& status, int n, int c) {
  // The warning is taken before the colour is replaced, for the same reason.
  std::optional<std::string> warning = iconCountWarning(c, status.colour);
  status.colour = statusColour(n, c);
  return warning;
}

LoadedStatus statusAfterLoad(int n, int c, const std::string& versionText) {
  LoadedStatus loaded;
  // loaded.status still starts as Default here, so this records the ending the unit count chooses,
  // the same one unitCountChanged then applies.
  loaded.ending = titleEnding(n, loaded.status.colour);
  // The icon count is passed as 0, as a fresh window still shows it, so after this call the colour
  // reflects the units alone.
  unitCountChanged(loaded.status, n, 0, versionText);
  loaded.warning = iconCountChanged(loaded.status, n, c);
  return loaded;
}

}  // namespace zr4
