/*
 * Holds the equipment file's state and moves it back and forth through the undo history. Each
 * content change arrives either through swapStep, for undo and redo, or through DocumentEdit, and
 * is then handed to notify as one DocumentChange. An undo step holds the state to return to, so
 * swapping it with the document restores that state and leaves the step holding the state to go
 * forward to. The history index counts done steps: undo swaps the step before it and moves back,
 * and redo swaps the step at it and moves forward.
 */
#include "model/document.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

namespace zr4 {

// A list reset already covers every unit, so per-unit calls are sent only when there is no reset.
void DocumentObserver::documentChanged(const Document& document, const DocumentChange& change) {
  if (change.list) {
    listReset();
  } else {
    for (int unit : change.units) unitChanged(unit);
  }
  if (change.usedIcons) usedIconsChanged();
  if (change.changedFlag) changedFlagChanged(document.changed());
}

Document::Document() = default;

void Document::makeSlots() {
  // Slots already made are never rebuilt, so a second call keeps every record.
  if (!records_.empty()) return;
  records_.resize(kSlotCount);
  names_.resize(kSlotCount);
  bareRows_.assign(kSlotCount, 0);
}

const SlotState& Document::blankSlot(int unit) {
  // Units 0..5000 get the one shared blank state, and any other unit throws, as records_.at()
  // would once slots exist.
  if (unit < 0 || unit >= kSlotCount) throw std::out_of_range("unit " + std::to_string(unit) + " has no slot");
  static const SlotState blank{};
  return blank;
}

int Document::rowOfUnit(int unit) const {
  // In unit order the row equals the unit, so no search is needed: with 10 units, unit 3 is row 3
  // and unit 12 is -1.
  if (inUnitOrder_) return (unit >= 0 && unit < count_) ? unit : -1;
  auto it = std::find(order_.begin(), order_.end(), unit);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void Document::selectRow(int row) {
  if (row < 0 || row >= static_cast<int>(order_.size())) return;
  currentUnit_ = row;
  recordIndex_ = order_[static_cast<size_t>(row)];
}

void Document::markSaved() {
  // Saving again in the same state sends no second notification.
  if (savedVersion_ == version_) return;
  savedVersion_ = version_;
  DocumentChange change;
  change.changedFlag = true;
  notify(change);
}

void Document::resetOrder() {
  order_.resize(static_cast<size_t>(count_));
  std::iota(order_.begin(), order_.end(), 0);
  inUnitOrder_ = true;
}

DocumentChange Document::swapStep(UndoStep& step) {
  const bool wasChanged = changed();
  DocumentChange change;
  makeSlots();
  for (SlotState& slot : step.unitSlots) {
    std::swap(records_[static_cast<size_t>(slot.unit)], slot.record);
    std::swap(names_[static_cast<size_t>(slot.unit)], slot.name);
    std::swap(bareRows_[static_cast<size_t>(slot.unit)], slot.bare);
    change.units.push_back(slot.unit);
  }
  if (step.count) {
    std::swap(count_, *step.count);
    change.list = true;
  }
  if (step.order) {
    std::swap(order_, *step.order);
    std::swap(inUnitOrder_, step.inUnitOrder);
    change.list = true;
  }
  std::swap(version_, step.version);
  if (change.units.size() > DocumentChange::kSingleUpdateLimit) change.list = true;
  // This is compared with the flag before the swap, so an undo back to the saved version clears it
  // and a redo away from it sets it again.
  change.changedFlag = wasChanged != changed();
  // The remembered row may lie past a count the step took back.
  if (currentUnit_ >= count_) currentUnit_ = std::max(0, count_ - 1);
  if (recordIndex_ >= count_) recordIndex_ = std::max(0, count_ - 1);
  return change;
}

void Document::notify(const DocumentChange& change) {
  // A copy, so that an observer may remove itself while being told.
  const std::vector<DocumentObserver*> observers = observers_;
  for (DocumentObserver* o : observers) o->documentChanged(*this, change);
}

void Document::addObserver(DocumentObserver* observer) { observers_.push_back(observer); }

void Document::removeObserver(DocumentObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

bool undo(Document& document) {
  UndoStep* step = document.history_.lastDone();
  if (!step) return false;
  const size_t before = step->bytes();
  DocumentChange change = document.swapStep(*step);
  // After the swap the step holds the other side's state, whose size can differ, so the byte total
  // is adjusted from the size before the swap.
  document.history_.recount(before, *step);
  --document.history_.index_;
  change.cause = DocumentChange::Cause::Undo;
  document.notify(change);
  return true;
}

bool redo(Document& document) {
  UndoHistory& history = document.history_;
  if (!history.canRedo()) return false;
  UndoStep& step = history.steps_[static_cast<size_t>(history.index_)];
  const size_t before = step.bytes();
  DocumentChange change = document.swapStep(step);
  history.recount(before, step);
  ++history.index_;
  change.cause = DocumentChange::Cause::Redo;
  document.notify(change);
  return true;
}

void goToStep(Document& document, int index) {
  // Each loop stops early once undo or redo has nothing left, so an index out of range ends at the
  // first or last step.
  while (document.history().index() > index && undo(document)) {
  }
  while (document.history().index() < index && redo(document)) {
  }
}

}  // namespace zr4
