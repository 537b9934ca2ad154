#include "io/safe_write.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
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

std::string journalPathFor(const std::string& firstTarget) {
  return pathText(fsPath(folderOf(firstTarget)) / fsPath("." + fileNameOf(firstTarget) + kJournalSuffix));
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
  if (sys::hardLink(path, copy) == 0) return std::nullopt;
  std::error_code ec;
  fs::copy_file(fsPath(path), fsPath(copy), ec);
  if (ec) return ec.message();
  return std::nullopt;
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
  OldFile old;                 // the file replaced (or its copy in another letter case), whose bits are kept
};

struct Retired {  // an old copy of a target in another letter case, removed by the save
  std::string path;
  std::string backup;
};

struct Plan {
  std::vector<Target> targets;
  std::vector<Retired> retired;
};

enum class JournalState { Prepare, Commit, Rollback };

std::string field(const std::string& text) { return std::to_string(text.size()) + ":" + text + "\n"; }

std::string journalText(JournalState state, const Plan& plan) {
  std::string out = "zr4 save journal 1\n";
  out += state == JournalState::Prepare ? "prepare\n" : state == JournalState::Commit ? "commit\n" : "rollback\n";
  for (const Target& t : plan.targets)
    out += "file\n" + field(t.given) + field(t.final) + field(t.temp) + field(t.backup);
  for (const Retired& r : plan.retired) out += "retire\n" + field(r.path) + field(r.backup);
  out += "end\n";
  return out;
}

struct Journal {
  JournalState state = JournalState::Prepare;
  Plan plan;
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

 private:
  const std::string& text_;
  size_t at_ = 0;
};

std::optional<Journal> parseJournal(const std::string& text) {
  JournalReader in(text);
  Journal journal;
  if (in.line() != "zr4 save journal 1") return std::nullopt;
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
  for (;;) {
    std::optional<std::string> kind = in.line();
    if (kind == "end") return journal;
    if (kind == "file") {
      auto given = in.field(), dest = in.field(), temp = in.field(), backup = in.field();
      if (!given || !dest || !temp || !backup) return std::nullopt;
      journal.plan.targets.push_back(Target{*given, *given, *dest, *temp, *backup, false, false, {}});
    } else if (kind == "retire") {
      auto path = in.field(), backup = in.field();
      if (!path || !backup) return std::nullopt;
      journal.plan.retired.push_back(Retired{*path, *backup});
    } else {
      return std::nullopt;
    }
  }
}

bool isHiddenCopyOf(const std::string& copy, const std::string& of) {
  return folderOf(copy) == folderOf(of) && fileNameOf(copy).starts_with("." + fileNameOf(of) + kTempMarker);
}

bool finalBelongsTo(const std::string& final, const std::string& target) {
  if (final == target) return true;
  Result<std::string> resolved = resolveLinks(target);
  if (resolved && *resolved == final) return true;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(fsPath(folderOf(target)), ec)) {
    if (!equalsNoCase(pathText(entry.path().filename()), fileNameOf(target))) continue;
    Result<std::string> viaVariant = resolveLinks(pathText(entry.path()));
    if (viaVariant && *viaVariant == final) return true;
  }
  return false;
}

// A journal is acted on only when it can touch nothing but the targets, their hidden copies and their old
// copies in another letter case, in the folders of the targets the caller names.
bool journalIsSafe(const Journal& journal, const std::vector<std::string>& targets, const std::string& journalPath) {
  std::vector<std::string> folders{folderOf(journalPath)};
  for (const std::string& t : targets) folders.push_back(folderOf(t));
  auto allowedFolder = [&folders](const std::string& folder) {
    return std::any_of(folders.begin(), folders.end(), [&folder](const std::string& f) {
      std::error_code ec;
      return f == folder || fs::equivalent(fsPath(f), fsPath(folder), ec);
    });
  };
  for (const Target& t : journal.plan.targets) {
    if (!allowedFolder(folderOf(t.given)) || !finalBelongsTo(t.final, t.given)) return false;
    if (!isHiddenCopyOf(t.temp, t.final)) return false;
    if (!t.backup.empty() && !isHiddenCopyOf(t.backup, t.final)) return false;
  }
  for (const Retired& r : journal.plan.retired) {
    bool ofTarget = std::any_of(journal.plan.targets.begin(), journal.plan.targets.end(), [&](const Target& t) {
      return folderOf(t.given) == folderOf(r.path) && equalsNoCase(fileNameOf(t.given), fileNameOf(r.path));
    });
    if (!ofTarget || (!r.backup.empty() && !isHiddenCopyOf(r.backup, r.path))) return false;
  }
  return true;
}

