#include "transactions/lines/removal_stock_check.h"

#include "platform/runtime/core/thread_error.h"
#include "records/in_item.h"
#include "records/short_write.h"

namespace krv {

StockCheck removalStockCheck(const StockPlace& place, const Decimal& quantity) {
    StockCheck check;
    if (check.read.took(openFiles({&INItem})) && check.read.took(fetchStockRow(place)))
        check.onHand = INI.QuantityOnHand;
    check.enough = !check.read.failed() && check.onHand >= quantity;
    clearError();
    return check;
}

}  // namespace krv
