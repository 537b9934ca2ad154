/*
 * Helpers shared by the fuzz targets: one input is split into several file bodies (and joined back
 * for seeds), a one-member archive is built in memory, and each process gets a scratch folder. The
 * folder is made on the first call to scratchFolder(), emptyScratch() or writeScratch(), and
 * removed when its static object is destroyed at exit. Targets call emptyScratch() before writing
 * each input's files, so files from the previous input never remain.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace zr4::fuzz {

// Splitting stops once parts-1 pieces are taken, so later separators stay in the last piece; with
// parts = 3 and input "a<sep>b" the result is {"a", "b", ""}, padded by the resize.
std::vector<std::string> splitInput(const uint8_t* data, size_t size, size_t parts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> out;
  while (out.size() + 1 < parts) {
    size_t at = rest.find(kFileSeparator);
    if (at == std::string_view::npos) break;
    out.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + kFileSeparator.size());
  }
  out.emplace_back(rest);
  out.resize(parts);
  return out;
}

std::string joinParts(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += kFileSeparator;
    out += parts[i];
  }
  return out;
}

std::string singleMemberArchive(std::string_view memberName, std::string_view memberBytes) {
  // The member starts right after a 4-byte member count and one 17-byte directory entry (a 4-byte
  // offset plus a 13-byte name), at byte 21.
  constexpr uint32_t kMemberOffset = 4 + 17;
  std::string out;
  auto put32 = [&out](uint32_t v) {
    // Values are written lowest byte first.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put32(1);
  put32(kMemberOffset);
  // Names longer than 13 bytes are cut, and shorter ones are padded with NULs to fill the field.
  std::string name(memberName.substr(0, 13));
  name.resize(13, '\0');
  out += name;
  out += memberBytes;
  return out;
}

namespace {

struct Scratch {
  std::string path;
  Scratch() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id in the name keeps parallel fuzzing processes apart; a folder left behind
    // under the same id is removed first.
    path = (base / ("zr4-fuzz-" + std::to_string(::getpid()))).string();
    fs::remove_all(path, ec);
    fs::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

const std::string& scratchFolder() { return scratch().path; }

void emptyScratch() {
  std::error_code ec;
  // Only the folder's contents are removed, and errors are ignored through `ec`.
  for (const fs::directory_entry& e : fs::directory_iterator(scratchFolder(), ec)) fs::remove_all(e.path(), ec);
}

std::string writeScratch(const std::string& name, std::string_view bytes) {
  fs::path p = fs::path(scratchFolder()) / name;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

}  // namespace zr4::fuzz
