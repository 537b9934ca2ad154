/*
 * Keeps command outputs away from the pair's input files and from each other. pairInputs looks up
 * the existing data and names files without regard to letter case, and refuseOutputOverInput
 * checks a planned output against each of them before anything is written. outputsCollide compares
 * two outputs that need not exist yet: first as files, then by file name and folder.
 */
#include "output_check.h"

#include <filesystem>
#include <optional>

#include "io/file_io.h"
#include "io/paths.h"
#include "io/platform.h"
#include "util/text.h"
#include "model/equipment_file.h"

namespace zr4::cli {

std::vector<std::string> pairInputs(const PairLocation& pair) {
  std::vector<std::string> inputs;
  if (std::optional<std::string> eqp = io::findFileNoCase(pair.dataFolder, kEqpFileName)) inputs.push_back(*eqp);
  if (std::optional<std::string> names =
          io::findFileNoCase(pair.namesFolder, std::string(kNamesFileBase) + pair.textExtension)) {
    inputs.push_back(*names);
  }
  return inputs;
}

int refuseOutputOverInput(const char* command, const std::string& output, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    if (io::outputReplacesInput(output, input)) {
      return usageError(command, "the output " + output + " is the input " + input + "; nothing was written");
    }
  }
  return 0;
}

bool outputsCollide(const std::string& a, const std::string& b) {
  // Tried both ways round, as outputReplacesInput takes its two paths in the roles of output and
  // input.
  if (io::outputReplacesInput(a, b) || io::outputReplacesInput(b, a)) return true;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path pa = fs::absolute(io::fsPath(a), error);
  const fs::path pb = fs::absolute(io::fsPath(b), error);
  // Different file names, letter case aside, can never be one file, so the folder test is skipped.
  if (!equalsNoCase(io::pathText(pa.filename()), io::pathText(pb.filename()))) return false;
  const fs::path folderA = pa.parent_path();
  const fs::path folderB = pb.parent_path();
  // When both folders exist, the file system decides whether they are one folder, links included.
  if (fs::exists(folderA, error) && fs::exists(folderB, error)) return fs::equivalent(folderA, folderB, error);
  // A folder still to be made: the same text, letter case aside, names the same one.
  return equalsNoCase(io::pathText(folderA.lexically_normal()), io::pathText(folderB.lexically_normal()));
}

}  // namespace zr4::cli
