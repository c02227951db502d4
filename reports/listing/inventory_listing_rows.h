#pragma once
// The Inventory Listing's data pass, apart from its pages: every item that passes a filter
// (an expression over the INMaster fields, as "INM:Category = 'PIPE'"), in the order of the
// item records, once for each of its price rows (in price key order), or once with a zero
// price when it has none.
//
//     InventoryListingRows rows;
//     if (rows.filter(GLO.REPORTFILTER.view()) != 0) ...   // the thread's error says why
//     ReadStatus status;
//     if (status.took(rows.set())) while (status.took(rows.next())) print();   // INM and INP hold the row
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/core/bindings.h"
#include "platform/runtime/data/view.h"
#include "records/in_price.h"

namespace krv {

class InventoryListingRows {
public:
    InventoryListingRows();

    // Only the items for which `expression` is true (all when it is blank); 0, or the
    // evaluator's code (800 malformed, 801 an unknown name) with its message in the thread's
    // error. The text is an expression over bound names: it never becomes part of a statement.
    int filter(std::string_view expression);
    // Starts before the first row; INMaster and INPrice are open.
    int set();
    // The next row into INM (item id, description, quantity) and INP (price): 0, 33 at the end.
    int next();

private:
    // The prices are read once, in key order, and met with the items as these are read in
    // record order: two plain scans instead of a search of the prices per item.
    int readPrices();

    // A price as stored, kept with the place of the same item's next one (none: -1).
    struct Price {
        decltype(INPriceRecord::Price) price;
        int next;
    };
    // Where an item's prices begin and end in prices_.
    struct ItemPrices {
        int first;
        int last;
    };

    Bindings names_;
    View items_;
    int prepared_ = 0;   // how the items' fields were taken: 0, or the runtime's code
    std::vector<Price> prices_;                               // in key order
    std::unordered_map<std::string, ItemPrices> itemPrices_;  // by item id
    int nextPrice_ = -1;                                      // the current item's price to list next; none: -1
};

}  // namespace krv