// Writes the journal under a hidden name, then gives it its name: a journal is either whole or absent. The
// first journal of a save only lists what the save is about to create; lost in a power cut it costs nothing
// (an unreadable journal is ignored, and the leftovers beside the targets go by their names), so it is not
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

// The end of a save: every complete temporary takes its target's place, old copies in another letter case
// go, then the kept copies and the journal. Safe to run again after an interruption at any point.
std::optional<std::string> rollForward(const Plan& plan, const std::string& journalPath,
                                       std::string* failedPath = nullptr) {
  for (const Target& t : plan.targets) {
    if (!entryExists(t.temp)) continue;
    if (auto reason = doRename(IoStep::Rename, t.temp, t.final)) {
      if (failedPath) *failedPath = t.shown;
      return reason;
    }
  }
  for (const Retired& r : plan.retired) {
    sys::FileInfo gone;
    if (sys::statPath(r.path, gone) == 0) {
      bool isATarget = std::any_of(plan.targets.begin(), plan.targets.end(), [&](const Target& t) {
        sys::FileInfo kept;
        return sys::statPath(t.final, kept) == 0 && sameFile(kept, gone);
      });
      if (isATarget) continue;
    }
    if (entryExists(r.path)) {
      if (auto reason = doRemove(IoStep::Remove, r.path)) {
        if (failedPath) *failedPath = r.path;
        return reason;
      }
    }
  }
  for (const std::string& folder : foldersOf(plan)) {
    if (auto reason = syncFolder(folder)) return reason;
  }
  // From here the save is complete; what is left over is removed by the next save or load.
  removeKeptCopies(plan);
  if (!journalPath.empty() && !doRemove(IoStep::Cleanup, journalPath)) syncFolder(folderOf(journalPath));
  return std::nullopt;
}

