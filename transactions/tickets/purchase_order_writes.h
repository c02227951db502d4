#pragma once
// Writes the purchase orders for a ticket's needs: one order per vendor with one line per
// item, priced in the vendor's purchase unit, and each ordered item's quantity on order
// raised by what its line orders, in the item's own unit (the line's item quantity: 1 box of
// 50 is 50, whatever fewer the ticket needed). Order numbers start above every order on file.
//
// Everything is one short write transaction over the order files, the items and the system
// record: the order numbers are taken from the system record's counter inside it, so two
// users generating at once never get the same number, and a write that fails takes back
// every order, line, quantity on order and number of the run.
//
//   OrdersWritten written = writePurchaseOrders(needs.rows);
//   if (!written.failure.empty()) ui::message(written.failure);
#include <string>
#include <vector>

#include "platform/runtime/data/read_status.h"

#include "transactions/tickets/purchase_needs.h"

namespace krv {

struct OrdersWritten {
    std::string failure;  // the runtime's text and the write that failed; blank when all were written
    ReadStatus read;      // a read inside the write that failed (nothing was written then)
    int orders = 0;  // orders created
};

// `needs` sorted by vendor, as ticketPurchaseNeeds gives them.
OrdersWritten writePurchaseOrders(const std::vector<PurchaseNeed>& needs);

}  // namespace krv
