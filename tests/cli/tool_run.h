#pragma once

#include <string>

#include "run_cli.h"
#include "temp_folder.h"

namespace zr4::test {

using ToolRun = CommandRun;

// Runs zr4-equip with `arguments` (quoted for the shell by the caller); its standard error is kept apart
// in a file of `temp`.
inline ToolRun runTool(const TempFolder& temp, const std::string& arguments) {
  return runCommandLine(toolCommand(ZR4_CLI_PATH) + " " + arguments, temp.file("stderr.log"));
}

}  // namespace zr4::test
