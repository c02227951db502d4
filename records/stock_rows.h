#pragma once
// Changes to the stock of one item at one location and area (its INItem row), through the
// thread's INItem buffer, with the item's own total on hand (INMaster, through the alias
// buffer INM1) moved by the same change. The caller keeps INItem open and, where the change
// reads and writes back, runs it inside a short write (records/short_write.h) that also
// covers INMasterAlias.
#include <optional>
#include <string_view>

#include "platform/runtime/core/decimal.h"

namespace krv {

struct StockPlace {
    std::string_view itemId;
    std::string_view locationId;
    std::string_view binId;
};

// Reads the place's row into INI by KeyItemLocBin; 35 when there is none.
[[nodiscard]] int fetchStockRow(const StockPlace& place);

enum class MissingStockRow { Skip, Create };

// Adds `onHand` to the quantity on hand and `committed` to the quantity committed of the
// place's row, and `onHand` to the item's total on hand (an item not on file has none). A
// missing row is created with those quantities when asked, else left missing (0: nothing to
// change). A quantity its field cannot hold, and on hand at a blank location or area (a
// place no one can see or count), are refused (records/write_refusal.h) before anything is
// written. The runtime code of the failing read or write.
//
// With `arrivalCost`, what arrives is bought in at that cost per unit and the item's costs
// follow it in the same write: its last cost becomes that cost, and its average cost weighs
// what it had on hand (at the average it had) against what arrived. A cost of 0 is one nobody
// gave and changes neither.
[[nodiscard]] int changeStock(const StockPlace& place, const Decimal& onHand, const Decimal& committed,
                              MissingStockRow missing, std::optional<double> arrivalCost = std::nullopt);

}  // namespace krv
