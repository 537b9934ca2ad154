#include "model/document.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace zr4 {

Document::Document() : records_(kSlotCount), names_(kSlotCount), bareRows_(kSlotCount, 0) {}

void Document::clearBareRows() { std::fill(bareRows_.begin(), bareRows_.end(), 0); }

int Document::rowOfUnit(int unit) const {
  if (inUnitOrder_) return (unit >= 0 && unit < count_) ? unit : -1;
  auto it = std::find(order_.begin(), order_.end(), unit);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void Document::setUnitCount(int count) {
  assert(count >= 0 && count <= kMaxUnits + 1);
  count_ = count;
  resetOrder();
}

void Document::resetOrder() {
  order_.resize(static_cast<size_t>(count_));
  std::iota(order_.begin(), order_.end(), 0);
  inUnitOrder_ = true;
}

void Document::setOrder(std::vector<int> order, bool unitOrder) {
  assert(static_cast<int>(order.size()) == count_);
  order_ = std::move(order);
  inUnitOrder_ = unitOrder;
}

void Document::setChanged(bool changed) {
  if (changed_ == changed) return;
  changed_ = changed;
  for (DocumentObserver* o : observers_) o->changedFlagChanged(changed);
}

void Document::setUsedIcons(std::vector<UsedIcon> icons) {
  usedIcons_ = std::move(icons);
  for (DocumentObserver* o : observers_) o->usedIconsChanged();
}

void Document::notifyUnitChanged(int unit) {
  for (DocumentObserver* o : observers_) o->unitChanged(unit);
}

void Document::notifyListReset() {
  for (DocumentObserver* o : observers_) o->listReset();
}

void Document::addObserver(DocumentObserver* observer) { observers_.push_back(observer); }

void Document::removeObserver(DocumentObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

}  // namespace zr4
