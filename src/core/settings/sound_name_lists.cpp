/*
 * Supplies the move, attack and death sound name lists: built-in ones of 256 items each, and ones
 * read from list files in the program folder that replace them one list at a time. builtInList
 * pads the named items with their own index numbers. A list file's lines become items through
 * listItems, the same routine parseSoundNameList applies to text already in hand. A file that
 * io::findFileNoCase does not return, or whose read fails, leaves the current list as it was.
 */
#include "settings/sound_name_lists.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>

#include "io/file_io.h"
#include "io/paths.h"
#include "settings/bounded_text.h"
#include "util/text.h"

namespace zr4 {

namespace {

// Each built-in list is padded to this many items.
constexpr int kBuiltInItems = 256;
// Far beyond any real list; only a damaged file comes near it.
constexpr size_t kMaxListBytes = 4 * 1024 * 1024;
constexpr size_t kMaxListLines = 65536;

// With 17 named items, items 17 to 255 become the texts "17" to "255", so item k always stands for
// number k; a named list of 256 or more would get no padding.
std::vector<std::string> builtInList(std::initializer_list<const char*> named) {
  std::vector<std::string> items(named.begin(), named.end());
  for (int k = static_cast<int>(items.size()); k < kBuiltInItems; ++k) items.push_back(std::to_string(k));
  return items;
}

std::vector<std::string> listItems(const std::vector<std::string>& lines) {
  std::vector<std::string> items;
  for (std::string line : lines) {
    if (line.starts_with("/*")) continue;
    std::replace(line.begin(), line.end(), '\t', ' ');
    items.push_back(trimBlanks(line));
  }
  return items;
}

// Nothing means keep the current list. A list read from a file is not padded, so a file of 10 item
// lines gives a list of 10 items.
std::optional<std::vector<std::string>> readList(const std::string& programFolder, const char* fileName) {
  std::optional<std::string> path = io::findFileNoCase(programFolder, fileName);
  if (!path) return std::nullopt;
  // The line and byte limits are passed to the read, which returns no text when it fails.
  Result<TextLines> text = readTextLines(*path, kMaxListLines, kMaxListBytes);
  if (!text) return std::nullopt;
  return listItems(text->lines);
}

}  // namespace

SoundNameLists builtInSoundNameLists() {
  SoundNameLists lists;
  lists.move =
      builtInList({"0 None", "1 Art+AD+AT+Fort+Inf", "2 Inf", "3 Recon+Gtrans", "4 none", "5 AD+Gtrans", "6 none",
                   "7 Art+AT+Tank", "8 none", "9 Gtrans", "10 none", "11 Fighter", "12 Fighter", "13 Tacbomber",
                   "14 Tacbomber", "15 Tacbomber+Atrans", "16 Battleship+Cruiser+Destroyer+Carrier+Ntrans"});
  lists.attack = builtInList({"0 None",
                              "1 None",
                              "2 INF",
                              "3 INF",
                              "4 Fort",
                              "5 None",
                              "6 Ntrans",
                              "7 Fort",
                              "8 None",
                              "9 AD+Tank+Gtrans",
                              "10 None",
                              "11 AD+Tank",
                              "12 Recon",
                              "13 Recon",
                              "14 None",
                              "15 AT+Art",
                              "16 Art",
                              "17 Art",
                              "18 Fighter+Atrans",
                              "19 Fighter",
                              "20 Tacbomber",
                              "21 Fighter+Tacbomber",
                              "22 Tacbomber",
                              "23 Tacbomber",
                              "24 Lvlbomber",
                              "25 None",
                              "26 Lvlbomber",
                              "27 Lvlbomber",
                              "28 Battleship",
                              "29 Cruiser+Destroyer+Carrier"});
  lists.death = builtInList({"0 None", "1 Inf", "2 AD+AT+Art", "3 AD+AT+Art+Gtrans+Recon+Tank",
                             "4 Fighter+Tacbomber+Atrans", "5 Battleship+Curiser+Destroyer+Carrier+Ntrans", "6 Fort"});
  return lists;
}

std::vector<std::string> parseSoundNameList(const std::string& text) { return listItems(io::splitLines(text)); }

SoundNameLists readSoundNameLists(const std::string& programFolder, SoundNameLists current) {
  // Each list is replaced on its own: a present move file with a missing attack file still changes
  // the move list.
  if (auto items = readList(programFolder, kMoveSoundListFile)) current.move = std::move(*items);
  if (auto items = readList(programFolder, kAttackSoundListFile)) current.attack = std::move(*items);
  if (auto items = readList(programFolder, kDeathSoundListFile)) current.death = std::move(*items);
  return current;
}

}  // namespace zr4
