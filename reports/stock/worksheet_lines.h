#pragma once
// The Inventory Count Worksheet's data pass, apart from its pages: one row per stock row of
// the format's items, locations, categories and user-defined field limits, and, when asked,
// one row for each item without one; sorted in the format's order.
//
// One stored byte, POL:Unreconciled, answers two questions on this report: whether the
// on-hand column is shown and whether inactive items are listed. The form binds both of its
// boxes to it, and the report reads it for both.
//
//     const WorksheetLimits limits = WorksheetLimits::ofFormat();   // reads the format's LimList rows
//     std::vector<WorksheetRow> rows;
//     if (worksheetRows(limits, rows) == 0)
//         for (const WorksheetRow& row : rows) print(row, worksheetGroup(row, limits.order));
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "reports/stock/stock_passes.h"

namespace krv {

// An item is listed only when its user-defined field `field` (1 to 15) holds `value`, letter
// case aside. A limit numbered outside 1 to 15 limits nothing.
struct UserFieldLimit {
    long field = 0;
    std::string value;
};

enum class WorksheetOrder : char { Item = 'I', Description = 'D', Location = 'L', Category = 'C' };

struct WorksheetLimits {
    StockLimits stock = {};            // withInactive also shows the on-hand column
    bool showOnOrder = false;
    bool itemsWithoutStock = false;    // a row for an item without a stock row
    WorksheetOrder order = WorksheetOrder::Item;
    std::vector<UserFieldLimit> userFields = {};   // read from the format's "INMasterUD" rows
    ReadStatus userFieldsRead = {};                // failed: some of them could not be read

    bool showOnHand() const { return stock.withInactive; }

    // The limits of the format in POL, with its user-defined limits from LimList (open).
    static WorksheetLimits ofFormat();
};

// The location and area are ten underscores where an item without stock has no default.
struct WorksheetRow : StockLine {
    Decimal onHand;          // 0 when the column is not shown
    Decimal onOrder;         // 0 when the column is not shown
    std::string category;
};

// The value whose change starts a new group, under `order`.
const std::string& worksheetGroup(const WorksheetRow& row, WorksheetOrder order);

// The format's user-defined limits ("INMasterUD" rows of LimList, open) in key order; a
// row that could not be read is added to `status`.
std::vector<UserFieldLimit> userFieldLimits(std::uint32_t limitId, ReadStatus& status);

// Fills `rows` from INItem and INMaster (open); `progress` may stop either pass. A failed
// read (the user-defined limits' among them) leaves `rows` incomplete.
ReadStatus worksheetRows(const WorksheetLimits& limits, std::vector<WorksheetRow>& rows,
                         const PassProgress& progress = {});

}  // namespace krv
