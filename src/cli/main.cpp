#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"

namespace {

struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(const zr4::cli::Args&);
  bool takesPair;  // names an equipment pair, so --names and --ext apply
};

constexpr Command kCommands[] = {
    {"demo", "demo DIR [--program-folder PDIR] [--units N] [--icons N] [--members N]   make a demo game folder",
     zr4::cli::runDemo, false},
    {"copy", "copy SRC DST [--to-ext EXT] [--force]   write the pair of SRC into DST as the editor saves it",
     zr4::cli::runCopy, true},
    {"info", "info DIR                      summary of the equipment pair in DIR", zr4::cli::runInfo, true},
    {"archive", "archive DIR                   list the members of DIR/bastion.dat", zr4::cli::runArchive, false},
    {"render-icon",
     "render-icon DIR NAME [-o FILE.png] [--image K] [--scale 1..32] [--size 8..1024]   draw one image of a shape",
     zr4::cli::runRenderIcon, false},
    {"report", "report DIR --archive ADIR [-o FILE]   icon usage report", zr4::cli::runReport, true},
    {"suffix", "suffix add|remove DIR          play-by-e-mail name suffixes", zr4::cli::runSuffix, true},
    {"export-csv", "export-csv DIR [-o FILE]      comma-separated export", zr4::cli::runExportCsv, true},
    {"mel2wav", "mel2wav FILE.mel [-o FILE.wav]   convert a game sound", zr4::cli::runMel2Wav, false},
};

constexpr const char* kPairOptionsHelp =
    "A pair is named by the folder holding equip97.eqp and its names file;\n"
    "  --names DIR   the names file lies in DIR instead\n"
    "  --ext EXT     extension of the names file: txt (default), deu or fra\n";
constexpr const char* kExitStatusHelp =
    "Exit status: 0 success, 1 input refused or output not written, 2 usage error.\n";

void usage(std::FILE* out = stderr) {
  std::fprintf(out, "usage: zr4-equip COMMAND ARGS...   (zr4-equip COMMAND --help for one command)\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %.*s\n", static_cast<int>(c.usage.size()), c.usage.data());
}

bool wantsHelp(int argc, char** argv) {
  for (int i = 2; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

// Output that never reached standard output (a full disk, a closed pipe) is a failure like any other.
static int finished(int code) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "zr4-equip: cannot write to the standard output\n");
    return code == 0 ? 1 : code;
  }
  return code;
}

static int runCommand(int argc, char** argv) {
  if (argc < 2) {
    usage();
    return 2;
  }
  std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::printf("zr4-equip %s: batch jobs on ZR4 equipment files\n", ZR4_VERSION_TEXT);
    usage(stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("zr4-equip %s\n", ZR4_VERSION_TEXT);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (c.name != name) continue;
    if (wantsHelp(argc, argv)) {
      std::printf("usage: zr4-equip %.*s\n%s%s", static_cast<int>(c.usage.size()), c.usage.data(),
                  c.takesPair ? kPairOptionsHelp : "", kExitStatusHelp);
      return 0;
    }
    return c.run(zr4::cli::Args(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "zr4-equip: unknown command '%s'\n", argv[1]);
  usage();
  return 2;
}

int main(int argc, char** argv) {
  // The last line of defence: whatever escapes a command is reported, never an abort.
  try {
    return finished(runCommand(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zr4-equip: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "zr4-equip: unexpected failure\n");
  }
  return 1;
}
