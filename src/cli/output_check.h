#pragma once

#include <string>
#include <vector>

#include "cli_args.h"

namespace zr4::cli {

// The files of the pair that a command reads (those that exist).
std::vector<std::string> pairInputs(const PairLocation& pair);

// Refuses, as a usage error, an output that is one of the inputs by any path, link or letter case, so that a
// command never overwrites what it reads. Returns 0 when the output is none of them.
int refuseOutputOverInput(const char* command, const std::string& output, const std::vector<std::string>& inputs);

// Whether two outputs, which need not exist yet, would be one file: the same file by any path or link, or
// one name in one folder without regard to letter case.
bool outputsCollide(const std::string& a, const std::string& b);

}  // namespace zr4::cli
