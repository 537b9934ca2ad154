#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/undo_history.h"
#include "model/unit_record.h"

namespace zr4 {

class Document;

// One entry of the used-icon table: an icon name in lower case without NULs, and how many units use it.
struct UsedIcon {
  std::string name;
  int count = 0;
  bool operator==(const UsedIcon&) const = default;
};

// What one commit, undo, redo or load changed, sent to observers as one notification.
struct DocumentChange {
  // Past this many changed units a list reset is cheaper for the views than single updates.
  static constexpr size_t kSingleUpdateLimit = 64;
  enum class Cause { Edit, Undo, Redo, Reset };
  Cause cause = Cause::Edit;
  std::vector<int> units;  // units whose record or name changed, ascending
  bool list = false;       // count or display order changed, or too many units for single updates
  bool usedIcons = false;  // the used-icon table changed
  bool changedFlag = false;  // the changed flag flipped
};

// Told what changed in the document. Qt item models adapt these into their own signals.
class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  // Called once per commit, undo, redo or load. By default split into the calls below: a list reset or
  // one call per changed unit, then the icon table, then the flag.
  virtual void documentChanged(const Document& document, const DocumentChange& change);
  virtual void unitChanged(int /*unit*/) {}  // one record and/or name
  virtual void listReset() {}                // count, names, records or display order changed wholesale
  virtual void changedFlagChanged(bool /*changed*/) {}
  virtual void usedIconsChanged() {}
};

// The loaded equipment file, owned once for the whole run: 5001 record slots (units 0..5000), the unit
// count, one name per unit, the unit list's display order, the version and the saved version (the changed
// flag), the undo history, the record index and current unit, the used-icon table, the work folder and the
// default-origin flag.
//
// Reading is free for everyone. The only way to change the file's content is a DocumentEdit (see
// document_edit.h): the write primitives are private to it.
class Document {
 public:
  static constexpr int kSlotCount = 5001;
  static constexpr int kMaxUnits = 5000;

  Document();

  int unitCount() const { return count_; }
  const UnitRecord& record(int unit) const {
    return records_.empty() ? blankSlot(unit).record : records_.at(static_cast<size_t>(unit));
  }
  // Names are held as bytes of the file's code page (Windows-1252).
  const std::string& name(int unit) const {
    return names_.empty() ? blankSlot(unit).name : names_.at(static_cast<size_t>(unit));
  }

  // Display order of the unit list: row r (from 0) shows unit order()[r]. Always a permutation of
  // 0..unitCount()-1.
  const std::vector<int>& order() const { return order_; }
  // True while the list is in unit-number order; the unit-changing commands need it.
  bool inUnitOrder() const { return inUnitOrder_; }
  // The row that shows a unit, or -1.
  int rowOfUnit(int unit) const;

  // Bumped by every commit; undo and redo bring back the version of the state they return to.
  uint64_t version() const { return version_; }
  // Set while the content differs from the state last loaded, made new or saved.
  bool changed() const { return version_ != savedVersion_; }
  const UndoHistory& history() const { return history_; }
  void setHistoryByteLimit(size_t limit) { history_.setByteLimit(limit); }

  int recordIndex() const { return recordIndex_; }
  int currentUnit() const { return currentUnit_; }
  const std::vector<UsedIcon>& usedIcons() const { return usedIcons_; }
  const std::string& workFolder() const { return workFolder_; }
  bool defaultOrigin() const { return defaultOrigin_; }

  // Navigation state (no data change, no notification).
  void setRecordIndex(int unit) { recordIndex_ = unit; }
  void setCurrentUnit(int position) { currentUnit_ = position; }
  // Makes row `row` of the list (0-based) the current unit: current position and record index together.
  void selectRow(int row);
  void setWorkFolder(std::string folder) { workFolder_ = std::move(folder); }
  void setDefaultOrigin(bool on) { defaultOrigin_ = on; }

  // The current state is the saved one: the changed flag clears, and comes back when an undo or redo
  // leaves this state. Called by a successful save.
  void markSaved();

  // A bare row of the unit list shows only the unit's number and name: New and Add Unit make such rows,
  // which show their other cells once the unit is stored or the list is filled again (load, spreadsheet).
  // It moves with its unit, so an edit sets it and an undo brings it back.
  bool bareRow(int unit) const {
    return bareRows_.empty() ? blankSlot(unit).bare != 0 : bareRows_.at(static_cast<size_t>(unit)) != 0;
  }

  void addObserver(DocumentObserver* observer);
  void removeObserver(DocumentObserver* observer);

 private:
  friend class DocumentEdit;
  friend bool undo(Document& document);
  friend bool redo(Document& document);

  // Swaps the step's state with the document's, which turns an undo step into its redo step and back.
  DocumentChange swapStep(UndoStep& step);
  // A document starts without slots, all of them blank; they are made at the first write, so that a
  // document that is only ever loaded into never builds 5001 blank ones.
  void makeSlots();
  // The blank slot a document without slots shows; out-of-range units are refused as by the slots.
  static const SlotState& blankSlot(int unit);
  void notify(const DocumentChange& change);
  void resetOrder();

  std::vector<UnitRecord> records_;
  std::vector<std::string> names_;
  std::vector<int> order_;
  std::vector<char> bareRows_;
  std::vector<UsedIcon> usedIcons_;
  std::vector<DocumentObserver*> observers_;
  UndoHistory history_;
  std::string workFolder_;
  uint64_t version_ = 0;
  uint64_t savedVersion_ = 0;
  uint64_t nextVersion_ = 1;
  int count_ = 0;
  int recordIndex_ = 0;
  int currentUnit_ = 0;
  bool inUnitOrder_ = true;
  bool defaultOrigin_ = false;
};

}  // namespace zr4
