/*
 * Collects one edit of a Document and turns it into an undo step, an addition to the last step, a
 * reset, or nothing. Each write goes through a touch method that keeps the state from before its
 * first write: one journal entry per unit slot, and the count, order and icon table once each.
 * commit compares that state with the result, lets EditKind decide what enters the history, and
 * sends observers one DocumentChange, while rollBack restores it. commit and rollBack both assert
 * the edit is still open, so only one of them runs, once, and writes must come before it.
 */
#include "model/document_edit.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace zr4 {

DocumentEdit::DocumentEdit(Document& document, std::string commandName, EditKind kind)
    : document_(document), name_(std::move(commandName)), kind_(kind) {}

// Destroying an uncommitted edit undoes its writes, so an early return or an exception leaves the
// document as it was.
DocumentEdit::~DocumentEdit() {
  if (open_) rollBack();
}

void DocumentEdit::touchSlot(int unit) {
  assert(open_ && kind_ != EditKind::View);
  assert(unit >= 0 && unit < Document::kSlotCount);
  document_.makeSlots();
  // The index is built on first use only, and -1 marks a unit not yet journalled.
  if (journalIndex_.empty()) journalIndex_.assign(Document::kSlotCount, -1);
  int& index = journalIndex_[static_cast<size_t>(unit)];
  // Only the first touch is kept, because the state before the whole edit is what undo must return
  // to.
  if (index >= 0) return;
  index = static_cast<int>(journal_.size());
  journal_.push_back(SlotState{unit, document_.records_[static_cast<size_t>(unit)],
                               document_.names_[static_cast<size_t>(unit)],
                               document_.bareRows_[static_cast<size_t>(unit)]});
}

void DocumentEdit::touchOrder() {
  assert(open_);
  if (orderTouched_) return;
  orderTouched_ = true;
  orderBefore_ = document_.order_;
  inUnitOrderBefore_ = document_.inUnitOrder_;
}

UnitRecord& DocumentEdit::record(int unit) {
  touchSlot(unit);
  return document_.records_[static_cast<size_t>(unit)];
}

void DocumentEdit::setRecord(int unit, const UnitRecord& record) { this->record(unit) = record; }

void DocumentEdit::setName(int unit, std::string name) {
  touchSlot(unit);
  document_.names_[static_cast<size_t>(unit)] = std::move(name);
}

void DocumentEdit::setBareRow(int unit, bool bare) {
  // An unchanged flag journals nothing, so clearBareRows over all 5001 slots journals only the
  // units that were bare.
  if (document_.bareRow(unit) == bare) return;
  touchSlot(unit);
  document_.bareRows_[static_cast<size_t>(unit)] = bare ? 1 : 0;
}

void DocumentEdit::clearBareRows() {
  for (int unit = 0; unit < Document::kSlotCount; ++unit) setBareRow(unit, false);
}

void DocumentEdit::setUnitCount(int count) {
  assert(open_ && kind_ != EditKind::View);
  assert(count >= 0 && count <= Document::kMaxUnits);
  if (!countTouched_) {
    countTouched_ = true;
    countBefore_ = document_.count_;
  }
  // The order is reset with the count, so that it stays a permutation of 0..count-1: a count going
  // from 3 to 5 gives the order 0,1,2,3,4.
  touchOrder();
  document_.count_ = count;
  document_.resetOrder();
}

void DocumentEdit::setOrder(std::vector<int> order, bool unitOrder) {
  assert(static_cast<int>(order.size()) == document_.count_);
  touchOrder();
  document_.order_ = std::move(order);
  document_.inUnitOrder_ = unitOrder;
}

void DocumentEdit::resetOrder() {
  touchOrder();
  document_.resetOrder();
}

void DocumentEdit::setUsedIcons(std::vector<UsedIcon> icons) {
  assert(open_);
  if (!iconsTouched_) {
    iconsTouched_ = true;
    iconsBefore_ = document_.usedIcons_;
  }
  document_.usedIcons_ = std::move(icons);
}

void DocumentEdit::replaceContent(std::vector<UnitRecord> records, std::vector<std::string> names, int count) {
  assert(records.size() == names.size() && records.size() <= static_cast<size_t>(Document::kSlotCount));
  records.resize(Document::kSlotCount);
  names.resize(Document::kSlotCount);
  // A Reset edit that has written nothing yet swaps whole vectors and keeps the old ones only for
  // rollBack, which avoids 5001 journal entries.
  if (kind_ != EditKind::Reset || contentReplaced_ || !journal_.empty()) {
    // A step keeps the before-state of every slot it changes, for its undo.
    for (int unit = 0; unit < Document::kSlotCount; ++unit) {
      setRecord(unit, records[static_cast<size_t>(unit)]);
      setName(unit, std::move(names[static_cast<size_t>(unit)]));
    }
    clearBareRows();
    setUnitCount(count);
    return;
  }
  contentReplaced_ = true;
  recordsBefore_ = std::exchange(document_.records_, std::move(records));
  namesBefore_ = std::exchange(document_.names_, std::move(names));
  // The new content starts with no bare rows, and the old flags are kept for rollBack.
  bareRowsBefore_ = std::exchange(document_.bareRows_, std::vector<char>(Document::kSlotCount, 0));
  setUnitCount(count);
}

