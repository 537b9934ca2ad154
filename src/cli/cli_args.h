#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands.h"

namespace zr4::cli {

// Command-line words split into positional arguments and options. Options that take a value are named in
// `valueOptions` ("-o", "--ext", ...), switches in `switches` ("--force").
struct ParsedArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;
  std::set<std::string> switches;
  std::string error;  // non-empty on a usage error

  bool has(const std::string& option) const { return values.count(option) > 0 || switches.count(option) > 0; }
  std::string value(const std::string& option, const std::string& fallback = {}) const {
    auto it = values.find(option);
    return it == values.end() ? fallback : it->second;
  }
};

ParsedArgs parseArgs(const Args& args, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& switches = {});

// Where an equipment pair lies: the folder of equip97.eqp, the folder of the names file (--names DIR,
// default the same folder) and the text extension (--ext txt|deu|fra, default txt).
struct PairLocation {
  std::string dataFolder;
  std::string namesFolder;
  std::string textExtension = "txt";
};
// Takes the pair folder from the first positional argument; fills `error` on a bad --ext.
PairLocation pairLocation(const ParsedArgs& parsed, const std::string& folder, std::string& error);

// Prints "zr4-equip <command>: <message>" to stderr and returns the exit code given.
int fail(const char* command, const std::string& message, int exitCode = 1);
// Prints a usage error for the command and returns 2.
int usageError(const char* command, const std::string& message);

}  // namespace zr4::cli
