/*
 * Lists the members of the game archive in the directory given as the only argument: index,
 * trimmed name, image count and whether the member would serve as a unit icon. Read messages, a
 * missing archive or a cut-off listing each end the command with exit 1 before anything reaches
 * standard output.
 */
#include <cstdio>
#include <string>

#include "commands.h"
#include "graphics/archive_directory.h"
#include "graphics/shape.h"
#include "util/text.h"

namespace zr4::cli {

namespace {

// Gives "no" when the basic test fails; otherwise anything but exactly 9 images or an underscore
// in the name gives "with warning", e.g. "TANK_A" with 9 images.
const char* iconVerdict(const std::string& name, int32_t imageCount) {
  if (!passesIconBasicTest(name, imageCount)) return "no";
  if (imageCount != 9 || name.find('_') != std::string::npos) return "with warning";
  return "yes";
}

}  // namespace

int runArchive(const Args& args) {
  // Exactly one word that is neither empty nor starting with '-' is accepted; "-h" gets the usage
  // text and exit 2.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    std::fprintf(stderr, "usage: zr4-equip archive DIR\n");
    return 2;
  }
  ArchiveReadResult read = readArchiveDirectory(args[0], 0);
  const std::string path = archivePath(args[0]);
  for (const std::string& message : read.messages) std::fprintf(stderr, "zr4-equip archive: %s\n", message.c_str());
  // Any message fails the command, even when the archive was found.
  if (!read.messages.empty()) return 1;
  if (!read.archiveFound) {
    std::fprintf(stderr, "zr4-equip archive: %s is not found\n", path.c_str());
    return 1;
  }
  // A listing of zeros read past the end would pass a damaged archive off as a good one.
  if (auto cut = truncatedArchiveText(read, path)) {
    std::fprintf(stderr, "zr4-equip archive: %s\n", cut->c_str());
    return 1;
  }
  std::printf("%s: %zu members\n", path.c_str(), read.directory.entries.size());
  std::printf("%5s  %-13s  %7s  %s\n", "Index", "Name", "Images", "Unit icon");
  for (size_t i = 0; i < read.directory.entries.size(); ++i) {
    const ArchiveEntry& entry = read.directory.entries[i];
    // The verdict judges the trimmed name, so padding blanks in the stored name do not affect it.
    std::string name = trimBlanks(entry.name);
    std::printf("%5zu  %-13s  %7d  %s\n", i, name.c_str(), entry.imageCount, iconVerdict(name, entry.imageCount));
  }
  return 0;
}

}  // namespace zr4::cli
