/*
 * Stub equipment writer: writes nothing and returns a default Status.
 */
#include "demo/demo_folder.h"
namespace zr4::demo {
Status writeDemoEquipment(const std::string&, const DemoOptions&, const std::vector<std::string>&) { return {}; }
}  // namespace zr4::demo
