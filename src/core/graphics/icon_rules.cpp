/*
 * Decides whether an archive member can serve as a unit icon and draws it when it can. showIcon
 * applies the basic test on name and image count first, refusing or reporting an empty name. It
 * then warns about underscores or image counts other than 9, opens the archive, reads the icon
 * image, and turns the header check into a picture, an error message or a note.
 */
#include <algorithm>

#include "graphics/archive_directory.h"
#include "graphics/archive_file.h"
#include "graphics/shape.h"
#include "io/paths.h"
#include "util/text.h"

namespace zr4 {

namespace {

constexpr const char* kCrLf = "\r\n";

// Names of four characters or fewer come back whole, so the refusal text shows the whole name as
// the extension.
std::string lastFour(const std::string& name) { return name.size() <= 4 ? name : name.substr(name.size() - 4); }

long long underscorePosition(const std::string& name) {
  size_t at = name.find('_');
  // One-based position of the first underscore, 0 when there is none: "ger_1.shp" gives 4.
  return at == std::string::npos ? 0 : static_cast<long long>(at) + 1;
}

}  // namespace

bool passesIconBasicTest(const std::string& iconName, int32_t imageCount) {
  // The length includes ".shp", so 10 allows six characters before it: "abcdef.shp" passes and
  // "abcdefg.shp" does not; at least 5 images are also needed.
  return toLowerAscii(lastFour(iconName)) == ".shp" && imageCount >= 5 && iconName.size() <= 10;
}

std::string iconWarningText(const std::string& iconName, int32_t imageCount) {
  return "The icon >" + iconName + "< might not bee usable as Unit-Icon in an equipment file." + kCrLf +
         "There should be 9 icons in the shp and there should be no '_' in the name." + kCrLf + kCrLf + kCrLf +
         "Number of icons in file = " + numberText(imageCount) + "         (should be 9)" + kCrLf +
         "Position of underscore in filename = " + numberText(underscorePosition(iconName)) + "     (MUST be 0)" +
         kCrLf + "You can try if the icon works, or try with another icon that fits the description above.";
}

std::string iconRefusalText(const std::string& iconName, int32_t imageCount) {
  return "The icon >" + iconName + "< is not usable as Unit-Icon in an equipment file." + kCrLf +
         "It must be a SHP-file, the name must bee no longer than 6 bytes exclusive the extension, there should be "
         "9 icons in the shp." +
         kCrLf + "File-extension = " + lastFour(iconName) + "         (MUST be '.SHP')" + kCrLf +
         "Length of filename without extension = " + numberText(static_cast<long long>(iconName.size()) - 4) +
         "     (MUST be < 7)" + kCrLf + "Number of icons in file = " + numberText(imageCount) +
         "         (should be 9, this program needs at least 5 Icons to work)" + kCrLf +
         "Try with another icon that fits the description above.";
}

std::string iconFormatErrorText(const ImageHeader& h) {
  return std::string("Something is rotten in the state of Denmark - fileformat has errors, icon is not displayed. ") +
         "\nNo-of-rows = " + numberText(h.rows) + "\nRow-start = " + numberText(h.rowStart) +
         "\nRow-end = " + numberText(h.rowEnd) + "\nNo-of-cols = " + numberText(h.columns) +
         "\nCol-start = " + numberText(h.columnStart) + "\nCol-end = " + numberText(h.columnEnd);
}

std::string archiveNotFoundText(const std::string& archivePath) {
  return archivePath +
         " is not found. Select the Folder where you keep the bastion.dat file your are using for this equipment "
         "file.";
}

IconView showIcon(const std::string& archiveFolder, const ArchiveDirectory& directory, int directoryIndex) {
  // An index outside the directory is shown as an entry with no name and no images, which ends in
  // the empty-name message.
  if (directoryIndex < 0 || static_cast<size_t>(directoryIndex) >= directory.entries.size()) {
    return showIcon(archiveFolder, std::string(), ArchiveEntry{});
  }
  const ArchiveEntry& entry = directory.entries[static_cast<size_t>(directoryIndex)];
  return showIcon(archiveFolder, trimBlanks(entry.name), entry);
}

IconView showIcon(const std::string& archiveFolder, const std::string& iconName, const ArchiveEntry& entry) {
  IconView view;
  if (!passesIconBasicTest(iconName, entry.imageCount)) {
    // A name of only NULs or blanks counts as empty and gets the message in place of a refusal
    // note.
    if (trimBlanks(nulsToBlanks(iconName)).empty()) {
      view.message = kEmptyIconNameText;
      view.emptyName = true;
    } else {
      view.noteText = iconRefusalText(iconName, entry.imageCount);
    }
    return view;
  }
  // An icon that passes but looks unusual gets a note and is still drawn.
  if (entry.imageCount != 9 || underscorePosition(iconName) != 0) {
    view.noteText = iconWarningText(iconName, entry.imageCount);
  }
  std::string path = archivePath(archiveFolder);
  std::string error;
  std::unique_ptr<ArchiveFile> archive = ArchiveFile::open(path, &error);
  if (!archive) {
    // An archive that is there but cannot be opened reports the open error; a missing one gets the
    // prompt to pick the folder.
    view.message = io::findEntryNoCase(archiveFolder, kArchiveFileName) ? error : archiveNotFoundText(path);
    return view;
  }
  // Reads image kIconImageIndex of the member at entry.offset.
  ShapeImage shape = readShapeImage(*archive, entry.offset, kIconImageIndex);
  switch (checkImageHeader(shape.header)) {
    case HeaderFit::InBounds:
      view.image = decodeImage(shape.header, *archive, shape.streamOffset);
      break;
    // An end out of bounds is reported as a format error with the header values, while a start out
    // of bounds only adds a note; in both cases no picture is set.
    case HeaderFit::EndOutOfBounds:
      view.message = iconFormatErrorText(shape.header);
      break;
    case HeaderFit::StartOutOfBounds:
      view.noteText = kTransparentPictureText;
      break;
  }
  return view;
}

}  // namespace zr4
