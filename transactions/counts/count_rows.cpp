/*
 * Builds the rows of a physical count from the item and stock files, and keeps the rules that work
 * on them: sorting, entering a count, marking additions without a cost, and the question that
 * lists those. buildCountRows walks every item and adds one row per countable stock row, or one
 * default-place row. It then drops the places that unposted adjustments already reach and sorts by
 * item. unpostedAdjustmentPlaces is also used when the adjustments are created, which checks the
 * same places again inside its write. Each read records its outcome in a ReadStatus that callers
 * check with failed().
 */
#include "transactions/counts/count_rows.h"

#include <algorithm>
#include <optional>

#include "items/new_item_defaults.h"
#include "platform/runtime/data/key_order.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "records/systems.h"
#include "records/ticket_lines.h"
#include "transactions/lines/cost_rules.h"

namespace krv {

namespace {

// The additions without a cost the question lists by name; the rest are "etc.".
constexpr int listedMissingCosts = 30;

// Counts, adjustments and costs are kept to DECIMAL(11,4).
constexpr int countDigits = 11;
// DECIMAL(11,4) leaves 7 digits before the point, so 9999999.9999 is the largest value kept.
constexpr int countPlaces = 4;

// Fills only what a row takes from the item; the place and the quantities are left to the caller.
CountRow rowOfItem(const INMasterRecord& item, std::optional<CostingMethod> method) {
    CountRow row;
    row.itemId = item.ItemID.clipped();
    row.description = item.Description.clipped();
    row.category = item.Category.clipped();
    row.unit = item.Unit.clipped();
    row.unitCost = countUnitCost(method, item);
    return row;
}

// A place with its location or area blank is no place a counter can stand at.
bool countable(const FixedString<10>& location, const FixedString<10>& area) {
    return !location.blank() && !area.blank();
}

// Walks the item's stock rows in key order, from the first one with its id until the id changes.
// An item with any stock row, countable or not, gets no default-place row. So an item whose only
// stock row has a blank area gets no row at all.
void addRowsOfItem(const INMasterRecord& item, std::optional<CostingMethod> method, std::vector<CountRow>& rows,
                   ReadStatus& read) {
    bool stocked = false;
    INItem.clear();
    INI.ItemID = item.ItemID;
    if (read.took(INItem.set(INItemRecord::KeyItemID))) {
        while (read.took(INItem.next()) && INI.ItemID == item.ItemID) {
            stocked = true;
            if (!countable(INI.LocationID, INI.BinID)) continue;
            CountRow row = rowOfItem(item, method);
            row.location = INI.LocationID.clipped();
            row.bin = INI.BinID.clipped();
            // The count starts at the on-hand figure, so a row nobody touches has nothing to
            // adjust.
            row.quantity = row.newQuantity = Decimal(INI.QuantityOnHand);
            rows.push_back(std::move(row));
        }
    }
    // The default place is used only when the item has no stock row and no read failed.
    if (stocked || read.failed() || !countable(item.Location, item.Bin)) return;
    CountRow row = rowOfItem(item, method);
    row.location = item.Location.clipped();
    row.bin = item.Bin.clipped();
    rows.push_back(std::move(row));
}

// The texts a row sorts by under `order`, most significant first.
std::vector<const std::string*> sortKey(const CountRow& row, CountOrder order) {
    // The Area order has no location key. So the same area in two locations sorts by item only,
    // and ties keep their previous order.
    switch (order) {
    case CountOrder::Item: return {&row.itemId, &row.location, &row.bin};
    case CountOrder::Description: return {&row.description, &row.location, &row.bin};
    case CountOrder::Location: return {&row.location, &row.bin, &row.itemId};
    case CountOrder::Area: return {&row.bin, &row.itemId};
    case CountOrder::Category: return {&row.category, &row.itemId, &row.location, &row.bin};
    case CountOrder::Unit: return {&row.unit, &row.category, &row.itemId, &row.location, &row.bin};
    }
    return {};
}

}  // namespace

// Descending swaps the two rows before comparing, which reverses every key, not only the first.
// The sort is stable, so rows equal on all keys keep the order they had.
void sortCountRows(std::vector<CountRow>& rows, CountOrder order, bool descending) {
    std::stable_sort(rows.begin(), rows.end(), [&](const CountRow& a, const CountRow& b) {
        // The key vectors hold pointers into a and b, which stay valid for this comparison only.
        const auto first = sortKey(descending ? b : a, order), second = sortKey(descending ? a : b, order);
        return std::lexicographical_compare(
            first.begin(), first.end(), second.begin(), second.end(),
            [](const std::string* x, const std::string* y) { return compareKeyText(*x, *y) < 0; });
    });
}

CountRows buildCountRows() {
    CountRows built;
    // A failed open leaves no rows and keeps the failure in `read`.
    if (!built.read.took(openFiles({&INMaster, &INItem, &INTicket, &INTkDet, &Systems}))) return built;
    const std::optional<CostingMethod> method = companyCostingMethod(built.read);
    INMaster.clear();
    if (!built.read.failed() && built.read.took(INMaster.set())) {
        // Stops at the first failed read, and that failure then empties the rows below.
        while (built.read.took(INMaster.next()) && !built.read.failed()) {
            if (INM.Exempt != 0) continue;
            addRowsOfItem(INM, method, built.rows, built.read);
        }
    }
    const std::set<CountPlace> pending = unpostedAdjustmentPlaces(built.read);
    if (built.read.failed()) {
        built.rows.clear();  // never a part of the count as if it were the whole
        return built;
    }
    // omitted is true only when at least one row was dropped this way.
    built.omitted = std::erase_if(built.rows, [&](const CountRow& row) { return pending.contains(placeOf(row)); }) > 0;
    sortCountRows(built.rows, CountOrder::Item, false);
    return built;
}

// Positions by the batch key at adjustmentBatchID and stops at the first ticket of another batch,
// skipping tickets with Posted 1. Each line gives its item with the destination place for an
// addition and the source place otherwise.
std::set<CountPlace> unpostedAdjustmentPlaces(ReadStatus& read) {
    std::set<CountPlace> places;
    INTicket.clear();
    INT.BatchID = adjustmentBatchID;
    if (!read.took(INTicket.set(INTicketRecord::KeyBatchID))) return places;
    while (read.took(INTicket.next()) && INT.BatchID == adjustmentBatchID) {
        if (INT.Posted == 1) continue;
        INTkDet.clear();
        INTD.TicketID = INT.TicketID;
        // A failed positioning on the line file ends the scan with the places found so far.
        if (!read.took(INTkDet.set(INTkDetRecord::KeyTicketID))) break;
        while (read.took(INTkDet.next()) && INTD.TicketID == INT.TicketID) {
            const bool adds = lineKind(INTD) == LineKind::Addition;
            places.insert({INTD.ItemID.clipped(), (adds ? INTD.LocationTo : INTD.LocationFrom).clipped(),
                           (adds ? INTD.BinTo : INTD.BinFrom).clipped()});
        }
    }
    return places;
}

CountPlace placeOf(const CountRow& row) { return {row.itemId, row.location, row.bin}; }

Decimal itemCountUnitCost(const std::string& itemId, ReadStatus& read) {
    // Gives 0 on a failed open, a failed costing read or an item not found, and callers tell a
    // failure from an absence by read.failed().
    if (!read.took(openFiles({&INMaster, &Systems}))) return 0;
    const std::optional<CostingMethod> method = companyCostingMethod(read);
    INMaster.clear();
    INM.ItemID = itemId;
    if (read.failed() || !read.took(INMaster.get(INMasterRecord::KeyItemID))) return 0;
    return countUnitCost(method, INM);
}

std::string countValueProblem(const std::string& what, const Decimal& value) {
    // Negative values and values wider than DECIMAL(11,4) fail: -1 and 12345678 both get the
    // message, while 9999999.9999 passes.
    if (!value.isNegative() && value.fits(countDigits, countPlaces)) return {};
    return what + " must be from 0 to 9999999.9999.";
}

CountRow& countRowInEdit() {
    // thread_local gives one row per thread, shared by the count window and the small windows it
    // runs on that thread.
    thread_local CountRow row;
    return row;
}

// The count is rounded to 4 places first, then taken away from the listed quantity: on hand 10 and
// counted 7 gives -3.
void enterCount(CountRow& row, const Decimal& counted) {
    row.newQuantity = counted.rounded(4);
    row.adjustment = row.newQuantity - row.quantity;
}

// Only a positive adjustment with a zero cost is marked; removals never are, whatever their cost.
void markRow(CountRow& row) { row.mark = row.adjustment.sign() > 0 && row.unitCost.isZero() ? "*" : ""; }

bool anyCountChanged(const std::vector<CountRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const CountRow& row) { return !row.adjustment.isZero(); });
}

// Counts every addition without a cost and lists the first 30 by id and description. It appends
// "etc." once, when the 31st is met, and the wording is singular for exactly one.
std::optional<Question> missingCostQuestion(const std::vector<CountRow>& rows) {
    int missing = 0;
    std::string listed;
    for (const CountRow& row : rows) {
        if (row.adjustment.sign() <= 0 || !row.unitCost.isZero()) continue;
        if (++missing <= listedMissingCosts) listed += "|(" + row.itemId + ") " + row.description;
        if (missing == listedMissingCosts + 1) listed += "|etc.";
    }
    if (missing == 0) return std::nullopt;
    if (missing == 1)
        return Question{"The following item has been selected to receive an additive|adjustment; however, no unit cost "
                        "has been entered.|" + listed + "||Would you like to enter that unit cost now?",
                        "Enter Unit Cost"};
    return Question{"The following " + std::to_string(missing) +
                        " items have been selected to receive additive|adjustments; however, no unit costs have been "
                        "entered.|" + listed + "||Would you like to enter unit costs now?",
                    "Enter Unit Costs"};
}

}  // namespace krv
