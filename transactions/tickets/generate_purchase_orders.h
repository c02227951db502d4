#pragma once
// "&Generate Purchase Orders" of the pick ticket form: the items the ticket in the INTicket
// buffer needs (bundles replaced by their members), summed per item and grouped by preferred
// vendor, become one purchase order per vendor in the purchasing module's files, after the
// user confirms; each item's quantity on order is raised.
namespace krv {

void generatePurchaseOrders();

}  // namespace krv
