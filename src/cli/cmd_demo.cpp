#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.h"
#include "demo_folder.h"

namespace zr4::cli {

int runDemo(const Args& args) {
  demo::DemoOptions options;
  std::string dir;
  for (size_t i = 0; i < args.size(); ++i) {
    auto number = [&](int& target, int low, int high) {
      if (i + 1 >= args.size()) return false;
      char* end = nullptr;
      long v = std::strtol(args[++i].c_str(), &end, 10);
      if (*end != '\0' || v < low || v > high) return false;
      target = static_cast<int>(v);
      return true;
    };
    bool ok = true;
    if (args[i] == "--units") {
      ok = number(options.unitCount, 1, 5000);
    } else if (args[i] == "--icons") {
      ok = number(options.archiveIcons, 1, 10000);
    } else if (args[i] == "--program-folder") {
      ok = i + 1 < args.size();
      if (ok) options.programFolder = args[++i];
    } else if (args[i] == "--members") {
      ok = number(options.archiveMembers, 0, 10000);
    } else if (dir.empty() && !args[i].empty() && args[i][0] != '-') {
      dir = args[i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "usage: zr4-equip demo DIR [--program-folder PDIR] [--units 1..5000] [--icons N] [--members 0..10000]\n");
      return 2;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: zr4-equip demo DIR [--program-folder PDIR] [--units 1..5000] [--icons N] [--members 0..10000]\n");
    return 2;
  }
  Status s = demo::writeDemoFolder(dir, options);
  if (!s) {
    std::fprintf(stderr, "zr4-equip demo: %s\n", s.error().c_str());
    return 1;
  }
  std::printf("Demo game folder written to %s\n", dir.c_str());
  return 0;
}

}  // namespace zr4::cli
