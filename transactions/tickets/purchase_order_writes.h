#pragma once
// Writes the purchase orders for a ticket's needs: one order per vendor with one line per
// item, priced in the vendor's purchase unit, and each ordered item's quantity on order
// raised by the need in its own unit.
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

#include "transactions/tickets/purchase_needs.h"

namespace krv {

struct OrdersWritten {
    std::string failure;  // the runtime's text and the write that failed; blank when all were written
    int orders = 0;  // orders created
};

// `needs` sorted by vendor, as ticketPurchaseNeeds gives them.
OrdersWritten writePurchaseOrders(const std::vector<PurchaseNeed>& needs);

}  // namespace krv
