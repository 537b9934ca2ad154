/*
 * Builds, once per process, a full-size demo game folder under the temporary folder and gives
 * benchmarks its layout, two in-memory mods of its equipment pair, and fresh scratch folders
 * inside it. The first call to any accessor constructs the shared Fixture. It picks a root named
 * after the process id and forks a child that writes the demo, adds the program file and spreads
 * the unit icons; the parent goes on only if that child exited with 0. The mods are read lazily
 * from the saved pair, so they see the spread icons. At exit the Fixture destructor removes the
 * whole root, scratch folders included.
 */
#include "bench_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include "graphics/archive_directory.h"
#include "model/document.h"
#include "model/equipment_file.h"
#include "settings/game_resources.h"
#include "util/text.h"

namespace fs = std::filesystem;

namespace zr4::bench {

namespace {

struct Fixture {
  fs::path root;
  demo::DemoLayout layout;
  Fixture() {
    // The process id keeps concurrent benchmark processes apart, and anything left under the same
    // name is removed first.
    root = fs::temp_directory_path() / ("zr4-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The layout is computed before the fork, so parent and child use the same paths while only
    // the child fills them.
    layout = demo::demoLayout((root / "demo").string());
    // Made in a child process, so that the generator's memory does not count in this process's peak.
    pid_t child = ::fork();
    if (child == 0) {
      // The child leaves with _exit so no exit handlers or static destructors run in the copy; a
      // failure inside make() calls fail(), whose exit(1) the parent sees as a non-zero status.
      make();
      ::_exit(0);
    }
    int status = 0;
    // The run stops if fork fails, if waitpid does not return this child, if the child ended by a
    // signal, or if it exited with a non-zero code.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      fail("the generator failed");
    }
  }

  void make() {
    demo::DemoOptions options;
    options.unitCount = kUnits;
    options.archiveIcons = kIcons;
    options.archiveMembers = kMembers;
    if (Status s = demo::writeDemoFolder((root / "demo").string(), options); !s) fail(s.error());
    // The folder check looks for the program itself in the program folder, as an installed copy has it.
    std::ofstream(fs::path(layout.programFolder) / kDefaultProgramFileName) << "";
    spreadIcons();
  }

  // The demo gives neighbouring units neighbouring icons; spread them so that kIcons distinct icons are in
  // use. Units whose icon the archive lacks keep it, so the missing-icons report still has work to do.
  void spreadIcons() {
    std::vector<std::string> icons;
    std::set<std::string> inArchive;
    // Names are trimmed and lowercased before the suffix test; after the four-character suffix is
    // stripped, only names of at most six characters are kept, each once, in directory order.
    for (const ArchiveEntry& e : readArchiveDirectory(layout.gameFolder, 0).directory.entries) {
      std::string name = toLowerAscii(trimBlanks(e.name));
      if (name.size() < 5 || name.substr(name.size() - 4) != ".shp" || name == kFlagsMemberName) continue;
      name.resize(name.size() - 4);
      if (name.size() <= 6 && inArchive.insert(name).second) icons.push_back(name);
    }
    if (icons.size() < static_cast<size_t>(kIcons)) fail("the archive has too few icons");
    Document document;
    if (!loadEquipmentFile(document, layout.dataFolder, layout.dataFolder, "txt").loaded) fail("the pair does not load");
    // Unit 0 keeps its icon; unit u gets icons[u % kIcons], so unit 2000 gets icons[0] and units 1
    // and 2001 share icons[1].
    for (int u = 1; u < document.unitCount(); ++u) {
      UnitRecord& r = document.recordForEdit(u);
      std::string current = toLowerAscii(trimBlanks(withoutNuls(r.iconNameRaw())));
      if (inArchive.count(current)) r.setIconName(icons[static_cast<size_t>(u % kIcons)]);
    }
    // The pair is written back over the demo's own files, so every later load sees the spread
    // icons.
    if (Status s = saveEquipmentFile(document, layout.dataFolder, layout.dataFolder, "txt"); !s) fail(s.error());
  }

  // Static so largeMods() can call it without a Fixture object.
  [[noreturn]] static void fail(const std::string& what) {
    std::fprintf(stderr, "cannot make the benchmark fixture: %s\n", what.c_str());
    std::exit(1);
  }
  // The error_code overload keeps the removal at exit from throwing.
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Fixture& fixture() {
  // Constructed on the first call, from whichever accessor comes first, and destroyed at program
  // exit.
  static Fixture f;
  return f;
}

}  // namespace

const demo::DemoLayout& largeDemo() { return fixture().layout; }

const LargeMods& largeMods() {
  static const LargeMods mods = [] {
    LargeMods m;
    const demo::DemoLayout& demo = largeDemo();
    if (!loadEquipmentFile(m.base, demo.dataFolder, demo.dataFolder, "txt").loaded)
      Fixture::fail("the pair does not load");
    m.ours = m.base;
    m.theirs = m.base;
    for (int u = 0; u < m.base.unitCount(); ++u) {
      // The uint8_t cast wraps, so a fuel of 255 becomes 0.
      m.ours.recordForEdit(u).fuel = static_cast<uint8_t>(m.base.record(u).fuel + 1);
      m.ours.setName(u, m.base.name(u) + " mod");
      m.theirs.recordForEdit(u).ammo = static_cast<uint8_t>(m.base.record(u).ammo + 1);
      // Units 0, 10, 20 and so on get fuel + 2 in theirs against fuel + 1 in ours: 500 conflicting
      // values over 5000 units.
      if (u % 10 == 0) m.theirs.recordForEdit(u).fuel = static_cast<uint8_t>(m.base.record(u).fuel + 2);
    }
    return m;
  }();
  return mods;
}

std::string scratchFolder(const std::string& name) {
  fs::path p = fixture().root / name;
  std::error_code ec;
  // Earlier contents are dropped and errors ignored; create_directories throws if the folder
  // cannot be made.
  fs::remove_all(p, ec);
  fs::create_directories(p);
  return p.string();
}

}  // namespace zr4::bench
