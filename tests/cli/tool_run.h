#pragma once

#include <gtest/gtest.h>

#include <string>

#include "run_cli.h"
#include "temp_folder.h"

namespace zr4::test {

using ToolRun = CommandRun;

// Runs zr4-equip with `arguments` (quoted for the shell by the caller); its standard error is kept apart
// in a file of `temp`. A run that could not be started or waited for fails the test with the reason (the
// system call and its error), which an exit code alone cannot tell.
inline ToolRun runTool(const TempFolder& temp, const std::string& arguments) {
  ToolRun run = runCommandLine(toolCommand(ZR4_CLI_PATH) + " " + arguments, temp.file("stderr.log"));
  if (!run.failure.empty()) ADD_FAILURE() << "zr4-equip " << arguments << " did not run: " << run.failure;
  return run;
}

}  // namespace zr4::test
