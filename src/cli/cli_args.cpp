/*
 * Turns a command's argument words into a ParsedArgs and gives the commands common ways to report
 * failures. parseArgs walks the words once, and pairLocation then reads --names and --ext from its
 * result; fail and usageError print to stderr under the "zr4-equip <command>" prefix and return
 * the exit code for the caller to pass on.
 */
#include "cli_args.h"

#include <cstdio>

namespace zr4::cli {

ParsedArgs parseArgs(const Args& args, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& switches) {
  ParsedArgs parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // A value option always takes the next word, even one starting with '-': "--ext --force" sets
    // --ext to "--force".
    if (valueOptions.count(word)) {
      if (i + 1 >= args.size()) {
        parsed.error = "option " + word + " needs a value";
        return parsed;
      }
      // A repeated value option keeps the last value given.
      parsed.values[word] = args[++i];
    } else if (switches.count(word)) {
      parsed.switches.insert(word);
    } else if (word.size() > 1 && word[0] == '-') {
      parsed.error = "unknown option " + word;
      return parsed;
    } else {
      parsed.positional.push_back(word);
    }
  }
  return parsed;
}

PairLocation pairLocation(const ParsedArgs& parsed, const std::string& folder, std::string& error) {
  PairLocation loc;
  loc.dataFolder = folder;
  loc.namesFolder = parsed.value("--names", folder);
  loc.textExtension = parsed.value("--ext", "txt");
  // The location is returned even on a bad extension, so callers must test `error` before using
  // it.
  if (loc.textExtension != "txt" && loc.textExtension != "deu" && loc.textExtension != "fra") {
    error = "--ext must be txt, deu or fra";
  }
  return loc;
}

int fail(const char* command, const std::string& message, int exitCode) {
  std::fprintf(stderr, "zr4-equip %s: %s\n", command, message.c_str());
  return exitCode;
}

int usageError(const char* command, const std::string& message) {
  std::fprintf(stderr, "zr4-equip %s: %s (see zr4-equip %s --help)\n", command, message.c_str(), command);
  return 2;
}

}  // namespace zr4::cli
