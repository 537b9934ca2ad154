#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "util/result.h"

namespace zr4::io {

// Reads a whole file. The error text names the path and the reason.
Result<std::string> readFile(const std::string& path);
// Reads at most the first maxBytes of a file, so that a huge file never becomes a huge allocation.
Result<std::string> readFileHead(const std::string& path, size_t maxBytes);

// Splits text into lines at CR LF, LF CR, CR or LF. A final line without an end is kept; no empty line is
// produced after a final line end.
std::vector<std::string> splitLines(const std::string& text);
// Joins lines, each followed by CR LF.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// One file to be written: the target path and its whole content.
struct FileContent {
  std::string path;
  std::string bytes;
};

// Writes files so that no target is ever lost: each is written to a temporary file beside its target
// and flushed to disk; only when every temporary is complete are they renamed over their targets, in
// the order given. A target written in one letter case replaces an existing file of another case, so
// the folder never ends up with two copies. On failure every target holds its old content (when the
// rename of a later file fails, the targets already replaced are put back from a second link kept until
// the end), the temporaries are removed, and the error names the path and the reason. A process killed
// between two renames can leave a mixed set of complete files and a stray temporary, never a half file.
Status writeFilesSafely(const std::vector<FileContent>& files);
Status writeFileSafely(const std::string& path, const std::string& bytes);

// Every write-side step of the functions above, in the order they happen.
enum class IoStep { Create, Write, Flush, Close, Rename };

// The seam for failure tests: when set, the hook is asked before every step and a returned text makes
// that step fail with that reason. Pass nullptr to remove it.
using IoFaultHook = std::function<std::optional<std::string>(IoStep step, const std::string& path)>;
void setIoFaultHook(IoFaultHook hook);

// Temporary files carry this marker in their names; readers never take them for real files.
inline constexpr const char* kTempMarker = ".zr4tmp";

}  // namespace zr4::io
