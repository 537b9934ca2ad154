#pragma once

#include <optional>
#include <string>

namespace zr4 {

// The main window's background, which also remembers the last compatibility status.
enum class StatusColour { Default, Orange, Pink, Red };

struct Rgb {
  int red;
  int green;
  int blue;
};
// The colour's RGB value; nothing for Default (the system's button-face colour).
std::optional<Rgb> statusRgb(StatusColour colour);

inline constexpr const char* kWindowCaption = "ZR4-Equipment editor";

// The status colour for n units and c distinct icons.
StatusColour statusColour(int unitCount, int iconCount);

// The title ending for n units, given the colour before the change; nothing when the title stays.
std::optional<std::string> titleEnding(int unitCount, StatusColour previous);
// "ZR4-Equipment editor - " + version text + ending.
std::string windowTitle(const std::string& versionText, const std::string& ending);

// The warning for c distinct icons given the colour before the change, or nothing. The colour test makes
// each warning appear once per crossing.
std::optional<std::string> iconCountWarning(int iconCount, StatusColour previous);

inline constexpr const char* kIconWarning400 =
    "The original TRN does not support more than 400 different Icons. You will have to use a userpatch to be "
    "able to play with this E-file";
inline constexpr const char* kIconWarning2000 =
    "The User_patch does not support more than 2000 different Icons. You will NOT be able to play with this "
    "E-file";

// The window's title and colour, updated on each change of the two counts.
struct WindowStatus {
  std::string title = kWindowCaption;
  StatusColour colour = StatusColour::Default;
};
// The unit count changed: the title (when a line applies), then the colour.
void unitCountChanged(WindowStatus& status, int unitCount, int iconCount, const std::string& versionText);
// The icon count changed: returns the warning to show, if any, then sets the colour.
std::optional<std::string> iconCountChanged(WindowStatus& status, int unitCount, int iconCount);

// What a freshly started main window shows after loading a file: the unit count arrives while the icon
// count still reads 0, then the icon count follows.
struct LoadedStatus {
  WindowStatus status;
  std::optional<std::string> ending;   // the title ending the unit count chose
  std::optional<std::string> warning;  // the icon warning the icon count gave
};
LoadedStatus statusAfterLoad(int unitCount, int iconCount, const std::string& versionText);

}  // namespace zr4
