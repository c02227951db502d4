/*
 * A write refused by the rules shows the runtime's error text under the refusal title, with no
 * operation; any other failure shows that text with the operation appended.
 */
#include "transactions/lines/write_failure.h"

#include <string>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/write_refusal.h"

namespace krv {

void showWriteFailure(std::string_view operation) {
    if (writeRefused()) {
        ui::message(threadError().text, refusalTitle(), ui::MessageIcon::Exclamation);
        return;
    }
    ui::message(threadError().text + std::string(operation));
}

}  // namespace krv
