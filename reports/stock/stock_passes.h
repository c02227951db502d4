#pragma once
// What the stock reports (stock status, valuation, count worksheet) share of their data
// passes: the limits of a format as they apply them, and the two reads every one of them
// makes, the stock rows with their items and the items themselves, in item id order.
//
//     const StockLimits limits = StockLimits::ofFormat();
//     ReadStatus read = forEachStockRow(limits, [&](bool itemFound) {   // INI the row, INM its item or cleared
//         if (!limits.locations.contains(INI.LocationID.view())) return true;
//         ...
//         return true;
//     }, progress);
#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/read_status.h"
#include "reports/formats/limit_range.h"

namespace krv {

struct StockLimits {
    TextRange items = {};
    TextRange categories = {};
    TextRange locations = {};
    bool withInactive = false;

    // The limits of the format in POL.
    static StockLimits ofFormat();

    // The item in INM is within the categories and, unless inactive ones are wanted, active.
    // A stock row's item that is not on file (INM cleared) is never left out as inactive.
    bool holdsItem(bool itemFound = true) const;
};

// What a stock row whose item is not on file shows for a description.
inline constexpr const char* noMasterRecord = "No Master Record Found";

// The texts a line of a stock report starts with.
struct StockLine {
    std::string itemId;
    std::string location;
    std::string area;
    std::string description;
    std::string unit;

    // The stock row in INI with its item in INM, or with "No Master Record Found".
    static StockLine ofStockRow(bool itemFound);
    // The item in INM at its default location and area.
    static StockLine ofItem();
    // Item, location, area, description and unit, as the export rows give them.
    std::string exportFields() const;
};

// Sorts rows by item id, then location; rows equal in both keep the order they were read in.
// Rows read in item order mostly come sorted already, and are then left as they are.
template <class Row>
void sortByItemAndLocation(std::vector<Row>& rows) {
    const auto before = [](const Row& a, const Row& b) {
        const int items = compareKeyText(a.itemId, b.itemId);
        return items != 0 ? items < 0 : compareKeyText(a.location, b.location) < 0;
    };
    if (!std::is_sorted(rows.begin(), rows.end(), before)) std::stable_sort(rows.begin(), rows.end(), before);
}

// Asked after each row read with the rows read so far and the rows of the file; false stops.
using PassProgress = std::function<bool(long long read, long long count)>;

class View;

// Reads `view` (its order, fields and filter set, the buffers holding where to start) from
// its first row at or after the buffers' leading field, calling `visit` for each row until
// `beyond` says a row lies past the range, `visit` answers false, `progress` (asked with the
// rows read so far and `count`) stops it, or the rows end; or until a read fails.
ReadStatus walkView(View& view, long long count, const std::function<bool()>& beyond,
                    const std::function<bool()>& visit, const PassProgress& progress = {});

// Calls `row` with INI holding each stock row (INItem, open) within `limits` in item id order
// and INM holding its item, or cleared when INMaster has none (INMaster open); `row` answers
// false to stop. Only the fields the reports read are filled (no user-defined fields).
ReadStatus forEachStockRow(const StockLimits& limits, const std::function<bool(bool itemFound)>& row,
                           const PassProgress& progress = {});

// Calls `item` with INM holding each item of `items` in id order; `item` answers false to
// stop.
ReadStatus forEachItem(const TextRange& items, const std::function<bool()>& item, const PassProgress& progress = {});

// Calls `item` with INM holding each item within `limits` whose id `listed` does not hold:
// the items a report lists from their own record when no stock row of theirs was listed.
ReadStatus forEachItemNotListed(const StockLimits& limits, const std::unordered_set<std::string>& listed,
                                const std::function<void()>& item, const PassProgress& progress = {});

}  // namespace krv