// Removes what a save stopped before its commit had created. No target has been touched yet, and a kept copy
// may be incomplete (a copy where the disk has no hard links), so nothing is put back.
std::optional<std::string> dropUncommitted(const Plan& plan, const std::string& journalPath) {
  for (const Target& t : plan.targets) {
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

// Puts every target back as it was before the save. Safe to run again after an interruption at any point.
std::optional<std::string> rollBack(const Plan& plan, const std::string& journalPath) {
  for (const Target& t : plan.targets) {
    if (entryExists(t.temp)) {
      if (auto reason = doRemove(IoStep::Remove, t.temp)) return reason;
    }
    if (t.backup.empty()) {
      // The target did not exist before the save: whatever now has its name came from the save.
      if (entryExists(t.final)) {
        if (auto reason = doRemove(IoStep::Remove, t.final)) return reason;
      }
    } else if (entryExists(t.backup)) {
      if (auto reason = doRename(IoStep::Rename, t.backup, t.final)) return reason;
    }
  }
  for (const Retired& r : plan.retired) {
    if (r.backup.empty() || !entryExists(r.backup)) continue;
    if (!entryExists(r.path)) {
      if (auto reason = doRename(IoStep::Rename, r.backup, r.path)) return reason;
    }
  }
  for (const std::string& folder : foldersOf(plan)) {
    if (auto reason = syncFolder(folder)) return reason;
  }
  // A rename onto another link of the same file leaves the source in place.
  removeKeptCopies(plan);
  if (!journalPath.empty() && !doRemove(IoStep::Cleanup, journalPath)) syncFolder(folderOf(journalPath));
  return std::nullopt;
}

// Removes hidden files whose names start with `prefix` (letter case ignored) from `folder`.
void removeLeftovers(const std::string& folder, const std::string& prefix) {
  std::error_code ec;
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(fsPath(folder), ec)) {
    const std::string name = pathText(entry.path().filename());
    if (name.size() > prefix.size() && equalsNoCase(name.substr(0, prefix.size()), prefix)) {
      found.push_back(pathText(entry.path()));
    }
  }
  for (const std::string& path : found) doRemove(IoStep::Remove, path);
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
    plan.retired.push_back(Retired{v, ""});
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

Status writeViewsSafely(const std::vector<FileView>& files) {
  if (files.empty()) return {};
  std::vector<std::string> paths;
  for (const FileView& f : files) paths.push_back(f.path);
  SaveRecovery earlier = recoverInterruptedSave(paths);
  if (!earlier.error.empty()) {
    return Error{cannotWrite(files.front().path, "an earlier save of it was interrupted, and " + earlier.error + ".")};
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
    for (const Target& t : plan.targets) {
      if (t.backup.empty()) continue;
      if (auto reason = keepCopy(t.final, t.backup)) return abandon(cannotWrite(shownTarget(t), *reason));
    }
    for (const Retired& r : plan.retired) {
      if (auto reason = keepCopy(r.path, r.backup)) return abandon(cannotWrite(r.path, *reason));
    }
    if (auto reason = writeJournal(journal, JournalState::Commit, plan)) {
      return abandon(cannotWrite(plan.targets.front().shown, *reason));
    }
  }

  if (!journaled) {
    const Target& t = plan.targets.front();
    if (auto reason = doRename(IoStep::Rename, t.temp, t.final)) {
      sys::removeFile(t.temp);
      return Error{"Cannot replace " + shownTarget(t) + ": " + *reason};
    }
    syncFolder(folderOf(t.final));
    return {};
  }
  std::string failedPath = plan.targets.front().shown;
  std::optional<std::string> failure = rollForward(plan, journal, &failedPath);
  if (!failure) return {};
  const std::string message = "Cannot replace " + failedPath + ": " + *failure;
  if (auto reason = writeJournal(journal, JournalState::Rollback, plan)) {
    return Error{message + ". The save could not be undone either (" + *reason +
                 "); the next load or save of these files finishes it."};
  }
  if (auto reason = rollBack(plan, journal)) {
    return Error{message + ". The save could not be undone either (" + *reason +
                 "); the next load or save of these files undoes it."};
  }
  return Error{message};
}

}  // namespace

Status writeFilesSafely(const std::vector<FileContent>& files) {
  std::vector<FileView> views;
  views.reserve(files.size());
  for (const FileContent& f : files) views.push_back({f.path, Content{f.bytes}});
  return writeViewsSafely(views);
}

Status writeFileSafely(const std::string& path, const std::string& bytes) {
  return writeViewsSafely({FileView{path, Content{bytes}}});
}

Status writeFileSafely(const std::string& path, const ContentWriter& content) {
  return writeViewsSafely({FileView{path, Content{{}, &content}}});
}

SaveRecovery recoverInterruptedSave(const std::vector<std::string>& targets) {
  SaveRecovery result;
  if (targets.empty()) return result;
  std::vector<std::string> absolute;
  for (const std::string& t : targets) absolute.push_back(absolutePath(t));
  const std::string journal = journalPathFor(absolute.front());

  // A journal that never got its name recorded nothing that happened.
  removeLeftovers(folderOf(journal), "." + fileNameOf(journal) + kTempMarker);
  if (entryExists(journal)) {
    Result<std::string> text = readFileHead(journal, 1024 * 1024);
    std::optional<Journal> parsed = text ? parseJournal(*text) : std::nullopt;
    if (parsed && journalIsSafe(*parsed, absolute, journal)) {
      const bool forward = parsed->state == JournalState::Commit;
      std::optional<std::string> failure = forward ? rollForward(parsed->plan, journal)
                                           : parsed->state == JournalState::Rollback
                                               ? rollBack(parsed->plan, journal)
                                               : dropUncommitted(parsed->plan, journal);
      if (failure) {
        if (parsed->state != JournalState::Prepare) {
          result.error = "it could not be " + std::string(forward ? "finished" : "undone") + " (" + *failure + ")";
          return result;
        }
      } else {
        result.outcome = forward ? SaveRecovery::Outcome::Completed : SaveRecovery::Outcome::Undone;
      }
    }
  }
  for (const std::string& t : absolute) removeLeftovers(folderOf(t), "." + fileNameOf(t) + kTempMarker);
  return result;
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

}  // namespace zr4::io
