#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.h"
#include "graphics/archive_directory.h"
#include "graphics/archive_file.h"
#include "graphics/shape.h"
#include "util/text.h"

namespace zr4::cli {

namespace {

constexpr const char* kUsage =
    "usage: zr4-equip render-icon DIR NAME [-o FILE.png] [--image K] [--scale 1..32] [--size 8..1024]\n";

bool parseNumber(const std::string& text, int low, int high, int& out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

std::string withoutShp(const std::string& name) {
  std::string lower = toLowerAscii(name);
  return lower.size() > 4 && lower.ends_with(".shp") ? name.substr(0, name.size() - 4) : name;
}

// The picture without its transparent border, centred in a transparent square of the given size: pixels
// grow by whole numbers while they fit, so the pixel art stays sharp, and only a larger picture is smoothed.
QImage squareIcon(const QImage& picture, int size) {
  QRect used;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (qAlpha(picture.pixel(x, y)) != 0) used |= QRect(x, y, 1, 1);
    }
  }
  const QImage cropped = used.isEmpty() ? picture : picture.copy(used);
  const int longest = std::max(cropped.width(), cropped.height());
  const QImage fitted =
      longest <= size ? cropped.scaled(cropped.size() * (size / longest), Qt::KeepAspectRatio, Qt::FastTransformation)
                      : cropped.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage square(size, size, QImage::Format_ARGB32);
  square.fill(Qt::transparent);
  for (int y = 0; y < fitted.height(); ++y) {
    for (int x = 0; x < fitted.width(); ++x) {
      square.setPixel((size - fitted.width()) / 2 + x, (size - fitted.height()) / 2 + y, fitted.pixel(x, y));
    }
  }
  return square;
}

}  // namespace

int runRenderIcon(const Args& args) {
  std::string dir;
  std::string name;
  std::string output;
  int image = kIconImageIndex;
  int scale = 1;
  int size = 0;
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
  if (!read.archiveFound) {
    std::fprintf(stderr, "zr4-equip render-icon: %s is not found\n", archivePath(dir).c_str());
    return 1;
  }
  std::optional<int> index = findArchiveEntry(read.directory, name);
  if (!index) index = findArchiveEntry(read.directory, name + ".shp");
  if (!index) {
    std::fprintf(stderr, "zr4-equip render-icon: no member named %s in %s\n", name.c_str(), archivePath(dir).c_str());
    return 1;
  }
  const ArchiveEntry& entry = read.directory.entries[static_cast<size_t>(*index)];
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

  QImage qimage(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(qimage.scanLine(y));
    for (int x = 0; x < picture.width; ++x) line[x] = picture.at(x, y);
  }
  if (size > 0) {
    qimage = squareIcon(qimage, size);
  } else if (scale > 1) {
    qimage =
        qimage.scaled(picture.width * scale, picture.height * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  if (output.empty()) output = withoutShp(trimBlanks(entry.name)) + ".png";
  if (!qimage.save(QString::fromLocal8Bit(output.c_str()), "PNG")) {
    std::fprintf(stderr, "zr4-equip render-icon: cannot write %s\n", output.c_str());
    return 1;
  }
  std::printf("%s\n", output.c_str());
  return 0;
}

}  // namespace zr4::cli
