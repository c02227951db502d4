#pragma once
// Whether a place has the stock a removal or a pick asks for: the quantity on hand at the
// item's location and area (not what is left after commitments). A place without a stock
// row has nothing on hand; one whose row could not be read, or holds an on-hand too wide for
// its field, has no figure at all (the caller tells the failure and asks nothing).
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "records/stock_rows.h"

namespace krv {

struct StockCheck {
    bool enough = false;
    Decimal onHand;   // the figure compared, 0 without a stock row
    ReadStatus read;  // the stock row's read, when it failed
};

// Reads the place's INItem row (INItem opened when closed).
StockCheck removalStockCheck(const StockPlace& place, const Decimal& quantity);

}  // namespace krv
