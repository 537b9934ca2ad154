#include "output_check.h"

#include <optional>

#include "io/file_io.h"
#include "io/paths.h"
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

}  // namespace zr4::cli
