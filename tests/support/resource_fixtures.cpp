/*
 * Makes game text bytes with known lines, and a temporary folder tree of game, data, sound and
 * program folders with the files each is checked for, plus Settings that point at them.
 */
#include "resource_fixtures.h"

#include <filesystem>

namespace zr4::test {

std::string gameTextBytes(int lineCount, const std::string& lineEnd) {
  std::string text;
  for (int n = 1; n <= lineCount; ++n) {
    if (n <= 26) {
      text += "Country " + std::to_string(n);
    } else if (n == 439) {
      text += "Version text";
    } else if (n >= 441 && n <= 445) {
      text += "Late " + std::to_string(n - 414);
    } else {
      text += "Line " + std::to_string(n);
    }
    text += lineEnd;
  }
  return text;
}

ResourceFolders writeResourceFolders(const TempFolder& temp, const std::string& extension,
                                     const std::string& programFileName) {
  ResourceFolders f;
  f.game = temp.file("game");
  f.data = temp.file("data");
  f.sound = temp.file("sfx");
  f.program = temp.file("program");
  // The sound folder gets no file, so it is created here.
  std::filesystem::create_directories(f.sound);
  // Four zero bytes give the archive a member count of zero.
  temp.write("game/bastion.dat", std::string(4, '\0'));
  // 445 lines, with the default CRLF ending, reach the last country line.
  temp.write("game/gui97." + extension, gameTextBytes(445));
  temp.write("data/equip97.eqp", std::string(2, '\0'));
  temp.write("data/equip97." + extension, "");
  temp.write("program/" + programFileName, "");
  f.settings.archiveFolder = f.game;
  f.settings.gameTextFolder = f.game;
  f.settings.dataFolder = f.data;
  f.settings.namesFolder = f.data;
  f.settings.soundFolder = f.sound;
  f.settings.textExtension = extension;
  return f;
}

}  // namespace zr4::test
