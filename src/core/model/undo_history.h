#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/unit_record.h"

namespace zr4 {

class Document;
bool undo(Document& document);
bool redo(Document& document);

// One slot of the store as a step keeps it: the record and the name of a unit.
struct SlotState {
  int unit = 0;
  UnitRecord record;
  std::string name;
  char bare = 0;  // Document::bareRow()
};

// What one step changed, holding the other side of the change: before it is undone the state before the
// step, after it is undone the state after it. Undo and redo swap this with the document, so a step keeps
// one copy of what it touched and nothing else.
struct UndoStep {
  std::string name;
  std::vector<SlotState> unitSlots;           // sorted by unit
  std::optional<int> count;               // the unit count, when the step changed it
  std::optional<std::vector<int>> order;  // the display order, when the step changed it
  bool inUnitOrder = true;                // goes with `order`
  uint64_t version = 0;                   // the document's version on the other side
  size_t bytes() const;
};

// The steps that can be undone and redone, oldest first. Bounded by the memory the steps hold: once the
// total passes the limit the oldest steps are dropped (the newest always stays).
class UndoHistory {
 public:
  static constexpr size_t kDefaultByteLimit = size_t{64} * 1024 * 1024;

  int stepCount() const { return static_cast<int>(steps_.size()); }
  // Steps 0..index()-1 are done and may be undone; index()..stepCount()-1 were undone and may be redone.
  int index() const { return index_; }
  const std::string& stepName(int step) const { return steps_.at(static_cast<size_t>(step)).name; }
  bool canUndo() const { return index_ > 0; }
  bool canRedo() const { return index_ < stepCount(); }
  // The command names the Edit menu shows; empty when there is nothing to undo or redo.
  std::string undoName() const { return canUndo() ? stepName(index_ - 1) : std::string(); }
  std::string redoName() const { return canRedo() ? stepName(index_) : std::string(); }
  // The memory held by the steps.
  size_t bytes() const { return bytes_; }
  size_t byteLimit() const { return byteLimit_; }
  void setByteLimit(size_t limit);

 private:
  friend class Document;
  friend class DocumentEdit;
  friend bool undo(Document& document);
  friend bool redo(Document& document);

  void clear();
  // Drops the steps that could be redone, appends the step and drops the oldest steps over the limit.
  void push(UndoStep step);
  UndoStep* lastDone() { return index_ > 0 ? &steps_[static_cast<size_t>(index_ - 1)] : nullptr; }
  void recount(size_t before, const UndoStep& step);
  void trim();

  std::vector<UndoStep> steps_;
  int index_ = 0;
  size_t bytes_ = 0;
  size_t byteLimit_ = kDefaultByteLimit;
};

// Undo the last done step, or redo the first undone one: one combined notification each. False when there
// is nothing to undo or redo.
bool undo(Document& document);
bool redo(Document& document);
// Undoes or redoes steps until `index` steps are done (the Undo history list's jump).
void goToStep(Document& document, int index);

}  // namespace zr4
