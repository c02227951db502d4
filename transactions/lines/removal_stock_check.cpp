#include "transactions/lines/removal_stock_check.h"

#include "platform/runtime/core/thread_error.h"
#include "records/in_item.h"
#include "records/short_write.h"

namespace krv {

StockCheck removalStockCheck(const StockPlace& place, const Decimal& quantity) {
    StockCheck check;
    if (check.read.took(openFiles({&INItem})) && check.read.took(fetchStockRow(place))) {
        check.onHand = INI.QuantityOnHand;
        // An on-hand stored too wide for its field is no figure to compare with: the stock row
        // is taken as not read, named by its file and field, never as holding none.
        if (check.onHand.overflow()) {
            setErrorText(errors::fileSystemError,
                         "The QuantityOnHand stored in INItem is more than the field can hold.", "INItem");
            (void)check.read.took(errors::fileSystemError);
        }
    }
    check.enough = !check.read.failed() && check.onHand >= quantity;
    clearError();
    return check;
}

}  // namespace krv
