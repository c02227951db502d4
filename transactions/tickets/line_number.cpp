/*
 * Reserves and gives back the next ticket-line DetailID through the thread's INTkDet file, showing
 * the runtime's error text on failure.
 */
#include "transactions/tickets/line_number.h"

#include <string>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"

namespace krv {

bool reserveLineNumber() {
    // Reserving is only tried when opening succeeded; either failure shows the same message.
    if (openFiles({&INTkDet}) == 0 && INTkDet.reserve() == 0) return true;
    ui::message(threadError().text + " Autoincrementing INTkDet");
    return false;
}

void releaseLineNumber() {
    if (INTkDet.hasReservation() && INTkDet.cancelReserve() != 0) ui::message(threadError().text + " Deleting INTkDet");
}

}  // namespace krv
