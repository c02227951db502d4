/*
 * Checks, before a ticket line is stored, that posting it cannot push a number past its field: an
 * addition's value, the quantity on hand at each place the line touches, and the item's total on
 * hand. refuseOverflowingLine picks the checks that apply from the line's kind. Each helper reads
 * the current row, adds the signed change, and tests the sum with fitsField against a field's
 * digits and places. A failed read's code is returned as it is, and a sum that does not fit goes
 * to refuseTooLarge with the field named.
 */
#include "records/line_capacity.h"

#include <string>

#include "records/in_item.h"
#include "records/in_master.h"
#include "records/row_reading.h"
#include "records/short_write.h"
#include "records/stored_numbers.h"
#include "records/ticket_lines.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

using OnHandField = decltype(INItemRecord::QuantityOnHand);

// Holds references into the line, so a Move must not outlive that line. The change is signed and
// is negative for stock leaving the place.
struct Move {
    const FixedString<10>& location;
    const FixedString<10>& area;
    Decimal change;
};

// The quantity on hand at the move's place after it, refused when its field cannot hold it.
int refuseOverflowingPlace(const INTkDetRecord& line, const Move& move) {
    // Stays zero when no row exists at the place, so stock arriving at a new place is checked
    // against the change alone.
    Decimal onHand;
    const int read = examineRow(
        INItem, INI, INItemRecord::KeyItemLocBin,
        [&] {
            INI.ItemID = line.ItemID;
            INI.LocationID = move.location;
            INI.BinID = move.area;
        },
        [&](const INItemRecord& row) {
            onHand = row.QuantityOnHand;
            return 0;
        });
    if (read) return read;
    const Decimal after = onHand + move.change;
    // The stock row's on-hand bounds are used here and for the item total as well.
    if (fitsField<OnHandField::digits, OnHandField::places>(after)) return 0;
    return refuseTooLarge(quantityTooLarge,
                          "quantity on hand of item " + line.ItemID.clipped() + " at location " +
                              move.location.clipped() + ", area " + move.area.clipped(),
                          after);
}

// The item's own total on hand after `change`.
int refuseOverflowingTotal(const INTkDetRecord& line, const Decimal& change) {
    Decimal onHand;
    const int read = examineRow(
        INMasterAlias, INM1, INMasterRecord::KeyItemID, [&] { INM1.ItemID = line.ItemID; },
        [&](const INMasterRecord& item) {
            onHand = item.OnHand;
            return 0;
        });
    if (read) return read;
    const Decimal after = onHand + change;
    if (fitsField<OnHandField::digits, OnHandField::places>(after)) return 0;
    return refuseTooLarge(quantityTooLarge, "quantity on hand of item " + line.ItemID.clipped(), after);
}

// An addition's value: its quantity times its value per unit, as the line and its lot keep it.
int refuseOverflowingValue(const INTkDetRecord& line) {
    using ValueField = decltype(INTkDetRecord::NetSalesPrice);
    // The product is rounded to 4 places before fitsField compares it with NetSalesPrice's bounds.
    // For example, 3 units at 2.5 give 7.5000.
    const Decimal value = (Decimal(line.Quantity) * Decimal::fromDouble(line.UnitCost.get())).rounded(4);
    if (fitsField<ValueField::digits, ValueField::places>(value)) return 0;
    return refuseTooLarge(amountTooLarge, "value of the line (its quantity times its value per unit)", value);
}

}  // namespace

int refuseOverflowingLine(const INTkDetRecord& line) {
    if (int code = openFiles({&INItem, &INMasterAlias})) return code;
    const LineKind kind = lineKind(line);
    const Decimal quantity = movedQuantity(line);
    // An addition only brings stock in, so both its destination and the item total rise by the
    // quantity.
    if (kind == LineKind::Addition) {
        if (int code = refuseOverflowingValue(line)) return code;
        if (int code = refuseOverflowingPlace(line, {line.LocationTo, line.BinTo, quantity})) return code;
        return refuseOverflowingTotal(line, quantity);
    }
    // Every kind other than an addition takes the quantity from its source place.
    if (int code = refuseOverflowingPlace(line, {line.LocationFrom, line.BinFrom, -quantity})) return code;
    // A pick sent to a location moves stock between places, so the total stays the same and only
    // the destination is checked. Any other removal lowers the item total instead.
    const bool sent = kind == LineKind::Pick && holds(line.Type, DestinationType::Location);
    if (sent)
        if (int code = refuseOverflowingPlace(line, {line.LocationTo, line.BinTo, quantity})) return code;
    return sent ? 0 : refuseOverflowingTotal(line, -quantity);
}

}  // namespace krv
