/*
 * Implements render-icon, which finds a shape member by name in the archive of a folder, decodes
 * one of its images and writes it as a PNG or SVG file. Each stage — reading the archive
 * directory, finding the member, checking it is a shape with that image, checking the image
 * header, decoding, encoding and writing — returns 1 with a message on failure. A bad command line
 * prints the usage and returns 2.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.h"
#include "graphics/archive_directory.h"
#include "graphics/archive_file.h"
#include "graphics/png_image.h"
#include "graphics/shape.h"
#include "graphics/square_icon.h"
#include "io/file_io.h"
#include "output_check.h"
#include "util/text.h"

namespace zr4::cli {

namespace {

constexpr const char* kUsage =
    "usage: zr4-equip render-icon DIR NAME [-o FILE.png] [--image K] [--scale 1..32] [--size 8..1024]\n";

// Accepts only a whole decimal number within [low, high]. For example, "12x", "" and "40" for
// --scale (1..32) are rejected, and out is left unchanged on a rejection.
bool parseNumber(const std::string& text, int low, int high, int& out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// Strips a ".shp" ending in any case: "TANK.SHP" becomes "TANK". The size test keeps a name that
// is only ".shp" as it is, so it never becomes empty.
std::string withoutShp(const std::string& name) {
  std::string lower = toLowerAscii(name);
  return lower.size() > 4 && lower.ends_with(".shp") ? name.substr(0, name.size() - 4) : name;
}

}  // namespace

int runRenderIcon(const Args& args) {
  std::string dir;
  std::string name;
  std::string output;
  int image = kIconImageIndex;
  int scale = 1;
  // With size 0, the scale is used instead. A --size of 8 or more puts the picture in a square of
  // that size.
  int size = 0;  // 0: no square, the picture as drawn (scaled)
  // The first bare argument is the folder, and the second is the member name. A third bare
  // argument, an unknown option, or an option given last without its value all fall to the final
  // else and end the command with the usage and 2.
  for (size_t i = 0; i < args.size(); ++i) {
    bool hasValue = i + 1 < args.size();
    bool ok = true;
    if (args[i] == "-o" && hasValue) {
      output = args[++i];
    } else if (args[i] == "--image" && hasValue) {
      ok = parseNumber(args[++i], 0, 1 << 30, image);
    } else if (args[i] == "--scale" && hasValue) {
      ok = parseNumber(args[++i], 1, 32, scale);
    } else if (args[i] == "--size" && hasValue) {
      ok = parseNumber(args[++i], 8, 1024, size);
    } else if (!args[i].empty() && args[i][0] != '-' && dir.empty()) {
      dir = args[i];
    } else if (!args[i].empty() && args[i][0] != '-' && name.empty()) {
      name = args[i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (dir.empty() || name.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  ArchiveReadResult read = readArchiveDirectory(dir, 0);
  for (const std::string& message : read.messages) std::fprintf(stderr, "zr4-equip render-icon: %s\n", message.c_str());
  // Any message from reading the archive stops the command, even when the archive was found.
  if (!read.messages.empty()) return 1;
  if (!read.archiveFound) {
    std::fprintf(stderr, "zr4-equip render-icon: %s is not found\n", archivePath(dir).c_str());
    return 1;
  }
  std::optional<int> index = findArchiveEntry(read.directory, name);
  // The name is tried as given, then with ".shp" added, so "TANK" finds "TANK.shp".
  if (!index) index = findArchiveEntry(read.directory, name + ".shp");
  if (!index) {
    std::fprintf(stderr, "zr4-equip render-icon: no member named %s in %s\n", name.c_str(), archivePath(dir).c_str());
    return 1;
  }
  const ArchiveEntry& entry = read.directory.entries[static_cast<size_t>(*index)];
  if (!isShapeMember(entry)) {
    std::fprintf(stderr, "zr4-equip render-icon: %s is not a shape file (*.shp with images); nothing was drawn\n",
                 trimBlanks(entry.name).c_str());
    return 1;
  }
  // Image indices start at 0, so a member holding 3 images accepts 0 to 2.
  if (image >= entry.imageCount) {
    std::fprintf(stderr, "zr4-equip render-icon: %s holds %d images; there is no image %d\n",
                 trimBlanks(entry.name).c_str(), entry.imageCount, image);
    return 1;
  }
  std::unique_ptr<ArchiveFile> archive = ArchiveFile::open(archivePath(dir));
  if (!archive) {
    std::fprintf(stderr, "zr4-equip render-icon: cannot open %s\n", archivePath(dir).c_str());
    return 1;
  }
  ShapeImage shape = readShapeImage(*archive, entry.offset, image);
  // Both out-of-bounds cases stop before decoding. A start out of bounds has its own fixed
  // message, and an end out of bounds describes the header.
  switch (checkImageHeader(shape.header)) {
    case HeaderFit::InBounds:
      break;
    case HeaderFit::EndOutOfBounds:
      std::fprintf(stderr, "zr4-equip render-icon: %s\n", iconFormatErrorText(shape.header).c_str());
      return 1;
    case HeaderFit::StartOutOfBounds:
      std::fprintf(stderr, "zr4-equip render-icon: %s\n", kTransparentPictureText);
      return 1;
  }
  RgbaImage picture = decodeImage(shape.header, *archive, shape.streamOffset);
  if (picture.empty()) {
    std::fprintf(stderr, "zr4-equip render-icon: the image has no size\n");
    return 1;
  }

  // FILE.svg: the scalable drawing of the picture, which needs no size.
  const bool svg = toLowerAscii(output).ends_with(".svg");
  // An SVG ignores --size and --scale. The variable png then holds the SVG text, which is written
  // the same way.
  Result<std::string> png = svg ? Result<std::string>(svgIcon(picture))
                                : encodePng(size > 0 ? squareIcon(picture, size) : scaledNearest(picture, scale));
  if (!png) {
    std::fprintf(stderr, "zr4-equip render-icon: %s\n", png.error().c_str());
    return 1;
  }
  // The default name always ends in .png, so an SVG is produced only when -o ends in ".svg". For
  // example, entry "TANK.SHP" gives "TANK.png".
  if (output.empty()) output = withoutShp(trimBlanks(entry.name)) + ".png";
  // The only input protected here is the archive file itself.
  if (int code = refuseOutputOverInput("render-icon", output, {archivePath(dir)})) return code;
  if (Status written = io::writeFileSafely(output, *png); !written) {
    std::fprintf(stderr, "zr4-equip render-icon: %s\n", written.error().c_str());
    return 1;
  }
  std::printf("%s\n", output.c_str());
  return 0;
}

}  // namespace zr4::cli
