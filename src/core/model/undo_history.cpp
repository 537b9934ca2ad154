/*
 * Keeps a running byte total of the undo steps in step with the step list. push discards the
 * redoable steps and appends a new one. recount corrects the total after a step changes in place,
 * given its earlier bytes(). trim drops the oldest done steps while the total is over the limit.
 */
#include "model/undo_history.h"

#include <algorithm>
#include <utility>

namespace zr4 {

size_t UndoStep::bytes() const {
  size_t total = sizeof(UndoStep) + name.capacity() + unitSlots.capacity() * sizeof(SlotState);
  for (const SlotState& slot : unitSlots) {
    // Short names live inside the string object itself.
    if (slot.name.capacity() > sizeof(std::string)) total += slot.name.capacity();
  }
  if (order) total += order->capacity() * sizeof(int);
  return total;
}

void UndoHistory::setByteLimit(size_t limit) {
  byteLimit_ = limit;
  trim();
}

void UndoHistory::clear() {
  steps_.clear();
  index_ = 0;
  bytes_ = 0;
}

void UndoHistory::push(UndoStep step) {
  // Steps from index_ on were undone; a new step makes them unreachable, so their bytes leave the
  // total first.
  while (stepCount() > index_) {
    bytes_ -= steps_.back().bytes();
    steps_.pop_back();
  }
  bytes_ += step.bytes();
  steps_.push_back(std::move(step));
  ++index_;
  trim();
}

void UndoHistory::recount(size_t before, const UndoStep& step) { bytes_ = bytes_ - before + step.bytes(); }

void UndoHistory::trim() {
  size_t drop = 0;
  // Only done steps go: an undone step needs every step before it to stay.
  while (bytes_ > byteLimit_ && steps_.size() - drop > 1 && static_cast<int>(drop) < index_) {
    bytes_ -= steps_[drop].bytes();
    ++drop;
  }
  if (drop == 0) return;
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
  // index_ counts done steps from the front, so it drops by the number removed: 5 steps with index
  // 3, dropping 2, leave 3 steps with index 1.
  index_ -= static_cast<int>(drop);
}

}  // namespace zr4
