// Writes the seed corpora of the fuzz targets into OUT/<target>/, built with the project's own encoders
// and demo generator so that no opaque binary seed has to be kept in the tree.
// Usage: make_fuzz_seeds OUT
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/demo_folder.h"
#include "fuzz_support.h"
#include "graphics/shape_encoder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "model/csv_export.h"
#include "model/document.h"
#include "model/equipment_file.h"
#include "settings/settings_file.h"
#include "sheet/block_text.h"
#include "sheet/sheet_grid.h"
#include "settings/sound_name_lists.h"

namespace fs = std::filesystem;
using namespace zr4;

namespace {

fs::path gOut;

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(gOut / target);
  std::ofstream(gOut / target / name, std::ios::binary) << bytes;
}

std::string fileOr(const std::string& path, const std::string& fallback) {
  Result<std::string> bytes = io::readFile(path);
  return bytes ? *bytes : fallback;
}

IndexedImage picture(int w, int h, int colour) {
  IndexedImage image(w, h);
  for (int y = 1; y < h - 1; ++y)
    for (int x = (y % 3); x < w - 1; ++x) image.set(x, y, (colour + x * 7 + y) % 256);
  return image;
}

std::string soundListText(const std::vector<std::string>& items) {
  std::vector<std::string> lines = {"/* sound names", "/*"};
  for (const std::string& item : items) lines.push_back(item.size() > 3 ? item.substr(0, 3) + "\t" + item.substr(3) : item);
  return io::joinLinesCrLf(lines);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds OUT\n");
    return 2;
  }
  gOut = argv[1];
  fs::path demoRoot = gOut / "demo";
  fs::remove_all(demoRoot);
  demo::DemoOptions options;
  options.unitCount = 30;
  options.archiveIcons = 80;
  if (Status s = demo::writeDemoFolder(demoRoot.string(), options); !s) {
    std::fprintf(stderr, "demo folder: %s\n", s.error().c_str());
    return 1;
  }
  demo::DemoLayout layout = demo::demoLayout(demoRoot.string());

  // Equipment pair: the demo pair, a hand-made three-unit pair and a pair that lies about its count.
  {
    std::string eqp = fileOr(io::findFileNoCase(layout.dataFolder, kEqpFileName).value_or(""), "");
    std::string names = fileOr(io::findFileNoCase(layout.dataFolder, "equip97.txt").value_or(""), "");
    seed("fuzz_equipment_pair", "demo", fuzz::joinParts({eqp, names}));
    Document demoDocument;
    if (loadEquipmentFile(demoDocument, layout.dataFolder, layout.dataFolder, "txt").loaded) {
      seed("fuzz_csv_import", "export", std::string(1, '\0') + csvText(demoDocument));
    }
    seed("fuzz_csv_import", "tsv-utf8",
         "\x01Index\tName\ticon_name\tfuel\n2\t\"Caf\xc3\xa9 \"\"x\"\"\"\ttk\t\"7\"\n4\tNew\tab  \t1\n");
    Document document;
    document.setUnitCount(3);
    document.setName(0, "Not Used");
    document.setName(1, "Pz IV \xe9\xfc");
    document.setName(2, "  Tiger [AB]");
    document.recordForEdit(1).soft_attack = 200;
    document.recordForEdit(1).setIconName("pz4", ' ');
    document.recordForEdit(2).nn_prestige = -5;
    std::string small = eqpFileBytes(document);
    seed("fuzz_equipment_pair", "three", fuzz::joinParts({small, namesFileBytes(document)}));
    seed("fuzz_equipment_pair", "short", fuzz::joinParts({small.substr(0, small.size() - 10), "a\r\nb"}));
  }

  // Settings file: the demo's, one written by the program, and one with bare line feeds.
  {
    Settings settings{"C:\\Game\\", "names", "/data/x", "gt", "sfx", "deu"};
    std::string text = settingsFileText(settings);
    seed("fuzz_settings_file", "written", text);
    std::string lf;
    for (char c : text)
      if (c != '\r') lf += c;
    seed("fuzz_settings_file", "lf", lf);
    seed("fuzz_settings_file", "demo", fileOr(io::findFileNoCase(layout.root, kSettingsFileName).value_or(""), text));
  }

  // Game text: the demo's for each flag count.
  {
    std::string text = fileOr(io::findFileNoCase(layout.gameFolder, "gui97.txt").value_or(""), "");
    // The second byte picks the line that the first byte's stretch setting lengthens (see the target).
    seed("fuzz_game_text", "demo0", std::string(1, '\0') + std::string(1, '\0') + text);
    seed("fuzz_game_text", "demo26", std::string(1, '\1') + std::string(1, '\0') + text);
    seed("fuzz_game_text", "demo31", std::string(1, '\2') + std::string(1, '\0') + text);
    seed("fuzz_game_text", "long-country-1", std::string(1, '\14') + std::string(1, '\0') + text);
    seed("fuzz_game_text", "bound-country-2", std::string(1, '\6') + std::string(1, '\2') + text);
    seed("fuzz_game_text", "long-version", std::string(1, '\13') + std::string(1, '\23') + text);
    seed("fuzz_game_text", "one-long-line", std::string(1, '\2') + std::string(1, '\0') + std::string(64 * 1024, 'y'));
  }

  // Sound name lists: the built-in ones as files, with comments and tabs.
  {
    SoundNameLists lists = builtInSoundNameLists();
    seed("fuzz_sound_names", "builtin",
         fuzz::joinParts({soundListText(lists.move), soundListText(lists.attack), soundListText(lists.death)}));
  }

  // Shapes: an icon shape of nine images, one with a transparent picture, and a flags member of 108 flags.
  {
    std::vector<IndexedImage> icons;
    for (int k = 0; k < 9; ++k) icons.push_back(picture(12 + k, 9 + k, 16 * k));
    std::string icon = encodeShapeFile(icons);
    seed("fuzz_shape", "icon", icon);
    icons[4] = IndexedImage(6, 6);
    seed("fuzz_shape", "transparent", encodeShapeFile(icons));

    std::vector<IndexedImage> flags;
    for (int k = 0; k < 108; ++k) flags.push_back(picture(6, 4, k));
    seed("fuzz_flags", "flags31", encodeShapeFile(flags));
    flags.resize(103);
    seed("fuzz_flags", "flags26", encodeShapeFile(flags));

    seed("fuzz_archive_directory", "small",
         encodeArchive({{"tank_a.shp", icon}, {"FLAGS1.SHP", encodeShapeFile(flags)}, {"x", ""}}));
  }

  // Sound: every demo .mel file, and one cut inside its header.
  {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(layout.soundFolder, ec)) {
      if (n == 3) break;
      std::string bytes = fileOr(entry.path().string(), "");
      if (n == 0) seed("fuzz_mel", "header_only", bytes.substr(0, 20));
      seed("fuzz_mel", "demo" + std::to_string(n++), bytes.substr(0, 4096));
    }
    seed("fuzz_mel", "tiny", std::string(30, '\x7f'));
  }

  // Spreadsheet: Copy All of the demo's first units (as Paste All and into a block), and cell texts.
  {
    Document document;
    LoadResult load = loadEquipmentFile(document, layout.dataFolder, layout.dataFolder, "txt");
    if (!load.loaded) {
      std::fprintf(stderr, "demo pair did not load\n");
      return 1;
    }
    SheetGrid grid = gridFromDocument(document);
    grid.setRowCount(std::min(grid.rowCount(), 6));
    std::string all = blockText(grid, allUnitsBlock(grid));
    seed("fuzz_sheet_block", "paste_all", std::string{'\x06', '\x80', 0, 0, 0} + all);
    seed("fuzz_sheet_block", "block", std::string{'\x06', '\x09', 2, 3, 20} + blockText(grid, {1, 2, 3, 20}));
    std::string lf = all;
    for (char& c : lf)
      if (c == '\r') c = '\n';
    seed("fuzz_sheet_block", "lf", std::string{'\x06', '\x80', 0, 0, 0} + lf);
    int n = 0;
    for (const char* text : {" 12", "-3.5e2", "1e400", "abc", "  \t\n42x", "2.5", "+.5E+1", "4999", "pz4 a"})
      seed("fuzz_cell_number", "cell" + std::to_string(n++), text);
  }

  fs::remove_all(demoRoot);
  return 0;
}
