/*
 * Stub sound writer: writes nothing and returns a default Status.
 */
#include "demo/demo_folder.h"
namespace zr4::demo {
Status writeDemoSounds(const std::string&) { return {}; }
}  // namespace zr4::demo
