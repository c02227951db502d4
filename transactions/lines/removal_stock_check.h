#pragma once
// Whether a place has the stock a removal or a pick asks for: the quantity on hand at the
// item's location and area (not what is left after commitments). A place without a stock
// row has nothing on hand.
#include "platform/runtime/core/decimal.h"
#include "records/stock_rows.h"

namespace krv {

struct StockCheck {
    bool enough = false;
    Decimal onHand;  // the figure compared, 0 without a stock row
};

// Reads the place's INItem row (INItem opened when closed).
StockCheck removalStockCheck(const StockPlace& place, const Decimal& quantity);

}  // namespace krv
