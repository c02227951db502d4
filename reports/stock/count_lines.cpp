/*
 * Gathers and orders the rows of the inventory count from a format's limits. CountLimits::ofFormat
 * reads the format in POL and its user-defined item limits from LimList. countRows walks the stock
 * rows those limits select and, when asked, adds one row for each item with no listed stock row.
 * Each row is filtered by the user-defined limits, read from the item's INMaster record once per
 * item, and the rows are then sorted by the chosen order. countGroup gives the value whose change
 * starts a new group.
 */
#include "reports/stock/count_lines.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <unordered_set>

#include "frame/fetch_or_clear.h"
#include "frame/lookup_cache.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/lim_list.h"
#include "records/po_limits.h"

namespace krv {
namespace {

// A limit's field number n, from 1 to 15, reads member n - 1 of this table.
constexpr std::array<FixedString<40> INMasterRecord::*, 15> userDefined{
    &INMasterRecord::UD1,  &INMasterRecord::UD2,  &INMasterRecord::UD3,  &INMasterRecord::UD4,
    &INMasterRecord::UD5,  &INMasterRecord::UD6,  &INMasterRecord::UD7,  &INMasterRecord::UD8,
    &INMasterRecord::UD9,  &INMasterRecord::UD10, &INMasterRecord::UD11, &INMasterRecord::UD12,
    &INMasterRecord::UD13, &INMasterRecord::UD14, &INMasterRecord::UD15};

// Shown in place of a blank location or area, so the sheet has a place to write one in.
const std::string noPlace = "__________";

// The item in INM holds every user-defined value the limits ask for.
bool holdsUserFields(const std::vector<UserFieldLimit>& limits) {
    // Field numbers outside 1 to 15 are skipped rather than failing the item. Any value that
    // compares unequal rejects it, and an empty list holds every item.
    for (const UserFieldLimit& limit : limits) {
        if (limit.field < 1 || limit.field > 15) continue;
        if (compareClippedNoCase((INM.*userDefined[limit.field - 1]).view(), limit.value) != 0) return false;
    }
    return true;
}

std::string orBlankMark(std::string text) { return text.empty() ? noPlace : text; }

}  // namespace

CountLimits CountLimits::ofFormat() {
    // The format's PartiallyReconciled flag asks for the on-order quantity, and FullyReconciled
    // asks for items with no stock row.
    CountLimits limits{.stock = StockLimits::ofFormat(),
                       .showOnOrder = POL.PartiallyReconciled.value == 1,
                       .itemsWithoutStock = POL.FullyReconciled.value == 1};
    // Only the first letter of SortDetail is read: I, D and L choose their orders, and any other
    // letter, C included, sorts by category.
    switch (POL.SortDetail.view()[0]) {
    case 'I': limits.order = CountOrder::Item; break;
    case 'D': limits.order = CountOrder::Description; break;
    case 'L': limits.order = CountOrder::Location; break;
    default: limits.order = CountOrder::Category; break;
    }
    limits.userFields = userFieldLimits(POL.LimitID.get());
    return limits;
}

// Collects the rows with key POLimits, limitId and INMasterUD, stopping at the first read that
// fails or lands on another key; if positioning fails, the list is empty.
std::vector<UserFieldLimit> userFieldLimits(std::uint32_t limitId) {
    std::vector<UserFieldLimit> limits;
    LimList.clear();
    LL.LimitFile = "POLimits";
    LL.LimitID = limitId;
    LL.LimitType = "INMasterUD";
    if (LimList.set(LimListRecord::KeyLimit) == 0) {
        while (LimList.next() == 0 && LL.LimitFile == "POLimits" && LL.LimitID.get() == limitId &&
               LL.LimitType == "INMasterUD")
            limits.push_back({.field = LL.NumericValue.get(), .value = LL.StringValue.clipped()});
    }
    // The error the last read leaves is cleared, so the end of the list is not reported as a
    // failure.
    clearError();
    return limits;
}

// Any other order groups by category.
const std::string& countGroup(const CountRow& row, CountOrder order) {
    switch (order) {
    case CountOrder::Location: return row.location;
    case CountOrder::Item: return row.itemId;
    case CountOrder::Description: return row.description;
    case CountOrder::Category: break;
    }
    return row.category;
}

std::vector<CountRow> countRows(const CountLimits& limits, const PassProgress& progress) {
    // The user-defined fields are read with the whole item record, once per item.
    LookupCache<std::string, bool> userFieldsHeld([&](const std::string& itemId) {
        INM.ItemID = itemId;
        return fetchOrClear(INMaster, INMasterRecord::KeyItemID) && holdsUserFields(limits.userFields);
    });
    // Without user limits the cache is never asked, so INMaster is not read for filtering.
    const bool userLimited = !limits.userFields.empty();
    std::vector<CountRow> rows;
    std::unordered_set<std::string> listed;
    (void)forEachStockRow(
        limits.stock,
        [&](bool itemFound) {
            // Unshown quantities are left at zero, not read.
            CountRow row{StockLine::ofStockRow(itemFound), limits.showOnHand() ? INI.QuantityOnHand.get() : Decimal(),
                         limits.showOnOrder ? INM.OnOrder.get() : Decimal(), INM.Category.clipped()};
            // A rejected row still returns true, so the walk goes on to the next stock row.
            if (userLimited && !userFieldsHeld(row.itemId)) return true;
            // Only items that passed the filter are listed, so the second pass finds a rejected
            // item again and rejects it again from the cache.
            listed.insert(row.itemId);
            rows.push_back(std::move(row));
            return true;
        },
        progress);
    // This second pass gives each item in the range that has no listed stock row one row, with
    // zero on hand and the blank marks for location and area.
    if (limits.itemsWithoutStock) {
        (void)forEachItem(
            limits.stock.items,
            [&] {
                if (!limits.stock.holdsItem() || listed.contains(INM.ItemID.clipped())) return true;
                CountRow row{{.itemId = INM.ItemID.clipped(),
                              .location = orBlankMark(INM.Location.clipped()),
                              .area = orBlankMark(INM.Bin.clipped()),
                              .description = INM.Description.clipped(),
                              .unit = INM.Unit.clipped()},
                             Decimal(),
                             limits.showOnOrder ? INM.OnOrder.get() : Decimal(),
                             INM.Category.clipped()};
                if (userLimited && !userFieldsHeld(row.itemId)) return true;
                rows.push_back(std::move(row));
                return true;
            },
            progress);
    }
    // Every branch returns three references to strings, so two-key orders repeat a field to fill
    // the third slot. In location order, rows (A, item9) and (B, item2) sort item9 first.
    const auto key = [order = limits.order](const CountRow& row) {
        switch (order) {
        case CountOrder::Location: return std::tie(row.location, row.itemId, row.itemId);
        case CountOrder::Item: return std::tie(row.itemId, row.location, row.location);
        case CountOrder::Description: return std::tie(row.description, row.location, row.location);
        case CountOrder::Category: break;
        }
        return std::tie(row.category, row.itemId, row.location);
    };
    // A stable sort keeps the gathering order among rows whose keys are equal.
    std::stable_sort(rows.begin(), rows.end(), [&](const CountRow& a, const CountRow& b) { return key(a) < key(b); });
    return rows;
}

}  // namespace krv
