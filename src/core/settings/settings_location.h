#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zr4 {

// A file that marks the folder it lies in as a portable copy of the program, unpacked by its user: the
// settings and the program's outputs stay beside the program even before a settings file exists there.
inline constexpr const char* kPortableMarkerFileName = "zr4_portable.txt";

// This program's name for its folders in the user's configuration, cache and documents areas.
inline constexpr const char* kUserFolderName = "zr4-equipment-editor";

// What the file system says about the program folder; the windows and zr4-equip find these out
// (programFolderFacts), the rules below decide.
struct ProgramFolderFacts {
  bool inSystemPrefix = false;  // the configured install folder, /usr, or Program Files
  bool ownedByUser = false;     // owned by the user who runs it (Windows: the user may write it)
  bool holdsSettingsFile = false;
  bool holdsPortableMarker = false;
};

// A portable copy lives in a folder its user owns outside the system prefixes, and holds the settings
// file or the portable marker. Anything else is an installed copy, which keeps everything per user, so
// that one run as root or as an administrator never leaves files that every other user then gets.
bool isPortableCopy(const ProgramFolderFacts& facts);

// Whether a folder is the configured binary folder, or lies in a system prefix: on POSIX systems /usr, /bin
// and /sbin, on Windows one of `systemFolders` (the Program Files folders). Letter case is ignored on
// Windows. Both folders are taken as given; the caller resolves links.
bool inSystemPrefix(std::string_view folder, std::string_view configuredBinFolder,
                    const std::vector<std::string>& systemFolders, bool windows);

// The folder for the settings file, the sound name lists and the recent folders: the program folder of a
// portable copy, else the user's folder (the program folder when no user folder is known).
std::string settingsFolderFor(const std::string& programFolder, bool portable, const std::string& userFolder);

// Where the program writes the files it makes. A portable copy keeps the places the program always had
// (`specifiedPlace`). An installed copy writes documents (the CSV export, the icon report) into the work
// folder of the open file when it may, else into the user's documents folder, and scratch files
// (test.wav) into the user's cache folder.
struct OutputFolders {
  bool installed = false;
  std::string documents;  // the user's documents folder
  std::string scratch;    // this program's folder in the user's cache or runtime area
};
std::string documentFolderFor(const OutputFolders& outputs, const std::string& specifiedPlace,
                              const std::string& workFolder, bool workFolderWritable);
std::string scratchFolderFor(const OutputFolders& outputs, const std::string& specifiedPlace);

}  // namespace zr4
