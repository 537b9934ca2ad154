#pragma once

#include <string>
#include <vector>

#include "model/unit_record.h"

namespace zr4 {

// One entry of the used-icon table: an icon name in lower case without NULs, and how many units use it.
struct UsedIcon {
  std::string name;
  int count = 0;
  bool operator==(const UsedIcon&) const = default;
};

// Told what changed in the document. Qt item models adapt these into their own signals.
class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  virtual void unitChanged(int /*unit*/) {}  // one record and/or name
  virtual void listReset() {}                // count, names, records or display order changed wholesale
  virtual void changedFlagChanged(bool /*changed*/) {}
  virtual void usedIconsChanged() {}
};

// The loaded equipment file, owned once for the whole run: 5001 record slots (units 0..5000), the unit
// count, one name per unit, the unit list's display order, the changed flag, the record index and current
// unit, the used-icon table, the work folder and the default-origin flag.
//
// Reading is free for everyone. The mutators below are the primitives that the named core operations
// (load, new, store unit, add/delete unit, apply grid, suffixes, icon numbers, sort) are built from;
// windows call those operations, never the primitives.
class Document {
 public:
  static constexpr int kSlotCount = 5001;
  static constexpr int kMaxUnits = 5000;

  Document();

  int unitCount() const { return count_; }
  const UnitRecord& record(int unit) const { return records_.at(static_cast<size_t>(unit)); }
  // Names are held as bytes of the file's code page (Windows-1252).
  const std::string& name(int unit) const { return names_.at(static_cast<size_t>(unit)); }

  // Display order of the unit list: row r (from 0) shows unit order()[r]. Always a permutation of
  // 0..unitCount()-1.
  const std::vector<int>& order() const { return order_; }
  // True while the list is in unit-number order; the unit-changing commands need it.
  bool inUnitOrder() const { return inUnitOrder_; }
  // The row that shows a unit, or -1.
  int rowOfUnit(int unit) const;

  bool changed() const { return changed_; }
  int recordIndex() const { return recordIndex_; }
  int currentUnit() const { return currentUnit_; }
  const std::vector<UsedIcon>& usedIcons() const { return usedIcons_; }
  const std::string& workFolder() const { return workFolder_; }
  bool defaultOrigin() const { return defaultOrigin_; }

  // Navigation state (no data change, no notification).
  void setRecordIndex(int unit) { recordIndex_ = unit; }
  void setCurrentUnit(int position) { currentUnit_ = position; }
  void setWorkFolder(std::string folder) { workFolder_ = std::move(folder); }
  void setDefaultOrigin(bool on) { defaultOrigin_ = on; }

  // A bare row of the unit list shows only the unit's number and name: New and Add Unit make such rows,
  // which show their other cells once the unit is stored or the list is filled again (load, spreadsheet).
  bool bareRow(int unit) const { return bareRows_.at(static_cast<size_t>(unit)) != 0; }
  void setBareRow(int unit, bool bare) { bareRows_.at(static_cast<size_t>(unit)) = bare ? 1 : 0; }
  void clearBareRows();

  // --- Primitives for core operations ---
  UnitRecord& recordForEdit(int unit) { return records_.at(static_cast<size_t>(unit)); }
  void setName(int unit, std::string name) { names_.at(static_cast<size_t>(unit)) = std::move(name); }
  // Sets the count and puts the list back into unit order. 0..kMaxUnits.
  void setUnitCount(int count);
  void setOrder(std::vector<int> order, bool unitOrder);
  void resetOrder();
  void setChanged(bool changed);
  void setUsedIcons(std::vector<UsedIcon> icons);
  void notifyUnitChanged(int unit);
  void notifyListReset();

  void addObserver(DocumentObserver* observer);
  void removeObserver(DocumentObserver* observer);

 private:
  std::vector<UnitRecord> records_;
  std::vector<std::string> names_;
  std::vector<int> order_;
  std::vector<char> bareRows_;
  std::vector<UsedIcon> usedIcons_;
  std::vector<DocumentObserver*> observers_;
  std::string workFolder_;
  int count_ = 0;
  int recordIndex_ = 0;
  int currentUnit_ = 0;
  bool inUnitOrder_ = true;
  bool changed_ = false;
  bool defaultOrigin_ = false;
};

}  // namespace zr4
