/*
 * Implements mel2wav, which converts one .mel file to a .wav file with convertMelToWav and prints
 * the path written. Without -o, the output path is the input path with its extension replaced by
 * .wav.
 */
#include <cstdio>
#include <filesystem>

#include "cli_args.h"
#include "commands.h"
#include "io/platform.h"
#include "output_check.h"
#include "sound/wav_file.h"

namespace zr4::cli {

int runMel2Wav(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {"-o"});
  if (!parsed.error.empty()) return usageError("mel2wav", parsed.error);
  if (parsed.positional.size() != 1) return usageError("mel2wav", "expects one FILE.mel");
  const std::string& melPath = parsed.positional[0];
  std::string wavPath = parsed.value("-o");
  // For example, "songs/a.mel" gives "songs/a.wav". The path goes through fsPath and back through
  // pathText rather than plain string editing.
  if (wavPath.empty()) wavPath = zr4::io::pathText(zr4::io::fsPath(melPath).replace_extension(".wav"));
  // The check runs before conversion, so "-o" naming the .mel file itself is refused before it
  // could be replaced.
  if (int code = refuseOutputOverInput("mel2wav", wavPath, {melPath})) return code;
  if (Status s = convertMelToWav(melPath, wavPath); !s) return fail("mel2wav", s.error());
  std::printf("%s\n", wavPath.c_str());
  return 0;
}

}  // namespace zr4::cli
