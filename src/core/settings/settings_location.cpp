/*
 * Decides from facts the caller gathers whether a copy is portable, and where its settings,
 * documents and scratch files go. Folders are compared as text only: trailing separators are
 * dropped, and on Windows a backslash counts as a slash and ASCII letters match without regard to
 * case. inSystemPrefix matches the configured binary folder exactly and the prefixes by
 * containment through isWithin.
 */
#include "settings/settings_location.h"

#include "util/text.h"

namespace zr4 {

namespace {

bool isSeparator(char c, bool windows) { return c == '/' || (windows && c == '\\'); }

// At least one character is kept, so a bare root "/" stays "/" while "/usr//" becomes "/usr".
std::string_view withoutTrailingSeparators(std::string_view folder, bool windows) {
  while (folder.size() > 1 && isSeparator(folder.back(), windows)) folder.remove_suffix(1);
  return folder;
}

// Only ASCII A to Z are folded; every other byte, UTF-8 sequences included, must match exactly.
bool sameText(std::string_view a, std::string_view b, bool windows) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (windows) {
      if (x == '\\') x = '/';
      if (y == '\\') y = '/';
      if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    }
    if (x != y) return false;
  }
  return true;
}

// `folder` is `base` or lies inside it.
bool isWithin(std::string_view folder, std::string_view base, bool windows) {
  base = withoutTrailingSeparators(base, windows);
  folder = withoutTrailingSeparators(folder, windows);
  // An empty base would match every folder, so it matches none.
  if (base.empty() || folder.size() < base.size()) return false;
  if (!sameText(folder.substr(0, base.size()), base, windows)) return false;
  // The match must end at a folder boundary: base "/usr" accepts "/usr/lib" but not "/usrlocal".
  // The last test covers a root base such as "/", whose only separator was kept.
  return folder.size() == base.size() || isSeparator(folder[base.size()], windows) ||
         isSeparator(base.back(), windows);
}

}  // namespace

bool isPortableCopy(const ProgramFolderFacts& facts) {
  // A copy inside a system prefix is never portable, even when it holds the settings file or the
  // marker.
  return !facts.inSystemPrefix && facts.ownedByUser && (facts.holdsSettingsFile || facts.holdsPortableMarker);
}

bool inSystemPrefix(std::string_view folder, std::string_view configuredBinFolder,
                    const std::vector<std::string>& systemFolders, bool windows) {
  // The configured binary folder counts only as an exact match, not as a prefix of the folder.
  if (!configuredBinFolder.empty() &&
      sameText(withoutTrailingSeparators(folder, windows), withoutTrailingSeparators(configuredBinFolder, windows),
               windows)) {
    return true;
  }
  if (!windows) {
    // On POSIX systems these prefixes are checked in addition to systemFolders.
    for (std::string_view base : {"/usr", "/bin", "/sbin"}) {
      if (isWithin(folder, base, false)) return true;
    }
  }
  for (const std::string& base : systemFolders) {
    if (isWithin(folder, base, windows)) return true;
  }
  return false;
}

std::string settingsFolderFor(const std::string& programFolder, bool portable, const std::string& userFolder) {
  // An installed copy with no known user folder also falls back to the program folder.
  return portable || userFolder.empty() ? programFolder : userFolder;
}

std::string documentFolderFor(const OutputFolders& outputs, const std::string& specifiedPlace,
                              const std::string& workFolder, bool workFolderWritable) {
  if (!outputs.installed) return specifiedPlace;
  // A work folder made only of blanks counts as none.
  if (!trimBlanks(workFolder).empty() && workFolderWritable) return workFolder;
  return outputs.documents.empty() ? specifiedPlace : outputs.documents;
}

std::string scratchFolderFor(const OutputFolders& outputs, const std::string& specifiedPlace) {
  return outputs.installed && !outputs.scratch.empty() ? outputs.scratch : specifiedPlace;
}

}  // namespace zr4
