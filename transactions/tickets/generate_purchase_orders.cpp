/*
 * Turns a ticket's purchase needs into purchase orders once the user agrees. ticketPurchaseNeeds
 * is read for INT.TicketID first. A failed read is reported and stops the run, a failure text is
 * shown and stops it, and empty rows end with a message. confirmed then asks with the vendor
 * count. writePurchaseOrders goes through the same checks, and a closing message is worded by the
 * number of orders written.
 */
#include "transactions/tickets/generate_purchase_orders.h"

#include <string>

#include "frame/failed_read_warning.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_ticket.h"
#include "transactions/tickets/purchase_needs.h"
#include "transactions/tickets/purchase_order_writes.h"

namespace krv {

namespace {

constexpr std::string_view doneTitle = "Process Complete";
constexpr std::string_view notCreatedTitle = "Purchase Orders Not Created";

// Whether the user wants the orders for `vendors` vendors created.
bool confirmed(int vendors) {
    // Exactly one vendor gets the singular text; any other count gets the plural text with the
    // number in it.
    if (vendors == 1)
        return ui::message(
                   "The system has determined a Purchase Order|can be "
                   "created for 1 Vendor. Would you like|"
                   "to create the purchase order at this time?",
                   "Create Purchase Order?", ui::MessageIcon::Question, "&Yes|&No") == 1;
    return ui::message(
               "The system has determined that Purchase Orders|can be "
               "created for " +
                   std::to_string(vendors) +
                   " Vendors. Would you like|to create those purchase "
                   "orders at this time?",
               "Create Purchase Orders?", ui::MessageIcon::Question, "&Yes|&No") == 1;
}

}  // namespace

void generatePurchaseOrders() {
    const PurchaseNeeds needs = ticketPurchaseNeeds(INT.TicketID);
    if (warnOfFailedRead(needs.read)) return;
    if (!needs.failure.empty()) {
        ui::message(needs.failure, notCreatedTitle, ui::MessageIcon::Exclamation);
        return;
    }
    if (needs.rows.empty()) {
        ui::message("No purchase orders can be created.", doneTitle, ui::MessageIcon::Information);
        return;
    }
    // Any answer but the first button ("Yes") ends the run with nothing written.
    if (!confirmed(vendorCount(needs.rows))) return;
    const OrdersWritten written = writePurchaseOrders(needs.rows);
    if (warnOfFailedRead(written.read)) return;  // nothing was written
    if (!written.failure.empty()) {
        ui::message(written.failure + "|No purchase order has been created.", notCreatedTitle,
                    ui::MessageIcon::Exclamation);
        return;
    }
    // written.orders picks the wording: 1 gives the singular sentence, any other count the plural
    // one.
    ui::message((written.orders == 1 ? std::string("A purchase order has been created")
                                     : std::string("The purchase orders have been created")) +
                    " and can be viewed |and edited using the Purchase Orders menu option.",
                doneTitle, ui::MessageIcon::Information);
}

}  // namespace krv
