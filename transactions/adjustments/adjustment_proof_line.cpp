/*
 * Builds one proof listing line from the INT and INTD buffers, and formats it and the listing's
 * totals as tab-joined export rows. An addition copies its stored destination, unit cost and net
 * value. A removal takes its source and a unit cost from removalUnitCost, then shows a negated
 * quantity and value. Every number column passes through formatPicture and then leftAligned, so
 * the picture's padding never reaches the export.
 */
#include "transactions/adjustments/adjustment_proof_line.h"

#include "platform/runtime/core/picture.h"
#include "records/in_purch.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/lot_consumption.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

// Drops the leading spaces of a picture's padded output and clips the rest, so "   -8.0000"
// becomes "-8.0000". Text that is entirely blank gives an empty string.
std::string leftAligned(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string{} : clip(text.substr(start));
}

std::string exportNumber(const Decimal& value, const char* picture) { return leftAligned(formatPicture(value, picture)); }

// The unit value of the removal in INTD, as posting will take it: a serial number its own
// lot (the one the line holds), any other removal the open lots no line holds, in the
// costing method's order.
double removalUnitCost(const Decimal& quantity, std::optional<CostingMethod> costingMethod, int& code) {
    // findSerialLot sets code when its read fails, so after a miss a non-zero code stops here with
    // 0 instead of falling back to the open lots.
    if (INTD.SerialID != 0 && findSerialLot(INTD.ItemID.view(), INTD.SerialID, INTD.DetailID, code))
        return INPU.UnitCost;
    if (code) return 0;
    const LotConsumption taken = consumeLots(INTD.ItemID.view(), quantity, costingMethod);
    code = taken.code;
    return taken.unitCost(quantity);
}

}  // namespace

AdjustmentProofLine adjustmentProofLine(std::optional<CostingMethod> costingMethod, int& code) {
    // The code is reset first, so a code left by the caller's earlier line never stands for this
    // one.
    code = 0;
    AdjustmentProofLine line;
    line.description = INT.Description.clipped();
    line.date = INT.Date;
    line.type = INTD.Type.clipped();
    line.itemId = INTD.ItemID.clipped();
    line.account = INTD.Account.clipped();
    line.quantity = Decimal(INTD.Quantity);
    if (!holds(INTD.Type, AdjustmentType::Remove)) {
        line.location = INTD.LocationTo.clipped();
        line.area = INTD.BinTo.clipped();
        line.unitCost = INTD.UnitCost;
        line.value = Decimal(INTD.NetSalesPrice);
        return line;
    }
    line.location = INTD.LocationFrom.clipped();
    line.area = INTD.BinFrom.clipped();
    line.unitCost = removalUnitCost(line.quantity, costingMethod, code);
    // The value uses the still-positive quantity and is rounded to four places before both are
    // negated: 8 at 5.5 gives 44, shown as -44 with quantity -8.
    line.value = -(line.quantity * Decimal::fromDouble(line.unitCost)).rounded(4);
    line.quantity = -line.quantity;
    return line;
}

std::string exportRow(const AdjustmentProofLine& line) {
    // Ten columns in the listing's order; unit cost is exported through Decimal so it takes the
    // same picture as the quantity.
    return line.description + "\t" + clip(formatPicture(line.date, "@d1b")) + "\t" + line.type + "\t" + line.itemId +
           "\t" + line.location + "\t" + line.area + "\t" + line.account + "\t" + exportNumber(line.quantity, "@n-19.4") +
           "\t" + exportNumber(Decimal::fromDouble(line.unitCost), "@n-19.4") + "\t" +
           exportNumber(line.value, "@n-19.2");
}

std::string totalsExportRow(const Decimal& quantity, const Decimal& value) {
    // Six leading tabs put "Totals:" in the seventh column, the account column. The two tabs after
    // the quantity skip the unit cost column, so the value lands under its own column.
    return "\t\t\t\t\t\tTotals:\t" + exportNumber(quantity, "@n-19.4") + "\t\t" + exportNumber(value, "@n-19.2");
}

}  // namespace krv
