#pragma once

#include <array>
#include <string>

namespace zr4 {

// The five folders and the text extension kept in zr4_equipment.ini. Folder texts are kept as typed.
struct Settings {
  std::string archiveFolder;   // bastion.dat
  std::string namesFolder;     // equip97.<ext>
  std::string dataFolder;      // equip97.eqp
  std::string gameTextFolder;  // gui97.<ext>
  std::string soundFolder;     // *.mel (never checked)
  std::string textExtension;   // "txt", "deu" or "fra"
  bool operator==(const Settings&) const = default;
};

// Result of checking the five folders for the file each must hold, in check order:
// archive (Text1), data (Text3), names (Text2), game text (Text4), program (Text5).
struct FolderCheck {
  enum Item { Archive, Data, Names, GameText, Program, kItemCount };
  std::array<bool, kItemCount> found{};
  int missing = 0;
  bool failed = false;   // at least one file missing
  bool checked = false;  // a check has run (none does when no settings file was found)
  bool operator==(const FolderCheck&) const = default;
};

}  // namespace zr4
