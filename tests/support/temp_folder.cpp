/*
 * Manages one randomly named folder under the system's temporary folder for the life of a test,
 * with helpers that write, read and list the files in it by relative name.
 */
#include "temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace zr4::test {

TempFolder::TempFolder() {
  // One generator serves the whole process and is seeded once, so each folder gets a new random
  // suffix.
  static std::mt19937_64 rng{std::random_device{}()};
  fs::path p = fs::temp_directory_path() / ("zr4-test-" + std::to_string(rng()));
  fs::create_directories(p);
  path_ = p.string();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Owner permissions are added back first so that a test which made the folder read-only does not
  // block its removal. Errors go to ec, so the destructor does not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

// With the system's separator, as the program joins paths (the same text on POSIX systems).
std::string TempFolder::file(const std::string& name) const {
  return (fs::path(path_) / fs::path(name).make_preferred()).string();
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  fs::path p = fs::path(path_) / name;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Throws when the file could not be opened or written.
  if (!out) throw std::runtime_error("cannot write fixture " + p.string());
  return p.string();
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  // A missing file gives an empty string, since the failed stream yields no characters.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TempFolder::names() const {
  std::vector<std::string> out;
  // Only the folder's own entries are listed; sub-folders and their files are skipped.
  for (const fs::directory_entry& e : fs::directory_iterator(path_)) {
    if (e.is_regular_file()) out.push_back(e.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace zr4::test
