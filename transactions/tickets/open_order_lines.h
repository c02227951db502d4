#pragma once
// The items of a ticket's needs that are on open purchase orders already: lines of stock
// items not yet received in full. Generating orders for the same ticket a second time finds
// its first orders here, so the user is asked before the items are ordered again.
//
//   std::string onOrder = itemsOnOpenOrders(needs.rows);   // "BOLT (order 500)"
#include <string>
#include <vector>

#include "transactions/tickets/purchase_needs.h"

namespace krv {

// "ITEM (order N)" or "ITEM (orders N, M)" for each needed item on open orders, in the order of
// `needs`, joined by ", "; blank when none is. Reads through the thread's POMaster and
// PODetail buffers (opened when closed); an order without a number is named by its id.
std::string itemsOnOpenOrders(const std::vector<PurchaseNeed>& needs);

}  // namespace krv
