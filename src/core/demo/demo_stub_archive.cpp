/*
 * Stub archive writer: writes nothing and returns an empty member list.
 */
#include "demo/demo_folder.h"
namespace zr4::demo {
Result<std::vector<std::string>> writeDemoArchive(const std::string&, const DemoOptions&) {
  return std::vector<std::string>{};
}
}  // namespace zr4::demo
