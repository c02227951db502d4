/*
 * Gathers the Inventory Count Worksheet rows. ofFormat turns the format in POL into
 * WorksheetLimits and reads its user-defined limits from LimList. worksheetRows first walks the
 * stock rows and keeps those whose item passes those limits. When asked, a second pass adds one
 * row per item that got no stock row. Finally everything is stable-sorted on the three keys of the
 * chosen order.
 */
#include "reports/stock/worksheet_lines.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "frame/lookup_cache.h"
#include "frame/row_lookup.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/key_order.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/lim_list.h"
#include "records/po_limits.h"

namespace krv {
namespace {

// Indexed by the limit's field number minus one, so field 1 reads UD1 and field 15 reads UD15.
constexpr std::array<FixedString<40> INMasterRecord::*, 15> userDefined{
    &INMasterRecord::UD1,  &INMasterRecord::UD2,  &INMasterRecord::UD3,  &INMasterRecord::UD4,
    &INMasterRecord::UD5,  &INMasterRecord::UD6,  &INMasterRecord::UD7,  &INMasterRecord::UD8,
    &INMasterRecord::UD9,  &INMasterRecord::UD10, &INMasterRecord::UD11, &INMasterRecord::UD12,
    &INMasterRecord::UD13, &INMasterRecord::UD14, &INMasterRecord::UD15};

const std::string noPlace = "__________";

// The item in INM holds every user-defined value the limits ask for.
bool holdsUserFields(const std::vector<UserFieldLimit>& limits) {
    for (const UserFieldLimit& limit : limits) {
        // Numbers outside 1 to 15 are skipped, so such a limit passes every item; this also keeps
        // the array index within 0 to 14.
        if (limit.field < 1 || limit.field > 15) continue;
        // Every in-range limit must match, and the first mismatch rejects the item. Two limits on
        // one field with values that differ beyond letter case therefore reject every item.
        if (compareClippedNoCase((INM.*userDefined[limit.field - 1]).view(), limit.value) != 0) return false;
    }
    return true;
}

std::string orBlankMark(const std::string& text) { return text.empty() ? noPlace : text; }

}  // namespace

WorksheetLimits WorksheetLimits::ofFormat() {
    WorksheetLimits limits{.stock = StockLimits::ofFormat(),
                       .showOnOrder = POL.PartiallyReconciled.value == 1,
                       .itemsWithoutStock = POL.FullyReconciled.value == 1};
    // Only the first character of SortDetail decides the order; any letter but I, D or L gives
    // Category.
    switch (POL.SortDetail.view()[0]) {
    case 'I': limits.order = WorksheetOrder::Item; break;
    case 'D': limits.order = WorksheetOrder::Description; break;
    case 'L': limits.order = WorksheetOrder::Location; break;
    default: limits.order = WorksheetOrder::Category; break;
    }
    // A failed read is recorded in userFieldsRead rather than stopping here; worksheetRows returns
    // it before reading any row.
    limits.userFields = userFieldLimits(POL.LimitID.get(), limits.userFieldsRead);
    return limits;
}

std::vector<UserFieldLimit> userFieldLimits(std::uint32_t limitId, ReadStatus& status) {
    std::vector<UserFieldLimit> limits;
    LimList.clear();
    // The key is positioned at this format's first INMasterUD row. The loop ends at the first row
    // where the file, the id or the type differs.
    LL.LimitFile = "POLimits";
    LL.LimitID = limitId;
    LL.LimitType = "INMasterUD";
    ReadStatus read;
    if (read.took(LimList.set(LimListRecord::KeyLimit))) {
        while (read.took(LimList.next()) && LL.LimitFile == "POLimits" && LL.LimitID.get() == limitId &&
               LL.LimitType == "INMasterUD")
            limits.push_back({.field = LL.NumericValue.get(), .value = LL.StringValue.clipped()});
    }
    status.add(read);
    if (!read.failed()) clearError();  // the end of the rows
    return limits;
}

const std::string& worksheetGroup(const WorksheetRow& row, WorksheetOrder order) {
    switch (order) {
    case WorksheetOrder::Location: return row.location;
    case WorksheetOrder::Item: return row.itemId;
    case WorksheetOrder::Description: return row.description;
    case WorksheetOrder::Category: break;
    }
    // Category is also what falls out of the switch, so an order value outside the enum groups by
    // category.
    return row.category;
}

ReadStatus worksheetRows(const WorksheetLimits& limits, std::vector<WorksheetRow>& rows, const PassProgress& progress) {
    // Returns before any row is read, leaving rows as they were.
    if (limits.userFieldsRead.failed()) return limits.userFieldsRead;
    // The user-defined fields are read with the whole item record, once per item.
    ReadStatus itemsRead;
    // Looks the item up on INMaster by id. An item not found there fails the limits as well as one
    // whose fields differ.
    LookupCache<std::string, bool> userFieldsHeld([&](const std::string& itemId) {
        INM.ItemID = itemId;
        return lookUp(INMaster, INMasterRecord::KeyItemID, itemsRead) && holdsUserFields(limits.userFields);
    });
    const bool userLimited = !limits.userFields.empty();
    std::unordered_set<std::string> listed;
    ReadStatus read = forEachStockRow(
        limits.stock,
        [&](bool itemFound) {
            WorksheetRow row{StockLine::ofStockRow(itemFound), limits.showOnHand() ? INI.QuantityOnHand.get() : Decimal(),
                         limits.showOnOrder ? INM.OnOrder.get() : Decimal(), INM.Category.clipped()};
            // A row failing the limits is dropped. The pass stops only when the item lookup itself
            // failed.
            if (userLimited && !userFieldsHeld(row.itemId)) return !itemsRead.failed();
            // Items that got a stock row are remembered so that the second pass adds only items
            // with none.
            if (limits.itemsWithoutStock) listed.insert(row.itemId);
            rows.push_back(std::move(row));
            return true;
        },
        progress);
    read.add(itemsRead);
    // The second pass runs only after a sound first pass, so assigning its status loses no
    // failure.
    if (!read.failed() && limits.itemsWithoutStock) {
        read = forEachItemNotListed(
            limits.stock, listed,
            [&] {
                WorksheetRow row{StockLine::ofItem(), Decimal(), limits.showOnOrder ? INM.OnOrder.get() : Decimal(),
                                 INM.Category.clipped()};
                if (userLimited && !userFieldsHeld(row.itemId)) return;
                // Empty default locations and areas become the mark, so a blank box prints for the
                // count.
                row.location = orBlankMark(row.location);
                row.area = orBlankMark(row.area);
                rows.push_back(std::move(row));
            },
            progress);
        read.add(itemsRead);
    }
    // Three keys compared in turn. Location and Item orders repeat their second key, so only two
    // keys really count. For example, under Category, (A, item 2, X) and (A, item 1, Y) sort item
    // 1 first.
    const auto key = [order = limits.order](const WorksheetRow& row) -> std::array<const std::string*, 3> {
        switch (order) {
        case WorksheetOrder::Location: return {&row.location, &row.itemId, &row.itemId};
        case WorksheetOrder::Item: return {&row.itemId, &row.location, &row.location};
        case WorksheetOrder::Description: return {&row.description, &row.location, &row.location};
        case WorksheetOrder::Category: break;
        }
        return {&row.category, &row.itemId, &row.location};
    };
    // Stable, so rows with equal keys keep the order the passes produced. For example, two items
    // with the same description at one location stay in stock-row order under Description.
    std::stable_sort(rows.begin(), rows.end(), [&](const WorksheetRow& a, const WorksheetRow& b) {
        const auto first = key(a), second = key(b);
        return std::lexicographical_compare(
            first.begin(), first.end(), second.begin(), second.end(),
            [](const std::string* x, const std::string* y) { return compareKeyText(*x, *y) < 0; });
    });
    return read;
}

}  // namespace krv
