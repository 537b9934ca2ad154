#include <cstdio>

#include "commands.h"

namespace zr4::cli {
int runReport(const Args&) {
  std::fprintf(stderr, "zr4-equip: this command is not available in this build\n");
  return 1;
}
}  // namespace zr4::cli
