#pragma once
// The Inventory Valuation's data pass, apart from its pages: each item of the format's items
// and categories is costed from its purchase lots (LotAverageCost, the valuation form), then
// each stock row with a quantity on hand at the format's locations is valued at its item's
// average; sorted by item id, then location.
//
//     std::vector<ValuationRow> rows;
//     if (!valuationRows(StockLimits::ofFormat(), rows).failed())
//         for (const ValuationRow& row : rows) print(row);
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "reports/stock/stock_passes.h"

namespace krv {

// One detail line. Kept at full width: no sum or value is cut to a field.
struct ValuationRow : StockLine {
    Decimal onHand;
    Decimal averageCost;   // 4 places
    Decimal value;         // the average times the quantity, 2 places
};

// Fills `rows` from INPurch and INMaster (open) on the calling thread, which shows
// `progress`, and meanwhile INItem and INMaster on a second thread and the later half of the
// lots on a third (data_thread.h), each of the same company and opening its own files. Once
// `progress` has stopped the pass, no rows. A failed read on any of the threads, with no
// rows.
ReadStatus valuationRows(const StockLimits& limits, std::vector<ValuationRow>& rows, const PassProgress& progress = {});

}  // namespace krv
