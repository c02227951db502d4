#pragma once
// What a ticket needs bought: each item its lines ask for, bundles replaced by their members
// down to the fifth level, summed per item and bought from the item's preferred vendor.
//
//   PurchaseNeeds needs = ticketPurchaseNeeds(INT.TicketID);
//   if (!needs.read.failed() && needs.failure.empty() && !needs.rows.empty()) ... one order per vendor ...
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/data/read_status.h"

#include "platform/runtime/core/decimal.h"

namespace krv {

// One item to buy from one vendor.
struct PurchaseNeed {
    std::uint32_t vendorId = 0;
    std::string itemId;
    Decimal quantity;  // in the item's own unit, four places
    Decimal unitPrice;  // the vendor line's price per purchase unit, four places
    std::string itemUnit;
    std::string purchaseUnit;  // the vendor line's
    double conversionFactor = 0;  // item units in one purchase unit
    std::string catalog;  // the vendor's number for the item
};

struct PurchaseNeeds {
    // When the files could not be opened: the runtime's text and what failed; blank otherwise.
    std::string failure;
    ReadStatus read;                 // a read of the ticket, the items or their vendors that failed (no rows then)
    std::vector<PurchaseNeed> rows;  // sorted by vendor; a vendor's items in the order first needed
};

// The needs of the ticket's saved lines. A line's item is needed in the line's extended
// quantity; a bundle's members in that quantity times the component quantities along the
// path, and a bundle met at the fifth level adds nothing. An item without a vendor line, or
// whose preferred line names no vendor or a vendor not on file, is not bought.
//
// Refills the shared component cache AQ from the whole component file (sorted by parent and
// member; prices and vendors left blank) under the bundle queues' lock, and explodes through
// what it then holds. Reads through the thread's INTkDet, INAsmbly, INMasterAlias, INVendor
// and APVendor buffers (left as read last).
PurchaseNeeds ticketPurchaseNeeds(std::uint32_t ticketId);

// The number of different vendors among `needs`.
int vendorCount(const std::vector<PurchaseNeed>& needs);

}  // namespace krv
