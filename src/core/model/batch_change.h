#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/change_set.h"
#include "model/country_text.h"
#include "model/document.h"
#include "util/result.h"

namespace zr4 {

// Changing one field of many units at once ("every tank gets +2 hard attack"). The change is computed as a
// change set first; a result outside the field's range refuses the whole change, so that nothing is half
// done.

enum class BatchOperation { SetTo, Add, Subtract, MultiplyPercent, SetBit, ClearBit };

// A field that a batch change can reach.
struct BatchField {
  enum class Kind {
    Number,     // set, add, subtract, multiply by a percentage
    List,       // a position in one of the editor's fixed lists, or a sound number: set only
    Bits,       // unit_special(1) and (2): set to a value, set or clear one bit (0..7)
    Countries,  // the 32 country bits: set or clear one country (0..31)
    Icon,       // the icon name: set only
  };
  std::string_view name;   // the export's column name; "country" for the country bits
  std::string_view label;  // the unit editor's label of the field
  Kind kind;
  int column;  // export column (record_fields.h); -1 for the country bits
  int low;     // range of the stored value
  int high;
};

// Every field a batch change can reach, in the unit editor's order.
const std::vector<BatchField>& batchFields();
// A field by its export name without regard to case ("icon" names icon_name too); nullptr for none.
const BatchField* batchFieldFor(std::string_view name);
// The operations a field allows, in the order a chooser lists them.
std::vector<BatchOperation> batchOperations(const BatchField& field);
// "set to", "add", "subtract", "multiply by %", "set bit", "clear bit".
std::string_view batchOperationName(BatchOperation operation);

struct BatchEdit {
  const BatchField* field = nullptr;
  BatchOperation operation = BatchOperation::SetTo;
  long long amount = 0;              // the value for set/add/subtract; the bit or country for set/clear bit
  long long percentThousandths = 0;  // multiply: 110% is 110000
  std::string icon;                  // set icon_name: up to six characters
};

// Whether an edit can be made at all: the operation suits the field, the bit or country exists, the icon
// name fits. The message names the field.
Status checkBatchEdit(const BatchEdit& edit);

// Reads a percentage "110", "110%", "12.5%" (up to three decimals, not negative) as thousandths.
Result<long long> parsePercent(std::string_view text);

// The command line's assignment: FIELD=VALUE, FIELD+=N, FIELD-=N, FIELD*=P%. For the countries and the
// special bytes += sets and -= clears a country (its number or game-text name) or a bit (1..8, as the
// editor's check boxes count them). Text is in the document's code page.
Result<BatchEdit> parseAssignment(std::string_view text, const CountryNames* countries);

// The new state of every unit of `units` that the edits change, the edits applied in order. Refused with
// a message naming the first unit (in the order given) and the value when a result leaves the field's
// range.
Result<ChangeSet> batchChangeSet(const Document& document, const std::vector<int>& units,
                                 const std::vector<BatchEdit>& edits);

// "unit N FIELD: OLD -> NEW" for every field that a change set changes, in unit order.
std::vector<std::string> changeSetLines(const Document& document, const ChangeSet& changes);

// Computes and applies a batch change as one step named `commandName`. Returns the change set applied.
Result<ChangeSet> changeUnits(Document& document, const std::vector<int>& units, const std::vector<BatchEdit>& edits,
                              const std::string& commandName);

}  // namespace zr4
