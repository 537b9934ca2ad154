#pragma once

#include <string>
#include <vector>

#include "model/document.h"

namespace zr4 {

// What a commit makes of an edit.
enum class EditKind {
  // One undo step named after the user's command; the version is bumped.
  Step,
  // Load and New: the content is replaced, the history starts afresh and the new state is the clean one.
  Reset,
  // Folded into the last done step without a new version (the renumbering a save does first), so that
  // undoing that step still returns exactly to the state before it.
  Amend,
  // Display order and used-icon table only: views of the content, never undone, no version.
  View,
};

// The only way to change a Document's content: open an edit, change through it, commit (or roll back).
// The edit keeps the before-state of exactly what it touched; commit compares it with the new state and
// records only what differs, as one undo step, with one notification to the observers. An edit that
// changed nothing records nothing and notifies nobody. An edit destroyed without commit rolls back.
class DocumentEdit {
 public:
  DocumentEdit(Document& document, std::string commandName, EditKind kind = EditKind::Step);
  ~DocumentEdit();
  DocumentEdit(const DocumentEdit&) = delete;
  DocumentEdit& operator=(const DocumentEdit&) = delete;

  const Document& document() const { return document_; }
  // For the navigation state (record index, current unit), which is no content.
  Document& documentForNavigation() { return document_; }

  // The record of a slot (0..5000) for writing.
  UnitRecord& record(int unit);
  void setRecord(int unit, const UnitRecord& record);
  void setName(int unit, std::string name);
  void setBareRow(int unit, bool bare);
  // Every row shows its cells, as after a load.
  void clearBareRows();
  // Sets the count (0..kMaxUnits) and puts the list back into unit order.
  void setUnitCount(int count);
  void setOrder(std::vector<int> order, bool unitOrder);
  void resetOrder();
  void setUsedIcons(std::vector<UsedIcon> icons);
  // Load and New: every slot at once. `records` and `names` hold the first units (at most kSlotCount, the
  // same number of each); the slots after them become blank, every row shows its cells, the count is
  // `count`. In a reset the old content is moved aside, not copied, since a reset keeps no undo step.
  void replaceContent(std::vector<UnitRecord> records, std::vector<std::string> names, int count);

  // Records and announces the change; true when something changed.
  bool commit();
  // Puts back everything touched; nobody is told, since nobody was told of the change either.
  void rollBack();

 private:
  void touchSlot(int unit);
  void touchOrder();
  std::vector<SlotState> changedSlots(std::vector<int>& units);

  Document& document_;
  std::string name_;
  EditKind kind_;
  bool open_ = true;
  std::vector<int> journalIndex_;  // per slot: its entry in journal_, or -1
  std::vector<SlotState> journal_;
  bool countTouched_ = false;
  int countBefore_ = 0;
  bool orderTouched_ = false;
  std::vector<int> orderBefore_;
  bool inUnitOrderBefore_ = true;
  bool iconsTouched_ = false;
  std::vector<UsedIcon> iconsBefore_;
  bool contentReplaced_ = false;
  std::vector<UnitRecord> recordsBefore_;
  std::vector<std::string> namesBefore_;
  std::vector<char> bareRowsBefore_;
};

}  // namespace zr4
