#pragma once

#include <string>

#include "demo/demo_folder.h"
#include "model/document.h"

namespace zr4::bench {

// The largest files the game allows: 5000 units using 2000 distinct icons, in an archive of 10000 members.
inline constexpr int kUnits = 5000;
inline constexpr int kIcons = 2000;
inline constexpr int kMembers = 10000;

// A demo game folder of that size, made once per process under the system's temporary folder and
// removed at exit.
const demo::DemoLayout& largeDemo();

// Two mods of the large pair, in memory, for comparing and merging: "ours" gives every unit another fuel and
// name, "theirs" another ammo, and every tenth unit another fuel too (a conflict with ours).
struct LargeMods {
  Document base;
  Document ours;
  Document theirs;
};
const LargeMods& largeMods();

// A fresh empty folder beside it, for benchmarks that write.
std::string scratchFolder(const std::string& name);

}  // namespace zr4::bench
