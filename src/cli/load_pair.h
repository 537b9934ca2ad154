#pragma once

#include "cli_args.h"
#include "model/document.h"

namespace zr4::cli {

// Loads the pair named on the command line (the folder in `parsed.positional[folderArgument]`, --names,
// --ext) into the document. Prints the load's messages to stderr. Returns 0 when loaded, else the exit
// code to return (1 refused, 2 usage).
int loadPair(const char* command, const ParsedArgs& parsed, size_t folderArgument, Document& document,
             PairLocation* location = nullptr);

}  // namespace zr4::cli
