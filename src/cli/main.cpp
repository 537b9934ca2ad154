#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "model/batch_change.h"
#include "model/unit_check.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// Shell32 only for CommandLineToArgvW.
#include <shellapi.h>
#endif

namespace {

struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(const zr4::cli::Args&);
  bool takesPair;  // names an equipment pair, so --names and --ext apply
  const char* details = nullptr;  // more help after the usage line
};

constexpr const char* kQueryHelp =
    "QUERY: terms separated by blanks, all of which must hold.\n"
    "  Tiger                 the unit name contains the word (letter case does not count)\n"
    "  \"King Tiger\"          double quotes keep blanks inside a term\n"
    "  FIELD OP VALUE        OP is = != < <= > >=; FIELD an export column (hard_attack, year_avail,\n"
    "                        ...), unit or class (number or TK, INF, ...); name, icon (or icon_name)\n"
    "                        and country (number or name of the game text) take only = and !=\n"
    "  e.g. --where \"class=TK country=Kestmoor year_avail>=43\"\n"
    "  --game GDIR           folder of gui97.<ext> for country names (default: the pair's folder)\n"
    "A malformed query or change is refused (exit 1); no matching unit is no error (0, \"0 units\").\n";

// The edit command's help: the operators each field takes and the range the unit editor allows, from the
// field table.
std::string editHelp() {
  using Kind = zr4::BatchField::Kind;
  std::string text =
      "ASSIGN: FIELD=VALUE, FIELD+=N, FIELD-=N or FIELD*=P% (rounded, halves to even), e.g.\n"
      "  hard_attack+=2  prestige_cost*=110%  icon_name=tank02  year_expired=45  class=TK\n"
      "Fields, the operators they take and their ranges:\n";
  std::string numbers;
  std::string lists;
  for (const zr4::BatchField& field : zr4::batchFields()) {
    // The 22 unknown bytes are one entry.
    if (field.name.starts_with("unknown6(") && field.name != "unknown6(0)") continue;
    std::string entry(field.name);
    if (field.name == "unknown6(0)") entry += " .. unknown6(21)";
    if (field.kind == Kind::Number || field.kind == Kind::List) {
      std::string& group = field.kind == Kind::Number ? numbers : lists;
      group += (group.empty() ? "" : ", ") + entry + " " + std::to_string(field.low) + ".." + std::to_string(field.high);
    }
  }
  auto wrapped = [](const std::string& items) {
    std::string out = "     ";
    size_t width = 5;
    size_t begin = 0;
    while (begin < items.size()) {
      size_t end = items.find(", ", begin);
      std::string item = items.substr(begin, end == std::string::npos ? std::string::npos : end - begin + 1);
      if (width + item.size() + 1 > 100) {
        out += "\n     ";
        width = 5;
      }
      out += " " + item;
      width += item.size() + 1;
      begin = end == std::string::npos ? items.size() : end + 2;
    }
    return out + "\n";
  };
  text += "  = += -= *=P%:\n" + wrapped(numbers);
  text += "  = only (class also by name: TK, INF, ...):\n" + wrapped(lists);
  text += "  unit_special(1), unit_special(2): =N (0..255), +=B / -=B sets / clears bit B (1..8)\n"
          "  country: +=COUNTRY / -=COUNTRY sets / clears a country (name or number 0..31)\n"
          "  icon_name (or icon): =NAME, 1 to 6 letters, digits or signs, stored in lower case\n"
          "A value outside the field's range refuses the whole change; nothing is written.\n"
          "Prints 'unit N FIELD: OLD -> NEW' per changed field, an 'also:' line for what the save renumbers\n"
          "or trims besides, and a count; --dry-run writes nothing.\n";
  return text;
}

// check's help: its rules with their severities, from the rule table.
std::string checkHelp() {
  std::string text = "Lists findings as 'severity [rule] message' (--format csv: Index,Rule,Severity,Message).\n";
  for (zr4::CheckSeverity severity : {zr4::CheckSeverity::Error, zr4::CheckSeverity::Warning}) {
    text += severity == zr4::CheckSeverity::Error ? "Errors:\n" : "Warnings:\n";
    for (const zr4::CheckRule& rule : zr4::checkRules()) {
      if (rule.severity != severity) continue;
      text += "  " + std::string(rule.id) + std::string(rule.id.size() < 16 ? 16 - rule.id.size() : 1, ' ') +
              std::string(rule.description) + (rule.needsGame ? " (needs --game)" : "") + "\n";
    }
  }
  return text;
}

constexpr const char* kCheckExitStatus =
    "Exit status: 0 no errors (warnings allowed), 1 errors found, 2 trouble (usage, a pair or the game folder\n"
    "unreadable).\n";

constexpr const char* kListHelp =
    "Prints the matching units as CSV in the export's format (Windows-1252), only the --fields columns\n"
    "(comma-separated export column names) when given; the count goes to the standard error.\n";

