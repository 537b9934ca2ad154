/*
 * Times the archive code alone against a maximum-size demo archive written once into a fixed
 * folder under the system temporary folder. The folder is neither cleaned first nor removed
 * afterwards. Each benchmark reads the member directory before its timed loop. The decode
 * benchmark opens one archive per iteration and decodes icons from it, while the show-icon
 * benchmark goes through showIcon, which is given only the folder. Item counts accumulate over all
 * iterations, so the library reports a rate per item.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "demo/demo_folder.h"
#include "graphics/archive_directory.h"
#include "graphics/archive_file.h"
#include "graphics/flags.h"
#include "graphics/shape.h"
#include "io/paths.h"

namespace {

// A demo archive of 10000 members (96 drawn icons, the oddities, flags1.shp and filler icons), made once.
const std::string& largeArchiveFolder() {
  // The first benchmark to call this pays for writing the archive, before its own timed loop
  // starts.
  static const std::string folder = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "zr4-graphics-bench").string();
    std::filesystem::create_directories(dir);
    zr4::demo::DemoOptions options;
    options.archiveMembers = zr4::kMaxArchiveMembers;
    if (!zr4::demo::writeDemoArchive(zr4::io::joinPath(dir, "bastion.dat"), options)) std::abort();
    return dir;
  }();
  return folder;
}

void BM_ReadArchiveDirectory(benchmark::State& state) {
  const std::string& folder = largeArchiveFolder();
  for (auto _ : state) {
    zr4::ArchiveReadResult read = zr4::readArchiveDirectory(folder, 0);
    benchmark::DoNotOptimize(read.directory.entries.data());
  }
  // A fixed figure, not the count just read.
  state.counters["members"] = 10000;
}
BENCHMARK(BM_ReadArchiveDirectory)->Unit(benchmark::kMillisecond);

// Decodes the fifth image of every member through one open archive.
void BM_DecodeEveryIcon(benchmark::State& state) {
  const std::string& folder = largeArchiveFolder();
  zr4::ArchiveDirectory dir = zr4::readArchiveDirectory(folder, 0).directory;
  int64_t decoded = 0;
  for (auto _ : state) {
    auto archive = zr4::ArchiveFile::open(zr4::archivePath(folder));
    // Members whose header is not in bounds are skipped and not counted, so decoded can stay below
    // the member count.
    for (const zr4::ArchiveEntry& entry : dir.entries) {
      zr4::ShapeImage shape = zr4::readShapeImage(*archive, entry.offset, zr4::kIconImageIndex);
      if (zr4::checkImageHeader(shape.header) != zr4::HeaderFit::InBounds) continue;
      zr4::RgbaImage image = zr4::decodeImage(shape.header, *archive, shape.streamOffset);
      benchmark::DoNotOptimize(image.pixels.data());
      ++decoded;
    }
  }
  // The total over every iteration, which the library divides by the elapsed time.
  state.SetItemsProcessed(decoded);
}
BENCHMARK(BM_DecodeEveryIcon)->Unit(benchmark::kMillisecond);

// The editor's path: the whole icon rule, which opens the archive for every icon shown.
void BM_ShowIconEveryMember(benchmark::State& state) {
  const std::string& folder = largeArchiveFolder();
  zr4::ArchiveDirectory dir = zr4::readArchiveDirectory(folder, 0).directory;
  int64_t shown = 0;
  for (auto _ : state) {
    for (int i = 0; i < static_cast<int>(dir.entries.size()); ++i) {
      zr4::IconView view = zr4::showIcon(folder, dir, i);
      benchmark::DoNotOptimize(view.image);
      ++shown;
    }
  }
  state.SetItemsProcessed(shown);
}
BENCHMARK(BM_ShowIconEveryMember)->Unit(benchmark::kMillisecond);

void BM_ReadCountryFlags(benchmark::State& state) {
  const std::string& folder = largeArchiveFolder();
  zr4::ArchiveDirectory dir = zr4::readArchiveDirectory(folder, 0).directory;
  for (auto _ : state) {
    // One flags read per iteration over the directory read before the loop.
    zr4::FlagsResult flags = zr4::readCountryFlags(folder, dir, 0);
    benchmark::DoNotOptimize(flags.flags.data());
  }
}
BENCHMARK(BM_ReadCountryFlags)->Unit(benchmark::kMicrosecond);

}  // namespace
