#include "io/safe_write.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "io/file_io.h"
#include "io/platform.h"
#include "util/text.h"

namespace fs = std::filesystem;

namespace zr4::io {

namespace {

IoFaultHook& faultHook() {
  static IoFaultHook hook;
  return hook;
}

std::chrono::milliseconds& lockWait() {
  static std::chrono::milliseconds wait{3000};
  return wait;
}

std::optional<std::string> injectedFault(IoStep step, const std::string& path) {
  if (!faultHook()) return std::nullopt;
  return faultHook()(step, path);
}

std::string reasonOf(int error) { return std::strerror(error); }

std::string absolutePath(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fsPath(path), ec);
  return ec ? path : pathText(p);
}

std::string folderOf(const std::string& path) {
  fs::path parent = fsPath(path).parent_path();
  return parent.empty() ? std::string(".") : pathText(parent);
}

std::string fileNameOf(const std::string& path) { return pathText(fsPath(path).filename()); }

using sys::entryExists;
using sys::sameFile;

// A hidden name beside `path` that no reader takes for a real file.
std::string tempPathFor(const std::string& path) {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char* const kHex = "0123456789abcdef";
  // The process id keeps a forked child and its parent, which share the generator's state, apart.
  std::string suffix = std::to_string(sys::processId()) + "-";
  for (uint64_t v = rng(), i = 0; i < 12; ++i, v >>= 4) suffix.push_back(kHex[v & 15]);
  return pathText(fsPath(folderOf(path)) / fsPath("." + fileNameOf(path) + kTempMarker + suffix));
}

// Follows symbolic links from `path` to the file they finally name, which need not exist yet.
Result<std::string> resolveLinks(const std::string& path) {
  fs::path p = fsPath(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return pathText(p);
    fs::path to = fs::read_symlink(p, ec);
    if (ec) return Error{ec.message()};
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return Error{reasonOf(ELOOP)};
}

// --- single steps, each asked of the seam first ---------------------------------------------------------

std::optional<std::string> doRename(IoStep kind, const std::string& from, const std::string& to) {
  if (auto fault = injectedFault(kind, to)) return fault;
  if (int error = sys::renameOver(from, to)) return reasonOf(error);
  return std::nullopt;
}

std::optional<std::string> doRemove(IoStep kind, const std::string& path) {
  if (auto fault = injectedFault(kind, path)) return fault;
  if (int error = sys::removeFile(path); error != 0 && error != ENOENT) return reasonOf(error);
  return std::nullopt;
}

std::optional<std::string> syncFolder(const std::string& folder) {
  if (auto fault = injectedFault(IoStep::SyncFolder, folder)) return fault;
  sys::syncFolder(folder);
  return std::nullopt;
}

std::optional<std::string> writeAll(sys::OutFile& file, const std::string& path, std::string_view bytes) {
  constexpr size_t kChunk = 64 * 1024;
  size_t done = 0;
  do {
    if (auto fault = injectedFault(IoStep::Write, path)) return fault;
    const size_t end = std::min(bytes.size(), done + kChunk);
    while (done < end) {
      const long n = file.write(bytes.data() + done, end - done);
      if (n <= 0) return reasonOf(n < 0 ? static_cast<int>(-n) : EIO);
      done += static_cast<size_t>(n);
    }
  } while (done < bytes.size());
  return std::nullopt;
}

// A file's content: ready bytes, or made piece by piece while it is written.
struct Content {
  std::string_view bytes;
  const ContentWriter* writer = nullptr;
};

std::optional<std::string> writeContent(sys::OutFile& file, const std::string& path, const Content& content) {
  if (!content.writer) return writeAll(file, path, content.bytes);
  std::optional<std::string> failure;
  bool wrote = false;
  (*content.writer)([&](std::string_view piece) {
    if (failure) return false;
    wrote = true;
    failure = writeAll(file, path, piece);
    return !failure;
  });
  // An empty content still passes the write step once, as ready bytes do.
  if (!wrote && !failure) failure = writeAll(file, path, std::string_view());
  return failure;
}

struct OldFile {
  bool exists = false;
  sys::FileInfo st;
};

// Creates `temp`, writes all bytes, gives it the old file's owner, group and bits, and flushes it to disk.
std::optional<std::string> writeTemp(const std::string& temp, const Content& content, const OldFile& old,
                                     bool durable = true) {
  if (auto fault = injectedFault(IoStep::Create, temp)) return fault;
  sys::OutFile file;
  if (int error = file.createNew(temp, old.exists)) return reasonOf(error);
  auto fail = [&](std::string reason) {
    file.close();
    sys::removeFile(temp);
    return std::optional<std::string>(std::move(reason));
  };
  if (old.exists) {
    if (int error = file.keepOwnerAndBits(old.st)) return fail(reasonOf(error));
  }
  if (auto reason = writeContent(file, temp, content)) return fail(*reason);
  if (auto fault = injectedFault(IoStep::Flush, temp)) return fail(*fault);
  if (durable) {
    if (int error = file.flush()) return fail(reasonOf(error));
  }
  if (auto fault = injectedFault(IoStep::Close, temp)) return fail(*fault);
  if (int error = file.close()) {
    sys::removeFile(temp);
    return reasonOf(error);
  }
  return std::nullopt;
}

// A second link to `path`, or a copy where the file system has no hard links.
std::optional<std::string> keepCopy(const std::string& path, const std::string& copy) {
  if (auto fault = injectedFault(IoStep::Link, copy)) return fault;
  // In a shared folder with the sticky bit, a link to another user's file could not be removed again.
  if (!sys::linkWouldBeStuck(path) && sys::hardLink(path, copy) == 0) return std::nullopt;
  std::error_code ec;
  fs::copy_file(fsPath(path), fsPath(copy), ec);
  if (ec) return ec.message();
  return std::nullopt;
}

// --- identities: what a file is, so that a journal acts only on the very files it wrote -------------------

struct Identity {
  bool present = false;
  uint64_t size = 0;
  uint64_t hash = 0;
  uint64_t volume = 0;
  uint64_t id = 0;
};

constexpr uint64_t kHashStart = 14695981039346656037ull;

uint64_t hashBytes(uint64_t hash, std::string_view bytes) {
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The identity of a regular file reached without following a symbolic link; nothing for a link, a folder,
// anything else or an unreadable file.
std::optional<Identity> identityOf(const std::string& path) {
  sys::FileInfo info;
  if (sys::linkStatus(path, info) != 0 || info.kind != sys::Kind::Regular) return std::nullopt;
  std::ifstream in(fsPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  Identity identity{true, 0, kHashStart, info.volume, info.id};
  std::string buffer(64 * 1024, '\0');
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<size_t>(in.gcount());
    identity.size += got;
    identity.hash = hashBytes(identity.hash, std::string_view(buffer.data(), got));
  }
  if (in.bad()) return std::nullopt;
  return identity;
}

// How a file on disk stands against a recorded identity. `sameFile` also asks for the same file id, where
// the folder is still the one the save wrote into; a copied or moved folder only keeps the contents.
enum class Found { Absent, Matches, Other };

Found compare(const std::string& path, const Identity& recorded, bool sameFile) {
  if (!entryExists(path)) return Found::Absent;
  std::optional<Identity> now = identityOf(path);
  if (!now || !recorded.present || now->size != recorded.size || now->hash != recorded.hash) return Found::Other;
  if (sameFile && (now->volume != recorded.volume || now->id != recorded.id)) return Found::Other;
  return Found::Matches;
}

// --- the plan of a save, which is also what its journal records ------------------------------------------

struct Target {
  std::string shown;  // the path as the caller named it, for messages
  std::string given;  // the same, absolute
  std::string final;  // the file that receives the bytes (the end of any symbolic links)
  std::string temp;
  std::string backup;  // second link to the old file while a save can still be undone; "" when none
  bool stream = false;
  bool replacesFinal = false;  // a file already has the final name
  bool linked = false;         // the final lies in another folder than the given name (a symbolic link)
  OldFile old;                 // the file replaced (or its copy in another letter case), whose bits are kept
  Identity written;            // the complete temporary
  Identity replaced;           // the file it replaces; not present when there is none
};

struct Retired {  // an old copy of a target in another letter case, removed by the save
  std::string path;
  std::string backup;
  size_t target = 0;
  Identity identity;
};

struct Plan {
  std::vector<Target> targets;
  std::vector<Retired> retired;
  Identity folder;  // the journal's folder when the journal was written
};

enum class JournalState { Prepare, Commit, Rollback };

std::string field(const std::string& text) { return std::to_string(text.size()) + ":" + text + "\n"; }

std::string identityField(const Identity& i) {
  if (!i.present) return field("-");
  return field(std::to_string(i.size) + " " + std::to_string(i.hash) + " " + std::to_string(i.volume) + " " +
               std::to_string(i.id));
}

// Every name in a journal is a plain file name in the folder of the target it belongs to (or beside the file
// a target's link names): a folder moved or copied keeps its journal working.
std::string journalText(JournalState state, const Plan& plan) {
  std::string out = "zr4 save journal 2\n";
  out += state == JournalState::Prepare ? "prepare\n" : state == JournalState::Commit ? "commit\n" : "rollback\n";
  out += "folder\n" + identityField(plan.folder);
  for (const Target& t : plan.targets) {
    out += "file\n" + field(fileNameOf(t.given)) + field(fileNameOf(t.final)) + field(t.linked ? "linked" : "here") +
           field(fileNameOf(t.temp)) + field(t.backup.empty() ? std::string() : fileNameOf(t.backup)) +
           identityField(t.written) + identityField(t.replaced);
  }
  for (const Retired& r : plan.retired) {
    out += "retire\n" + field(std::to_string(r.target)) + field(fileNameOf(r.path)) +
           field(r.backup.empty() ? std::string() : fileNameOf(r.backup)) + identityField(r.identity);
  }
  out += "end\n";
  return out;
}

// What a journal holds, as names; paths are made from them and the folders of the targets being recovered.
struct JournalTarget {
  std::string name, final, temp, backup;
  bool linked = false;
  Identity written, replaced;
};
struct JournalRetired {
  size_t target = 0;
  std::string name, backup;
  Identity identity;
};
struct Journal {
  JournalState state = JournalState::Prepare;
  Identity folder;
  std::vector<JournalTarget> targets;
  std::vector<JournalRetired> retired;
};

class JournalReader {
 public:
  explicit JournalReader(const std::string& text) : text_(text) {}
  std::optional<std::string> line() {
    size_t end = text_.find('\n', at_);
    if (end == std::string::npos) return std::nullopt;
    std::string out = text_.substr(at_, end - at_);
    at_ = end + 1;
    return out;
  }
  std::optional<std::string> field() {
    size_t colon = text_.find(':', at_);
    if (colon == std::string::npos || colon == at_ || colon - at_ > 6) return std::nullopt;
    size_t length = 0;
    for (size_t i = at_; i < colon; ++i) {
      if (text_[i] < '0' || text_[i] > '9') return std::nullopt;
      length = length * 10 + static_cast<size_t>(text_[i] - '0');
    }
    if (colon + 1 + length >= text_.size() || text_[colon + 1 + length] != '\n') return std::nullopt;
    std::string out = text_.substr(colon + 1, length);
    at_ = colon + 2 + length;
    return out;
  }
  std::optional<Identity> identity() {
    std::optional<std::string> text = field();
    if (!text) return std::nullopt;
    if (*text == "-") return Identity{};
    Identity i;
    i.present = true;
    uint64_t* parts[] = {&i.size, &i.hash, &i.volume, &i.id};
    size_t at = 0;
    for (uint64_t* part : parts) {
      if (at > text->size()) return std::nullopt;
      const size_t end = std::min(text->find(' ', at), text->size());
      if (end == at || end - at > 20) return std::nullopt;
      uint64_t value = 0;
      for (size_t k = at; k < end; ++k) {
        const char c = (*text)[k];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
      }
      *part = value;
      at = end + 1;
    }
    if (at != text->size() + 1) return std::nullopt;
    return i;
  }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

// A plain file name: no folder part, no parent, no drive, nothing a file system reads as a path.
bool isPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

bool isHiddenCopyName(const std::string& copy, const std::string& of) {
  const std::string prefix = "." + of + kTempMarker;
  return copy.size() > prefix.size() && equalsNoCase(copy.substr(0, prefix.size()), prefix);
}

constexpr size_t kMaxJournalFiles = 16;

std::optional<Journal> parseJournal(const std::string& text) {
  JournalReader in(text);
  Journal journal;
  if (in.line() != "zr4 save journal 2") return std::nullopt;
  std::optional<std::string> state = in.line();
  if (state == "prepare") {
    journal.state = JournalState::Prepare;
  } else if (state == "commit") {
    journal.state = JournalState::Commit;
  } else if (state == "rollback") {
    journal.state = JournalState::Rollback;
  } else {
    return std::nullopt;
  }
  if (in.line() != "folder") return std::nullopt;
  std::optional<Identity> folder = in.identity();
  if (!folder) return std::nullopt;
  journal.folder = *folder;
  for (;;) {
    std::optional<std::string> kind = in.line();
    if (kind == "end") break;
    if (journal.targets.size() + journal.retired.size() >= kMaxJournalFiles) return std::nullopt;
    if (kind == "file") {
      JournalTarget t;
      auto name = in.field(), final = in.field(), where = in.field(), temp = in.field(), backup = in.field();
      auto written = in.identity(), replaced = in.identity();
      if (!name || !final || !where || !temp || !backup || !written || !replaced) return std::nullopt;
      if (*where != "here" && *where != "linked") return std::nullopt;
      t = JournalTarget{*name, *final, *temp, *backup, *where == "linked", *written, *replaced};
      if (!isPlainName(t.name) || !isPlainName(t.final) || !isHiddenCopyName(t.temp, t.final)) return std::nullopt;
      if (!isPlainName(t.temp) || (!t.backup.empty() && (!isPlainName(t.backup) || !isHiddenCopyName(t.backup, t.final))))
        return std::nullopt;
      if (!t.linked && t.final != t.name && !equalsNoCase(t.final, t.name)) return std::nullopt;
      journal.targets.push_back(std::move(t));
    } else if (kind == "retire") {
      auto index = in.field(), name = in.field(), backup = in.field();
      auto identity = in.identity();
      if (!index || !name || !backup || !identity || index->empty() || index->size() > 2) return std::nullopt;
      JournalRetired r;
      for (char c : *index) {
        if (c < '0' || c > '9') return std::nullopt;
        r.target = r.target * 10 + static_cast<size_t>(c - '0');
      }
      r.name = *name;
      r.backup = *backup;
      r.identity = *identity;
      if (r.target >= journal.targets.size() || !isPlainName(r.name)) return std::nullopt;
      if (!equalsNoCase(r.name, journal.targets[r.target].name)) return std::nullopt;
      if (!r.backup.empty() && (!isPlainName(r.backup) || !isHiddenCopyName(r.backup, r.name))) return std::nullopt;
      journal.retired.push_back(std::move(r));
    } else {
      return std::nullopt;
    }
  }
  if (journal.targets.empty() || in.line().has_value()) return std::nullopt;
  return journal;
}

// Writes the journal under a hidden name, then gives it its name: a journal is either whole or absent. The
// first journal of a save only lists what the save is about to create; lost in a power cut it costs nothing
// (an unreadable journal is set aside, and the leftovers beside the targets go by their names), so it is not
// flushed to disk.
std::optional<std::string> writeJournal(const std::string& path, JournalState state, const Plan& plan) {
  const bool durable = state != JournalState::Prepare;
  const std::string temp = tempPathFor(path);
  if (auto reason = writeTemp(temp, Content{journalText(state, plan)}, OldFile{}, durable)) return reason;
  if (auto reason = doRename(IoStep::Rename, temp, path)) {
    sys::removeFile(temp);
    return reason;
  }
  return durable ? syncFolder(folderOf(path)) : std::nullopt;
}

std::set<std::string> foldersOf(const Plan& plan) {
  std::set<std::string> folders;
  for (const Target& t : plan.targets) folders.insert(folderOf(t.final));
  for (const Retired& r : plan.retired) folders.insert(folderOf(r.path));
  return folders;
}

// Removes the second links (or copies) of the old files that a save kept for putting them back.
void removeKeptCopies(const Plan& plan) {
  for (const Target& t : plan.targets) {
    if (!t.backup.empty()) doRemove(IoStep::Cleanup, t.backup);
  }
  for (const Retired& r : plan.retired) {
    if (!r.backup.empty()) doRemove(IoStep::Cleanup, r.backup);
  }
}

void finishJournal(const Plan& plan, const std::string& journalPath) {
  removeKeptCopies(plan);
  if (!journalPath.empty() && !doRemove(IoStep::Cleanup, journalPath)) syncFolder(folderOf(journalPath));
}

// Whether a file may be checked by content alone: only in the journal's own folder, once that folder is no
// longer the one the save wrote into (moved to another disk, copied, opened on another system). A file
// reached through a link, or in another folder, must still be the very same file.
struct Strictness {
  bool folderKept = true;
  std::string journalFolder;
  bool sameFileNeeded(const std::string& path, bool linked) const {
    return folderKept || linked || folderOf(path) != journalFolder;
  }
};

// Why a commit can not be rolled forward: a file that is not the one the save wrote or replaced.
std::vector<std::string> forwardProblems(const Plan& plan, const Strictness& strict) {
  std::vector<std::string> problems;
  for (const Target& t : plan.targets) {
    const bool same = strict.sameFileNeeded(t.final, t.linked);
    const Found temp = compare(t.temp, t.written, same);
    if (temp == Found::Matches) {
      const Found final = t.replaced.present ? compare(t.final, t.replaced, same)
                                             : (entryExists(t.final) ? Found::Other : Found::Absent);
      if (t.replaced.present && final == Found::Absent) {
        problems.push_back(t.shown + " is gone");
      } else if (t.replaced.present ? final != Found::Matches : final != Found::Absent) {
        problems.push_back(t.shown + " is newer than that save");
      }
    } else if (temp == Found::Absent) {
      const Found final = compare(t.final, t.written, same);
      if (final == Found::Absent) {
        problems.push_back(t.shown + " is gone");
      } else if (final != Found::Matches) {
        problems.push_back(t.shown + " is newer than that save");
      }
    } else {
      problems.push_back("the new " + t.shown + " that the save wrote was changed");
    }
  }
  for (const Retired& r : plan.retired) {
    if (compare(r.path, r.identity, strict.sameFileNeeded(r.path, false)) == Found::Other)
      problems.push_back(r.path + " is newer than that save");
  }
  return problems;
}

// Why a target can not be put back as it was before the save.
std::optional<std::string> rollbackProblem(const Target& t, const Strictness& strict) {
  const bool same = strict.sameFileNeeded(t.final, t.linked);
  if (!t.replaced.present) {
    return compare(t.final, t.written, same) == Found::Other ? std::optional(t.shown + " is newer than that save")
                                                             : std::nullopt;
  }
  const Found backup = compare(t.backup, t.replaced, same);
  const Found asOld = compare(t.final, t.replaced, same);
  if (backup == Found::Matches) {
    if (asOld == Found::Matches || compare(t.final, t.written, same) == Found::Matches) return std::nullopt;
    return t.shown + (asOld == Found::Absent ? " is gone" : " is newer than that save");
  }
  if (backup == Found::Absent && asOld == Found::Matches) return std::nullopt;
  if (asOld == Found::Absent) return t.shown + " is gone";
  return backup == Found::Absent ? t.shown + " is newer than that save"
                                 : "the copy of the old " + t.shown + " that the save kept was changed";
}

std::optional<std::string> retiredProblem(const Retired& r, const Strictness& strict) {
  const bool same = strict.sameFileNeeded(r.path, false);
  const Found now = compare(r.path, r.identity, same);
  if (now == Found::Other) return r.path + " is newer than that save";
  if (now == Found::Absent && compare(r.backup, r.identity, same) != Found::Matches) return r.path + " is gone";
  return std::nullopt;
}

std::vector<std::string> rollbackProblems(const Plan& plan, const Strictness& strict) {
  std::vector<std::string> problems;
  for (const Target& t : plan.targets) {
    if (auto problem = rollbackProblem(t, strict)) problems.push_back(*problem);
  }
  for (const Retired& r : plan.retired) {
    if (auto problem = retiredProblem(r, strict)) problems.push_back(*problem);
  }
  return problems;
}

// The end of a save: every complete temporary takes its target's place, old copies in another letter case
// go, then the kept copies and the journal. Each file is checked just before it is acted on, so that a file
// changed by another program is never replaced or removed. Safe to run again after an interruption.
std::optional<std::string> rollForward(const Plan& plan, const std::string& journalPath, const Strictness& strict,
                                       std::string* failedPath = nullptr) {
  auto problem = [&](const std::string& path, const std::string& what) {
    if (failedPath) *failedPath = path;
    return std::optional<std::string>(what + " was changed or removed by another program while it was being saved");
  };
  for (const Target& t : plan.targets) {
    const bool same = strict.sameFileNeeded(t.final, t.linked);
    if (compare(t.temp, t.written, same) == Found::Absent && compare(t.final, t.written, same) == Found::Matches)
      continue;
    if (auto fault = injectedFault(IoStep::Rename, t.final)) {
      if (failedPath) *failedPath = t.shown;
      return fault;
    }
    if (compare(t.temp, t.written, same) != Found::Matches) return problem(t.shown, "the new file");
    const Found old = t.replaced.present ? compare(t.final, t.replaced, same)
                                         : (entryExists(t.final) ? Found::Other : Found::Absent);
    if (old != (t.replaced.present ? Found::Matches : Found::Absent)) return problem(t.shown, "the file");
    if (int error = sys::renameOver(t.temp, t.final)) {
      if (failedPath) *failedPath = t.shown;
      return reasonOf(error);
    }
  }
  for (const Retired& r : plan.retired) {
    const Found now = compare(r.path, r.identity, strict.sameFileNeeded(r.path, false));
    if (now == Found::Absent) continue;
    if (now == Found::Other) return problem(r.path, "the file");
    if (auto reason = doRemove(IoStep::Remove, r.path)) {
      if (failedPath) *failedPath = r.path;
      return reason;
    }
  }
  for (const std::string& folder : foldersOf(plan)) {
    if (auto reason = syncFolder(folder)) return reason;
  }
  // From here the save is complete; what is left over is removed by the next save or load.
  finishJournal(plan, journalPath);
  return std::nullopt;
}

// Removes what a save stopped before its commit had created. No target has been touched yet, and a kept copy
// may be incomplete (a copy where the disk has no hard links), so nothing is put back. Files beside a linked
// target's file in another folder are left for the next save of that file.
std::optional<std::string> dropUncommitted(const Plan& plan, const std::string& journalPath) {
  for (const Target& t : plan.targets) {
    if (t.linked) continue;
    if (entryExists(t.temp)) {
      if (auto reason = doRemove(IoStep::Remove, t.temp)) return reason;
    }
    if (!t.backup.empty()) doRemove(IoStep::Cleanup, t.backup);
  }
  for (const Retired& r : plan.retired) {
    if (!r.backup.empty()) doRemove(IoStep::Cleanup, r.backup);
  }
  doRemove(IoStep::Cleanup, journalPath);
  return std::nullopt;
}

// Puts every target back as it was before the save, each only when it is still a file of this save (the
// new one or the old one); a file another program put in place stays. Safe to run again after an
// interruption at any point.
std::optional<std::string> rollBack(const Plan& plan, const std::string& journalPath, const Strictness& strict) {
  for (const Target& t : plan.targets) {
    const bool same = strict.sameFileNeeded(t.final, t.linked);
    if (compare(t.temp, t.written, same) == Found::Matches) {
      if (auto reason = doRemove(IoStep::Remove, t.temp)) return reason;
    }
    if (rollbackProblem(t, strict)) continue;
    if (!t.replaced.present) {
      // The target did not exist before the save: what now has its name came from the save.
      if (compare(t.final, t.written, same) == Found::Matches) {
        if (auto reason = doRemove(IoStep::Remove, t.final)) return reason;
      }
    } else if (compare(t.backup, t.replaced, same) == Found::Matches) {
      if (auto reason = doRename(IoStep::Rename, t.backup, t.final)) return reason;
    }
  }
  for (const Retired& r : plan.retired) {
    if (r.backup.empty() || retiredProblem(r, strict)) continue;
    const bool same = strict.sameFileNeeded(r.path, false);
    if (!entryExists(r.path) && compare(r.backup, r.identity, same) == Found::Matches) {
      if (auto reason = doRename(IoStep::Rename, r.backup, r.path)) return reason;
    }
  }
  for (const std::string& folder : foldersOf(plan)) {
    if (auto reason = syncFolder(folder)) return reason;
  }
  // A rename onto another link of the same file leaves the source in place.
  finishJournal(plan, journalPath);
  return std::nullopt;
}

// Hidden files in `folder` whose names start with `prefix` (letter case ignored).
std::vector<std::string> hiddenFilesStartingWith(const std::string& folder, const std::string& prefix) {
  std::error_code ec;
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(fsPath(folder), ec)) {
    const std::string name = pathText(entry.path().filename());
    if (name.size() > prefix.size() && equalsNoCase(name.substr(0, prefix.size()), prefix)) {
      found.push_back(pathText(entry.path()));
    }
  }
  return found;
}

// Removes hidden files whose names start with `prefix` (letter case ignored) from `folder`.
void removeLeftovers(const std::string& folder, const std::string& prefix) {
  for (const std::string& path : hiddenFilesStartingWith(folder, prefix)) doRemove(IoStep::Remove, path);
}

std::string upperName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string journalNameFor(const std::string& firstTarget) {
  return "." + upperName(fileNameOf(firstTarget)) + kJournalSuffix;
}

std::string journalPathFor(const std::string& firstTarget) {
  return pathText(fsPath(folderOf(firstTarget)) / fsPath(journalNameFor(firstTarget)));
}

std::string lockPathFor(const std::string& firstTarget) {
  return pathText(fsPath(folderOf(firstTarget)) / fsPath("." + upperName(fileNameOf(firstTarget)) + kLockSuffix));
}

// A visible name in `folder` that is not taken yet: `base`, else `base` with a number.
std::string freeVisiblePath(const std::string& folder, const std::string& base) {
  std::string path = pathText(fsPath(folder) / fsPath(base));
  for (int n = 2; entryExists(path) && n < 1000; ++n) path = pathText(fsPath(folder) / fsPath(base + "-" + std::to_string(n)));
  return path;
}

// Gives a journal that is not acted on, and the save's files that are still as the save made them, visible
// names in their folders, so that the user can choose; nothing else is touched. Returns what was kept.
std::vector<std::string> setAside(const std::string& journalPath, const Plan* plan, const Strictness& strict) {
  std::vector<std::string> kept;
  std::string base = fileNameOf(journalPath);
  while (!base.empty() && base.front() == '.') base.erase(0, 1);
  if (base.size() > std::strlen(kJournalSuffix)) base.resize(base.size() - std::strlen(kJournalSuffix));
  if (!plan) {
    const std::string aside = freeVisiblePath(folderOf(journalPath), base + ".interrupted-save-journal");
    if (sys::renameOver(journalPath, aside) == 0) kept.push_back(aside);
    return kept;
  }
  std::vector<std::string> files;
  for (const Target& t : plan->targets) {
    if (t.linked) continue;
    const bool same = strict.sameFileNeeded(t.final, t.linked);
    if (compare(t.temp, t.written, same) == Found::Matches) {
      const std::string aside = freeVisiblePath(folderOf(t.final), fileNameOf(t.final) + ".interrupted-save");
      if (sys::renameOver(t.temp, aside) == 0) files.push_back(aside);
    }
    // The old file as the save found it, where nothing else holds it any longer.
    sys::FileInfo kept1;
    sys::FileInfo now;
    const bool stillThere = sys::statPath(t.backup, kept1) == 0 && sys::statPath(t.final, now) == 0 &&
                            sys::sameFile(kept1, now);
    if (!t.backup.empty() && !stillThere && compare(t.backup, t.replaced, same) == Found::Matches) {
      const std::string aside = freeVisiblePath(folderOf(t.final), fileNameOf(t.final) + ".before-interrupted-save");
      if (sys::renameOver(t.backup, aside) == 0) files.push_back(aside);
    }
  }
  const std::string aside = freeVisiblePath(folderOf(journalPath), base + ".interrupted-save-journal");
  if (sys::renameOver(journalPath, aside) == 0) kept.push_back(aside);
  kept.insert(kept.end(), files.begin(), files.end());
  syncFolder(folderOf(journalPath));
  return kept;
}

std::string joinedList(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

std::string cannotWrite(const std::string& shown, const std::string& reason) {
  return "Cannot write " + shown + ": " + reason;
}

Status checkWritable(const std::string& shown, const std::string& file, const std::string& given,
                     const sys::FileInfo& st) {
  const std::string which = file == given ? "the file" : "the file " + file;
  if ((st.mode & 0222) == 0) return Error{cannotWrite(shown, which + " is read-only.")};
  if (int error = sys::checkWritable(file))
    return Error{cannotWrite(shown, which + " may not be written (" + reasonOf(error) + ").")};
  return {};
}

// Works out where the bytes for `path` go and what they replace, refusing what must not be written.
Status planTarget(const std::string& path, Plan& plan) {
  Target t;
  t.shown = path;
  t.given = absolutePath(path);
  sys::FileInfo st;
  if (sys::statPath(t.given, st) == 0) {
    if (st.kind == sys::Kind::Directory) return Error{cannotWrite(path, "it is a folder, not a file.")};
    if (st.kind != sys::Kind::Regular) {
      // A named pipe, a device or the standard output: written into as a stream, never replaced.
      t.stream = true;
      t.final = t.given;
      plan.targets.push_back(std::move(t));
      return {};
    }
  }

  const std::string name = fileNameOf(t.given);
  const bool exact = entryExists(t.given);
  std::vector<std::string> variants;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(fsPath(folderOf(t.given)), ec)) {
    const std::string other = pathText(entry.path().filename());
    if (other == name || !equalsNoCase(other, name)) continue;
    std::error_code ignored;
    if (fs::is_directory(entry.path(), ignored)) continue;  // a folder is no old copy of a file
    // One file on a case-blind disk.
    if (exact && fs::equivalent(entry.path(), fsPath(t.given), ignored)) continue;
    variants.push_back(pathText(entry.path()));
  }
  std::sort(variants.begin(), variants.end());

  // With no file of the exact name, a link in another letter case is the target to write through.
  std::string through = t.given;
  if (!exact) {
    auto link = std::find_if(variants.begin(), variants.end(), [](const std::string& v) {
      std::error_code ignored;
      return fs::is_symlink(fs::symlink_status(fsPath(v), ignored));
    });
    if (link != variants.end()) {
      through = *link;
      variants.erase(link);
    }
  }
  Result<std::string> final = resolveLinks(through);
  if (!final) return Error{cannotWrite(path, final.error())};
  t.final = *final;
  t.linked = folderOf(t.final) != folderOf(t.given);
  if (int error = sys::statPath(t.final, st); error == 0) {
    if (st.kind == sys::Kind::Directory) return Error{cannotWrite(path, "it is a folder, not a file.")};
    if (st.kind != sys::Kind::Regular) {
      t.stream = true;
      plan.targets.push_back(std::move(t));
      return {};
    }
    if (Status s = checkWritable(path, t.final, t.given, st); !s) return s;
    t.replacesFinal = true;
    t.old.exists = true;
    t.old.st = st;
  } else if (error != ENOENT) {
    return Error{cannotWrite(path, reasonOf(error))};
  }
  for (const std::string& v : variants) {
    sys::FileInfo vs;
    if (sys::statPath(v, vs) == 0 && vs.kind == sys::Kind::Regular) {
      if (Status s = checkWritable(path, v, t.given, vs); !s) return s;
      if (!t.old.exists) {
        t.old.exists = true;
        t.old.st = vs;
      }
    }
    plan.retired.push_back(Retired{v, "", plan.targets.size(), {}});
  }
  plan.targets.push_back(std::move(t));
  return {};
}

Status writeStream(const Target& t, const Content& content) {
  if (auto fault = injectedFault(IoStep::Create, t.given)) return Error{cannotWrite(t.shown, *fault)};
  sys::OutFile file;
  if (int error = file.openExisting(t.final)) return Error{cannotWrite(t.shown, reasonOf(error))};
  std::optional<std::string> reason = writeContent(file, t.given, content);
  if (!reason) reason = injectedFault(IoStep::Close, t.given);
  if (int error = file.close(); error != 0 && !reason) reason = reasonOf(error);
  if (reason) return Error{cannotWrite(t.shown, *reason)};
  return {};
}

std::string shownTarget(const Target& t) { return t.final == t.given ? t.shown : t.shown + " (" + t.final + ")"; }

// A file to write whose bytes the caller keeps: a megabyte export is not copied on its way to the disk.
struct FileView {
  const std::string& path;
  Content content;
};

// Removes what killed writes of other files left in `folder`: hidden temporaries and lock files of names that
// no running write holds. While any journal lies in the folder nothing is removed, since an interrupted save's
// files are kept until a load of its pair finishes or undoes it.
void removeStaleLeftovers(const std::string& folder, const std::vector<std::string>& ownNames) {
  std::error_code ec;
  std::map<std::string, std::vector<std::string>> byOwner;  // upper-case file name -> its leftovers
  for (const fs::directory_entry& entry : fs::directory_iterator(fsPath(folder), ec)) {
    const std::string name = pathText(entry.path().filename());
    if (name.size() < 2 || name.front() != '.') continue;
    const std::string upper = upperName(name);
    if (upper.find(upperName(kJournalSuffix)) != std::string::npos) return;
    size_t end = upper.find(upperName(kTempMarker));
    if (end == std::string::npos && upper.ends_with(upperName(kLockSuffix))) end = upper.size() - std::strlen(kLockSuffix);
    if (end == std::string::npos || end < 2) continue;
    const std::string owner = upper.substr(1, end - 1);
    if (std::find(ownNames.begin(), ownNames.end(), owner) != ownNames.end()) continue;
    if (upper.ends_with(upperName(kLockSuffix))) {
      byOwner[owner];
    } else {
      byOwner[owner].push_back(pathText(entry.path()));
    }
  }
  for (const auto& [owner, leftovers] : byOwner) {
    sys::FileLock lock;
    if (lock.tryLock(pathText(fsPath(folder) / fsPath("." + owner + kLockSuffix))) != 0) continue;
    for (const std::string& path : leftovers) doRemove(IoStep::Remove, path);
  }
}

SaveRecovery recoverLocked(const std::vector<std::string>& absolute);

Status writeViewsSafely(const std::vector<FileView>& files, std::vector<std::string>* notes) {
  if (files.empty()) return {};
  std::vector<std::string> paths;
  for (const FileView& f : files) paths.push_back(absolutePath(f.path));

  {
    // A stream (a pipe, a device, the standard output) takes no lock: nothing is made beside it.
    Plan probe;
    if (Status s = planTarget(files.front().path, probe); !s) return s;
    if (files.size() == 1 && probe.targets.front().stream) return writeStream(probe.targets.front(), files.front().content);
  }
  SaveLock lock = lockForSave(paths.front());
  if (lock.fault()) return Error{cannotWrite(files.front().path, *lock.fault())};
  if (lock.busy()) {
    return Error{cannotWrite(files.front().path, "it is being saved by another program; try again when it has finished.")};
  }
  SaveRecovery earlier = recoverLocked(paths);
  if (!earlier.error.empty()) {
    return Error{cannotWrite(files.front().path, "an earlier save of it was interrupted, and " + earlier.error + ".")};
  }
  if (notes) notes->insert(notes->end(), earlier.notes.begin(), earlier.notes.end());
  {
    std::map<std::string, std::vector<std::string>> ownByFolder;
    for (const std::string& p : paths) ownByFolder[folderOf(p)].push_back(upperName(fileNameOf(p)));
    for (const auto& [folder, own] : ownByFolder) removeStaleLeftovers(folder, own);
  }

  Plan plan;
  for (const FileView& f : files) {
    if (Status s = planTarget(f.path, plan); !s) return s;
  }
  if (plan.targets.size() == 1 && plan.targets.front().stream)
    return writeStream(plan.targets.front(), files.front().content);
  for (size_t i = 0; i < plan.targets.size(); ++i) {
    const Target& t = plan.targets[i];
    if (t.stream)
      return Error{cannotWrite(t.shown, "it is not a regular file, and it is saved together with other files.")};
    for (size_t j = 0; j < i; ++j) {
      const Target& earlierTarget = plan.targets[j];
      if (earlierTarget.final == t.final ||
          (t.replacesFinal && earlierTarget.replacesFinal && sameFile(t.old.st, earlierTarget.old.st))) {
        return Error{cannotWrite(t.shown, "it is the same file as " + earlierTarget.shown + ".")};
      }
    }
  }

  const bool journaled = plan.targets.size() + plan.retired.size() > 1;
  for (Target& t : plan.targets) {
    t.temp = tempPathFor(t.final);
    if (journaled && t.replacesFinal) t.backup = tempPathFor(t.final);
  }
  if (journaled) {
    for (Retired& r : plan.retired) r.backup = tempPathFor(r.path);
  }
  const std::string journal = journaled ? journalPathFor(plan.targets.front().given) : std::string();
  if (journaled) {
    sys::FileInfo folder;
    if (sys::statPath(folderOf(journal), folder) == 0) plan.folder = Identity{true, 0, 0, folder.volume, folder.id};
  }
  // The saving process checks its own files as the very same files.
  const Strictness strict{true, folderOf(journal)};

  // Until the commit, a failure only has to remove what the save created.
  auto abandon = [&](const std::string& message) -> Status {
    // The journal goes first: a commit journal without its temporaries would remove the old copies.
    if (journaled) sys::removeFile(journal);
    for (const Target& t : plan.targets) {
      sys::removeFile(t.temp);
      if (!t.backup.empty()) sys::removeFile(t.backup);
    }
    for (const Retired& r : plan.retired) {
      if (!r.backup.empty()) sys::removeFile(r.backup);
    }
    return Error{message};
  };

  if (journaled) {
    if (auto reason = writeJournal(journal, JournalState::Prepare, plan)) {
      return abandon(cannotWrite(plan.targets.front().shown, *reason));
    }
  }
  for (size_t i = 0; i < plan.targets.size(); ++i) {
    const Target& t = plan.targets[i];
    if (auto reason = writeTemp(t.temp, files[i].content, t.old)) return abandon(cannotWrite(shownTarget(t), *reason));
  }
  if (journaled) {
    for (Target& t : plan.targets) {
      std::optional<Identity> written = identityOf(t.temp);
      if (!written) return abandon(cannotWrite(shownTarget(t), "the new file was changed or removed by another program while it was being saved"));
      t.written = *written;
      if (t.replacesFinal) {
        std::optional<Identity> replaced = identityOf(t.final);
        if (!replaced) return abandon(cannotWrite(shownTarget(t), "it cannot be read back (" + reasonOf(EIO) + ")."));
        t.replaced = *replaced;
      }
      if (t.backup.empty()) continue;
      if (auto reason = keepCopy(t.final, t.backup)) return abandon(cannotWrite(shownTarget(t), *reason));
    }
    for (Retired& r : plan.retired) {
      std::optional<Identity> identity = identityOf(r.path);
      if (!identity) return abandon(cannotWrite(r.path, "it cannot be read back (" + reasonOf(EIO) + ")."));
      r.identity = *identity;
      if (auto reason = keepCopy(r.path, r.backup)) return abandon(cannotWrite(r.path, *reason));
    }
    if (auto reason = writeJournal(journal, JournalState::Commit, plan)) {
      return abandon(cannotWrite(plan.targets.front().shown, *reason));
    }
  }

  auto ownerNotes = [&] {
    if (!notes) return;
    for (const Target& t : plan.targets) {
      if (t.old.exists && !sys::ownsNewFilesAs(t.old.st.owner)) {
        sys::FileInfo now;
        if (sys::statPath(t.final, now) == 0 && now.owner != t.old.st.owner) {
          notes->push_back(shownTarget(t) + " now belongs to you: only its owner (user " + std::to_string(t.old.st.owner) +
                           ") or an administrator can save it under that owner.");
        }
      }
    }
  };
  if (!journaled) {
    const Target& t = plan.targets.front();
    if (auto reason = doRename(IoStep::Rename, t.temp, t.final)) {
      sys::removeFile(t.temp);
      return Error{"Cannot replace " + shownTarget(t) + ": " + *reason};
    }
    syncFolder(folderOf(t.final));
    ownerNotes();
    return {};
  }
  std::string failedPath = plan.targets.front().shown;
  std::optional<std::string> failure = rollForward(plan, journal, strict, &failedPath);
  if (!failure) {
    ownerNotes();
    return {};
  }
  const std::string message = "Cannot replace " + failedPath + ": " + *failure;
  if (auto reason = writeJournal(journal, JournalState::Rollback, plan)) {
    return Error{message + ". The save could not be undone either (" + *reason +
                 "); the next load or save of these files finishes it."};
  }
  if (auto reason = rollBack(plan, journal, strict)) {
    return Error{message + ". The save could not be undone either (" + *reason +
                 "); the next load or save of these files undoes it."};
  }
  return Error{message};
}

// The plan a journal describes, with paths made from its names and the folders of the targets recovered;
// nothing when the journal belongs to other files.
std::optional<Plan> planFromJournal(const Journal& journal, const std::vector<std::string>& targets) {
  if (journal.targets.size() != targets.size()) return std::nullopt;
  Plan plan;
  plan.folder = journal.folder;
  for (size_t k = 0; k < targets.size(); ++k) {
    const JournalTarget& j = journal.targets[k];
    if (!equalsNoCase(j.name, fileNameOf(targets[k]))) return std::nullopt;
    Target t;
    const std::string folder = folderOf(targets[k]);
    t.given = pathText(fsPath(folder) / fsPath(j.name));
    t.shown = targets[k];
    t.linked = j.linked;
    if (j.linked) {
      // The save wrote through a symbolic link; its file must still be where the link leads.
      Result<std::string> final = resolveLinks(t.given);
      if (!final || fileNameOf(*final) != j.final || folderOf(*final) == folder) return std::nullopt;
      t.final = *final;
    } else {
      t.final = pathText(fsPath(folder) / fsPath(j.final));
    }
    t.temp = pathText(fsPath(folderOf(t.final)) / fsPath(j.temp));
    t.backup = j.backup.empty() ? std::string() : pathText(fsPath(folderOf(t.final)) / fsPath(j.backup));
    t.written = j.written;
    t.replaced = j.replaced;
    if (t.replaced.present == t.backup.empty() && journal.state != JournalState::Prepare) return std::nullopt;
    plan.targets.push_back(std::move(t));
  }
  for (const JournalRetired& j : journal.retired) {
    const std::string folder = folderOf(targets[j.target]);
    plan.retired.push_back(Retired{pathText(fsPath(folder) / fsPath(j.name)),
                                   j.backup.empty() ? std::string() : pathText(fsPath(folder) / fsPath(j.backup)),
                                   j.target, j.identity});
  }
  return plan;
}

constexpr size_t kMaxJournalSize = 64 * 1024;

// Acts on one journal found beside the first target, or sets it aside and says why.
void recoverJournal(const std::string& journalPath, const std::vector<std::string>& targets, SaveRecovery& result,
                    bool& othersWait) {
  auto refuse = [&](const std::string& why) {
    std::vector<std::string> kept = setAside(journalPath, nullptr, Strictness{});
    result.outcome = SaveRecovery::Outcome::SetAside;
    result.notes.push_back("The save journal " + journalPath + " could not be used (" + why + "). " +
                           (kept.empty() ? "It could not be set aside either"
                                         : "It was set aside as " + kept.front() + " and no file was changed") +
                           ".");
  };
  sys::FileInfo info;
  if (sys::linkStatus(journalPath, info) != 0) return;
  if (info.kind != sys::Kind::Regular) return refuse("it is not a regular file");
  Result<std::string> text = readFileHead(journalPath, kMaxJournalSize + 1);
  if (!text) {
    result.error = "its journal could not be read (" + text.error() + ")";
    return;
  }
  if (text->size() > kMaxJournalSize) return refuse("it is larger than any journal this program writes");
  std::optional<Journal> parsed = parseJournal(*text);
  if (!parsed) return refuse("it is not a save journal this program can read");
  std::optional<Plan> plan = planFromJournal(*parsed, targets);
  if (!plan) {
    // A save of this file together with other files (the same equipment file with another names file):
    // only a load of those files may finish or undo it, so it and its files stay as they are.
    std::vector<std::string> named;
    for (const JournalTarget& t : parsed->targets) named.push_back(t.name);
    result.notes.push_back("The save journal " + journalPath + " belongs to an interrupted save of " +
                           joinedList(named) + "; load those files to finish or undo it. It was left as it is.");
    othersWait = true;
    return;
  }

  Strictness strict{true, folderOf(journalPath)};
  sys::FileInfo folder;
  strict.folderKept = parsed->folder.present && sys::statPath(folderOf(journalPath), folder) == 0 &&
                      folder.volume == parsed->folder.volume && folder.id == parsed->folder.id;
  if (parsed->state == JournalState::Prepare) {
    dropUncommitted(*plan, journalPath);
    result.outcome = SaveRecovery::Outcome::Undone;
    return;
  }
  const bool forward = parsed->state == JournalState::Commit;
  std::vector<std::string> problems = forward ? forwardProblems(*plan, strict) : rollbackProblems(*plan, strict);
  if (!problems.empty()) {
    std::vector<std::string> kept = setAside(journalPath, &*plan, strict);
    std::vector<std::string> shown;
    for (const Target& t : plan->targets) shown.push_back(t.shown);
    std::string note = "The last save of " + joinedList(shown) + " was interrupted, and the files have changed since: " +
                       joinedList(problems) + ". Nothing was finished or undone";
    if (kept.empty()) {
      note += ".";
    } else {
      note += "; the save's journal was set aside as " + kept.front();
      if (kept.size() > 1) {
        note += ", and the files it had written or replaced are kept as " +
                joinedList(std::vector<std::string>(kept.begin() + 1, kept.end())) + " for you to choose from";
      }
      note += ".";
    }
    result.outcome = SaveRecovery::Outcome::SetAside;
    result.notes.push_back(note);
    return;
  }
  std::optional<std::string> failure = forward ? rollForward(*plan, journalPath, strict) : rollBack(*plan, journalPath, strict);
  if (failure) {
    result.error = "it could not be " + std::string(forward ? "finished" : "undone") + " (" + *failure + ")";
    return;
  }
  result.outcome = forward ? SaveRecovery::Outcome::Completed : SaveRecovery::Outcome::Undone;
}

SaveRecovery recoverLocked(const std::vector<std::string>& absolute) {
  SaveRecovery result;
  const std::string journalFolder = folderOf(absolute.front());
  const std::string journalName = journalNameFor(absolute.front());
  // A journal that never got its name recorded nothing that happened.
  removeLeftovers(journalFolder, "." + journalName + kTempMarker);
  std::vector<std::string> journals;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(fsPath(journalFolder), ec)) {
    if (equalsNoCase(pathText(entry.path().filename()), journalName)) journals.push_back(pathText(entry.path()));
  }
  std::sort(journals.begin(), journals.end());
  bool othersWait = false;
  for (const std::string& journal : journals) {
    recoverJournal(journal, absolute, result, othersWait);
    if (!result.error.empty()) return result;
  }
  // The files of a journal left for another load are that save's, not leftovers.
  if (othersWait) return result;
  for (const std::string& t : absolute) removeLeftovers(folderOf(t), "." + fileNameOf(t) + kTempMarker);
  return result;
}

}  // namespace

SaveLock lockForSave(const std::string& firstTarget, bool wait) {
  SaveLock lock;
  const std::string path = lockPathFor(absolutePath(firstTarget));
  if (auto fault = injectedFault(IoStep::Lock, path)) {
    lock.fault_ = fault;
    return lock;
  }
  auto file = std::make_unique<sys::FileLock>();
  const auto deadline = std::chrono::steady_clock::now() + (wait ? lockWait() : std::chrono::milliseconds(0));
  for (;;) {
    const int error = file->tryLock(path);
    if (error == 0) {
      lock.lock_ = std::move(file);
      return lock;
    }
    // No lock file can be made here: neither can anything else be saved, so there is nothing to guard.
    if (error != EAGAIN) return lock;
    if (std::chrono::steady_clock::now() >= deadline) {
      lock.busy_ = true;
      return lock;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

Status writeFilesSafely(const std::vector<FileContent>& files, std::vector<std::string>* notes) {
  std::vector<FileView> views;
  views.reserve(files.size());
  for (const FileContent& f : files) views.push_back({f.path, Content{f.bytes}});
  return writeViewsSafely(views, notes);
}

Status writeFileSafely(const std::string& path, const std::string& bytes) {
  return writeViewsSafely({FileView{path, Content{bytes}}}, nullptr);
}

Status writeFileSafely(const std::string& path, const ContentWriter& content) {
  return writeViewsSafely({FileView{path, Content{{}, &content}}}, nullptr);
}

SaveRecovery recoverInterruptedSave(const std::vector<std::string>& targets, const SaveLock* held) {
  SaveRecovery result;
  if (targets.empty()) return result;
  std::vector<std::string> absolute;
  for (const std::string& t : targets) absolute.push_back(absolutePath(t));
  SaveLock own;
  if (!held) {
    own = lockForSave(absolute.front());
    if (own.fault()) {
      result.error = "it could not be finished (" + *own.fault() + ")";
      return result;
    }
    if (own.busy()) {
      result.outcome = SaveRecovery::Outcome::Busy;
      return result;
    }
  } else if (held->busy()) {
    result.outcome = SaveRecovery::Outcome::Busy;
    return result;
  }
  return recoverLocked(absolute);
}

bool outputReplacesInput(const std::string& output, const std::string& input) {
  sys::FileInfo in;
  if (sys::statPath(input, in) != 0) return false;
  sys::FileInfo out;
  if (sys::statPath(output, out) == 0 && sameFile(in, out)) return true;
  // Writing a name also replaces an existing file of that name in another letter case.
  const std::string given = absolutePath(output);
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(fsPath(folderOf(given)), ec)) {
    if (!equalsNoCase(pathText(entry.path().filename()), fileNameOf(given))) continue;
    if (sys::statPath(pathText(entry.path()), out) == 0 && sameFile(in, out)) return true;
  }
  return false;
}

void setIoFaultHook(IoFaultHook hook) { faultHook() = std::move(hook); }

void setSaveLockWait(std::chrono::milliseconds wait) { lockWait() = wait; }

}  // namespace zr4::io
