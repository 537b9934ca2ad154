#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"

namespace {

struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(const zr4::cli::Args&);
};

constexpr Command kCommands[] = {
    {"demo", "demo DIR [--units N] [--icons N] [--members N]   make a demo game folder", zr4::cli::runDemo},
    {"info", "info DIR                      summary of the equipment pair in DIR", zr4::cli::runInfo},
    {"archive", "archive DIR                   list the members of DIR/bastion.dat", zr4::cli::runArchive},
    {"render-icon", "render-icon DIR NAME [-o FILE.png] [--image K] [--scale S]", zr4::cli::runRenderIcon},
    {"report", "report DIR --archive ADIR [-o FILE]   icon usage report", zr4::cli::runReport},
    {"suffix", "suffix add|remove DIR          play-by-e-mail name suffixes", zr4::cli::runSuffix},
    {"export-csv", "export-csv DIR [-o FILE]      comma-separated export", zr4::cli::runExportCsv},
    {"mel2wav", "mel2wav FILE.mel [-o FILE.wav]   convert a game sound", zr4::cli::runMel2Wav},
};

void usage() {
  std::fprintf(stderr, "usage: zr4-equip COMMAND ARGS...\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(stderr, "  %.*s\n", static_cast<int>(c.usage.size()), c.usage.data());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    usage();
    return 2;
  }
  std::string_view name = argv[1];
  for (const Command& c : kCommands) {
    if (c.name == name) return c.run(zr4::cli::Args(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "zr4-equip: unknown command '%s'\n", argv[1]);
  usage();
  return 2;
}
