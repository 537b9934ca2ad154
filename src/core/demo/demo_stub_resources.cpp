/*
 * Stubs of the three resource writers: none writes a file, and each returns a default Status.
 */
#include "demo/demo_folder.h"
namespace zr4::demo {
Status writeDemoGameText(const std::string&, const DemoOptions&) { return {}; }
Status writeDemoSoundNameLists(const std::string&) { return {}; }
Status writeDemoSettings(const DemoLayout&, const DemoOptions&) { return {}; }
}  // namespace zr4::demo
