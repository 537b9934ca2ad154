#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zr4::fuzz {

// Inputs for readers that take several files hold the files one after the other, split by this line.
inline constexpr std::string_view kFileSeparator = "\n#zr4-next-file#\n";

// Splits an input into exactly `parts` pieces at kFileSeparator; missing pieces are empty and anything
// after the last wanted separator stays in the last piece.
std::vector<std::string> splitInput(const uint8_t* data, size_t size, size_t parts);
std::string joinParts(const std::vector<std::string>& parts);

// A scratch folder for readers that take folders: in RAM (/dev/shm) when the system has it, made once
// per process, removed at exit. emptyScratch() clears it for the next input.
const std::string& scratchFolder();
void emptyScratch();
// Writes a file into the scratch folder (sub-folders in `name` are made) and returns its path.
std::string writeScratch(const std::string& name, std::string_view bytes);

// bastion.dat holding one member of the given name (offset 21, right after the directory).
std::string singleMemberArchive(std::string_view memberName, std::string_view memberBytes);

}  // namespace zr4::fuzz

// An invariant of a reader's result; a broken one is a finding, so the process stops for libFuzzer.
#define ZR4_FUZZ_CHECK(cond)                                                          \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (false)
