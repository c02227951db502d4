#pragma once
// One line of the adjustment proof listing: the adjustment read into INT and its line into
// INTD, as the listing shows it. An addition shows where its stock goes and its stored
// value; a removal is valued as posting will consume it (a serial number from the lot it
// holds, any other removal from the item's open lots that no line holds, in the costing
// method's order) and shows a negative quantity and value.
//
//   AdjustmentProofLine line = adjustmentProofLine(companyCostingMethod(read), code);
//   exportRow(line);   // "Fix leak\t12/14/2026\tRemove\tPIPE\tMAIN\tA1\t5000\t-8.0000\t5.5000\t-44.00"
#include <optional>
#include <string>

#include "platform/runtime/core/decimal.h"
#include "records/vocabularies.h"

namespace krv {

struct AdjustmentProofLine {
    std::string description;
    long date = 0;
    std::string type;
    std::string itemId;
    std::string location;   // the source of a removal, the destination of an addition
    std::string area;
    std::string account;
    Decimal quantity;       // negative for a removal
    double unitCost = 0;
    Decimal value;          // quantity times unit cost, to four places; negative for a removal
};

// The line of the adjustment in INT/INTD. Reads a removal's lots through the thread's INPurch
// buffer (INPurch open) and writes nothing; quantity beyond the open lots is valued at 0, and a
// removal of quantity 0 has a unit cost of 0. `code` gets the runtime code of a failed read.
AdjustmentProofLine adjustmentProofLine(std::optional<CostingMethod> costingMethod, int& code);

// The export row of a line: its ten columns joined by tabs, numbers left-aligned.
std::string exportRow(const AdjustmentProofLine& line);

// The export row of the totals: "Totals:" in the account column, the quantity and the value
// under their columns.
std::string totalsExportRow(const Decimal& quantity, const Decimal& value);

// Pictures of the listing's numbers as printed and as exported.
inline constexpr const char* proofQuantityPicture = "@n-14_.4";
inline constexpr const char* proofUnitCostPicture = "@n-15_.4";
inline constexpr const char* proofValuePicture = "@n-15_.2";

}  // namespace krv
