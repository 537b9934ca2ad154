#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/platform.h"
#include "util/result.h"

namespace zr4::io {

// One file to be written: the target path and its whole content.
struct FileContent {
  std::string path;
  std::string bytes;
};

// Writes files so that no target is ever lost or left half written.
//
// Each target is written into, not replaced: a symbolic link is followed and the file it names gets the new
// bytes (the link stays); the replaced file's permission bits, owner and group are kept (owner and group
// where the system allows it); a named pipe or a device is written as a stream. A folder, a file the user may
// not write and a file marked read-only are refused before anything is written. Writing `EQUIP97.EQP`
// replaces an existing file of any letter case, so a folder never ends with two copies.
//
// A write holds the lock of its first target for its whole run (see SaveLock); a write that finds the lock
// held waits a moment and then refuses. Regular files are first written completely to temporaries beside
// them and flushed to disk, then renamed over their targets. When a save changes more than one directory
// entry (two files, or a file and an old copy in another letter case), a journal beside the first target
// records, by file name only, every temporary, target, kept copy and old name with each file's size, content
// hash and file id, before the first change; a save interrupted at any moment is then finished or undone by
// recoverInterruptedSave(), which acts only on exactly those files. A save that finds one of its files
// changed or gone under it fails and says so. A failed save leaves every target with its old content,
// removes what it created, and the error names the target (never a temporary) and the reason.
// `notes`, when given, receives what the user should know about a write that succeeded (a replaced file
// whose owner could not be kept).
Status writeFilesSafely(const std::vector<FileContent>& files, std::vector<std::string>* notes = nullptr);
Status writeFileSafely(const std::string& path, const std::string& bytes);

// Takes one piece of a file's content; false when the piece could not be written (stop making more).
using ChunkSink = std::function<bool(std::string_view piece)>;
// Makes a file's content and hands it to the sink piece by piece, in order.
using ContentWriter = std::function<void(const ChunkSink& write)>;
// As writeFileSafely above, with the content made while it is written: a large file is never held whole.
Status writeFileSafely(const std::string& path, const ContentWriter& content);

// The lock that a write of some files holds for its whole run: a lock file beside the first target, named
// after it without regard to letter case. Released when the object goes.
class SaveLock {
 public:
  SaveLock() = default;
  bool busy() const { return busy_; }  // another program holds it (it was not taken)
  // Set when a failure was injected through the seam at the lock step.
  const std::optional<std::string>& fault() const { return fault_; }

 private:
  friend SaveLock lockForSave(const std::string& firstTarget, bool wait);
  std::unique_ptr<sys::FileLock> lock_;
  bool busy_ = false;
  std::optional<std::string> fault_;
};

// Takes the lock for writing `firstTarget` and the files saved with it, waiting for another program's save
// for at most the lock wait (or not at all). Where no lock file can be made (a folder the user may not
// write, so that nothing can be saved there either) the lock is simply not held.
SaveLock lockForSave(const std::string& firstTarget, bool wait = true);

// What recoverInterruptedSave() found.
struct SaveRecovery {
  enum class Outcome { Nothing, Completed, Undone, SetAside, Busy };
  Outcome outcome = Outcome::Nothing;
  // Set when an interrupted save was found but could not be finished or undone ("it could not be finished
  // (reason)"); the files may then be a mix of old and new, and the caller must not use them.
  std::string error;
  // Journals that were not acted on (unreadable, naming other files, or finding files changed since the
  // save), what was set aside for the user to choose from, and why: one text each.
  std::vector<std::string> notes;
};

// Finishes or undoes a save of `targets` (the paths given to writeFilesSafely, first target first, in any
// letter case) that was interrupted, and removes temporaries that interrupted saves of these targets left
// behind. A save stopped after all its new files were complete is finished; one stopped earlier is undone.
// Takes the targets' lock unless the caller holds it (`held`); Outcome::Busy when another program holds it.
SaveRecovery recoverInterruptedSave(const std::vector<std::string>& targets, const SaveLock* held = nullptr);

// True when writing `output` would write into or replace the file `input` (the same file reached by any
// path, link or letter case), so that a command never overwrites what it reads.
bool outputReplacesInput(const std::string& output, const std::string& input);

// Every file-system step of the writes and recoveries above, in the order they happen.
enum class IoStep {
  Create,      // open a new temporary, journal or stream target
  Write,       // one chunk of bytes
  Flush,       // fsync of a written file
  Close,       // close of a written file
  Link,        // keep a second link (or copy) of a file about to be replaced
  Rename,      // a temporary over its target, or a kept copy back
  Remove,      // an old file in another letter case, or a leftover of an interrupted save
  SyncFolder,  // fsync of a folder, so that renames and removals are on disk
  Cleanup,     // removing a kept copy or the journal once the save is complete; a failure there is harmless
  Lock,        // taking the lock of the files to write
};

// The seam for failure tests: when set, the hook is asked before every step and a returned text makes that
// step fail with that reason. A test can also end the process inside the hook to stop a save at that step.
// Pass nullptr to remove it.
using IoFaultHook = std::function<std::optional<std::string>(IoStep step, const std::string& path)>;
void setIoFaultHook(IoFaultHook hook);

// How long a load or a save waits for another program's save of the same files to end before it gives up
// (3 seconds unless set).
void setSaveLockWait(std::chrono::milliseconds wait);

// Temporary files carry this marker in their names; readers never take them for real files.
inline constexpr const char* kTempMarker = ".zr4tmp";
// A save journal is named "." + first target's file name in upper case + this suffix, in the first target's
// folder; its lock file likewise with kLockSuffix.
inline constexpr const char* kJournalSuffix = ".zr4journal";
inline constexpr const char* kLockSuffix = ".zr4lock";

}  // namespace zr4::io