std::vector<SlotState> DocumentEdit::changedSlots(std::vector<int>& units) {
  std::vector<SlotState> unitSlots;
  for (SlotState& before : journal_) {
    const size_t u = static_cast<size_t>(before.unit);
    // A slot written back to its old value counts as no change: a name set to something else and
    // then back leaves no slot in the step.
    if (before.record == document_.records_[u] && before.name == document_.names_[u]) {
      // A row that only shows its cells now is told, but is no change of the file.
      if (before.bare != document_.bareRows_[u]) units.push_back(before.unit);
      continue;
    }
    units.push_back(before.unit);
    unitSlots.push_back(std::move(before));
  }
  // Sorting by unit lets Amend insert into a step's sorted slots by binary search.
  std::sort(unitSlots.begin(), unitSlots.end(), [](const SlotState& a, const SlotState& b) { return a.unit < b.unit; });
  std::sort(units.begin(), units.end());
  return unitSlots;
}

bool DocumentEdit::commit() {
  assert(open_);
  // The edit is closed first, so the destructor cannot roll back a committed edit.
  open_ = false;
  DocumentChange change;
  std::vector<SlotState> unitSlots = changedSlots(change.units);
  const bool countChanged = countTouched_ && countBefore_ != document_.count_;
  const bool orderChanged =
      orderTouched_ && (orderBefore_ != document_.order_ || inUnitOrderBefore_ != document_.inUnitOrder_);
  change.usedIcons = iconsTouched_ && iconsBefore_ != document_.usedIcons_;
  change.list = countChanged || orderChanged || change.units.size() > DocumentChange::kSingleUpdateLimit;
  // Changed before-states were already moved into unitSlots, and the rest are no longer needed.
  journal_.clear();
  journalIndex_.clear();
  recordsBefore_ = {};
  namesBefore_ = {};
  bareRowsBefore_ = {};

  const bool wasChanged = document_.changed();
  UndoHistory& history = document_.history_;
  switch (kind_) {
    case EditKind::View:
      // A view edit enters no history and takes no new version, so only an order or icon change is
      // worth telling.
      if (!orderChanged && !change.usedIcons) return false;
      break;
    case EditKind::Reset:
      history.clear();
      // Both versions take the same fresh number, so a loaded or new document starts unchanged,
      // with an empty history.
      document_.version_ = document_.nextVersion_++;
      document_.savedVersion_ = document_.version_;
      change.cause = DocumentChange::Cause::Reset;
      change.list = true;
      break;
    case EditKind::Amend:
      if (unitSlots.empty() && !countChanged && !orderChanged && !change.usedIcons && change.units.empty()) return false;
      // With no done step, the changes stay in the document and are told, but no step records
      // them.
      if (UndoStep* last = history.lastDone()) {
        const size_t bytesBefore = last->bytes();
        for (SlotState& slot : unitSlots) {
          auto at = std::lower_bound(last->unitSlots.begin(), last->unitSlots.end(), slot.unit,
                                     [](const SlotState& s, int unit) { return s.unit < unit; });
          // A unit already in the last step keeps its older before-state, so undoing that step
          // goes back past both edits; the count and order below follow the same rule.
          if (at == last->unitSlots.end() || at->unit != slot.unit) last->unitSlots.insert(at, std::move(slot));
        }
        if (countChanged && !last->count) last->count = countBefore_;
        if (orderChanged && !last->order) {
          last->order = std::move(orderBefore_);
          last->inUnitOrder = inUnitOrderBefore_;
        }
        // The version is left unchanged, so the amended state keeps the step's version.
        history.recount(bytesBefore, *last);
      }
      break;
    case EditKind::Step: {
      if (unitSlots.empty() && !countChanged && !orderChanged) {
        // A recount of the icon table or rows that show their cells alone are no step of their own.
        if (!change.usedIcons && change.units.empty()) return false;
        break;
      }
      UndoStep step;
      step.name = name_;
      step.unitSlots = std::move(unitSlots);
      if (countChanged) step.count = countBefore_;
      if (orderChanged) {
        step.order = std::move(orderBefore_);
        step.inUnitOrder = inUnitOrderBefore_;
      }
      // The step keeps the version from before this edit for swapStep to bring back on undo, while
      // the document takes a new one, and changed() then compares it with the saved version.
      step.version = document_.version_;
      document_.version_ = document_.nextVersion_++;
      history.push(std::move(step));
      break;
    }
  }
  change.changedFlag = wasChanged != document_.changed();
  document_.notify(change);
  return true;
}

void DocumentEdit::rollBack() {
  assert(open_);
  open_ = false;
  // Slots changed after a replacement were journalled against the new content: they are put back first,
  // and then the old content as a whole.
  for (SlotState& before : journal_) {
    document_.records_[static_cast<size_t>(before.unit)] = before.record;
    document_.names_[static_cast<size_t>(before.unit)] = std::move(before.name);
    document_.bareRows_[static_cast<size_t>(before.unit)] = before.bare;
  }
  if (contentReplaced_) {
    document_.records_ = std::move(recordsBefore_);
    document_.names_ = std::move(namesBefore_);
    document_.bareRows_ = std::move(bareRowsBefore_);
  }
  // The count, order and icons go back to the values kept at their first touch.
  if (countTouched_) document_.count_ = countBefore_;
  if (orderTouched_) {
    document_.order_ = std::move(orderBefore_);
    document_.inUnitOrder_ = inUnitOrderBefore_;
  }
  if (iconsTouched_) document_.usedIcons_ = std::move(iconsBefore_);
  journal_.clear();
  journalIndex_.clear();
}

}  // namespace zr4
