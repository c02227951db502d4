// Stands in for the ticket proof listing until it is built: tells the person so and writes
// nothing.
#include "transactions/print_in_ticket_proof.h"

#include "platform/runtime/ui/dialogs.h"

void PrintINTicketProof() {
    krv::ui::message("The ticket proof listing is not built yet.", "Inventory Ticket Proof Listing",
                     krv::ui::MessageIcon::Information);
}