constexpr Command kCommands[] = {
    {"demo", "demo DIR [--program-folder PDIR] [--units N] [--icons N] [--members N] [--force]   make a demo game folder",
     zr4::cli::runDemo, false},
    {"copy", "copy SRC DST [--to-ext EXT] [--force]   write the pair of SRC into DST as the editor saves it",
     zr4::cli::runCopy, true},
    {"info", "info DIR                      summary of the equipment pair in DIR", zr4::cli::runInfo, true},
    {"archive", "archive DIR                   list the members of DIR/bastion.dat", zr4::cli::runArchive, false},
    {"render-icon",
     "render-icon DIR NAME [-o FILE.png] [--image K] [--scale 1..32] [--size 8..1024]   draw one image of a shape",
     zr4::cli::runRenderIcon, false},
    {"report", "report DIR --archive ADIR [-o FILE]   icon usage report", zr4::cli::runReport, true},
    {"suffix", "suffix add|remove DIR          play-by-e-mail name suffixes", zr4::cli::runSuffix, true},
    {"export-csv", "export-csv DIR [-o FILE]      comma-separated export", zr4::cli::runExportCsv, true},
    {"import-csv", "import-csv DIR FILE [--encoding cp1252|utf-8] [--dry-run]   take units from a CSV or TSV file",
     zr4::cli::runImportCsv, true},
    {"check",
     "check DIR [--game GAMEDIR] [--program-folder PDIR] [--format text|csv]   list what is wrong in the units",
     zr4::cli::runCheck, true},
    {"mel2wav", "mel2wav FILE.mel [-o FILE.wav]   convert a game sound", zr4::cli::runMel2Wav, false},
    {"edit", "edit DIR --where QUERY --set ASSIGN [--set ASSIGN ...] [--dry-run] [--game GDIR]   change many units",
     zr4::cli::runEdit, true},
    {"list", "list DIR [--where QUERY] [--fields a,b,..] [--game GDIR]   the matching units as CSV", zr4::cli::runList,
     true, kListHelp},
    {"diff", "diff A B [--format text|csv]      field-level difference of two pairs", zr4::cli::runDiff, false},
    {"merge", "merge BASE OURS THEIRS -o OUT [--prefer ours|theirs] [--report FILE] [--force]   merge two mods",
     zr4::cli::runMerge, false},
};

constexpr const char* kPairOptionsHelp =
    "A pair is named by the folder holding equip97.eqp and its names file;\n"
    "  --names DIR   the names file lies in DIR instead\n"
    "  --ext EXT     extension of the names file: txt (default), deu or fra\n";
constexpr const char* kExitStatusHelp =
    "Exit status: 0 success, 1 input refused or output not written, 2 usage error.\n";

void usage(std::FILE* out = stderr) {
  std::fprintf(out, "usage: zr4-equip COMMAND ARGS...   (zr4-equip COMMAND --help for one command)\ncommands:\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %.*s\n", static_cast<int>(c.usage.size()), c.usage.data());
}

// The help of the commands whose options and exit statuses are their own, or null.
const char* ownHelp(std::string_view name) {
  if (name == "diff") return zr4::cli::kDiffHelp;
  if (name == "merge") return zr4::cli::kMergeHelp;
  return nullptr;
}

bool wantsHelp(int argc, char** argv) {
  for (int i = 2; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

// Output that never reached standard output (a full disk, a closed pipe) is a failure like any other.
static int finished(int code) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "zr4-equip: cannot write to the standard output\n");
    return code == 0 ? 1 : code;
  }
  return code;
}

static int runCommand(int argc, char** argv) {
  if (argc < 2) {
    usage();
    return 2;
  }
  std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::printf("zr4-equip %s: batch jobs on ZR4 equipment files\n", ZR4_VERSION_TEXT);
    usage(stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("zr4-equip %s\n", ZR4_VERSION_TEXT);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (c.name != name) continue;
    if (wantsHelp(argc, argv)) {
      if (const char* own = ownHelp(c.name)) {
        std::printf("usage: zr4-equip %.*s\n%s", static_cast<int>(c.usage.size()), c.usage.data(), own);
        return 0;
      }
      std::printf("usage: zr4-equip %.*s\n", static_cast<int>(c.usage.size()), c.usage.data());
      if (c.name == "edit") std::printf("%s", editHelp().c_str());
      if (c.name == "check") std::printf("%s", checkHelp().c_str());
      if (c.details) std::printf("%s", c.details);
      if (c.name == "edit" || c.name == "list") std::printf("%s", kQueryHelp);
      std::printf("%s%s", c.takesPair ? kPairOptionsHelp : "", c.name == "check" ? kCheckExitStatus : kExitStatusHelp);
      return 0;
    }
    return c.run(zr4::cli::Args(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "zr4-equip: unknown command '%s'\n", argv[1]);
  usage();
  return 2;
}

#ifdef _WIN32
// Windows hands main() its arguments in the ANSI code page, which loses names outside it; paths are UTF-8
// text in this program, so the arguments are taken from the wide command line. Standard output and error
// are binary, so that a CSV or a list written there has the same bytes as on other systems (text mode would
// turn every LF into CR LF, and a CR LF into CR CR LF).
static std::vector<std::string> utf8Arguments() {
  std::vector<std::string> out;
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return out;
  for (int i = 0; i < count; ++i) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? static_cast<size_t>(size) : 1, '\0');
    if (size > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
    text.resize(text.size() - 1);
    out.push_back(std::move(text));
  }
  ::LocalFree(wide);
  return out;
}
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // A command lives for milliseconds and frees its few large buffers (the files read, the table, the text
  // written) only to take the next: from the heap they are reused in place, where separate mappings would
  // be faulted in page by page and handed back each time.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
  // The last line of defence: whatever escapes a command is reported, never an abort.
  try {
#ifdef _WIN32
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments = utf8Arguments();
    std::vector<char*> pointers;
    for (std::string& a : arguments) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    if (!arguments.empty()) {
      argc = static_cast<int>(arguments.size());
      argv = pointers.data();
    }
#endif
    return finished(runCommand(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zr4-equip: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "zr4-equip: unexpected failure\n");
  }
  return 1;
}
