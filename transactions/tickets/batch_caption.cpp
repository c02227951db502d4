/*
 * Appends the batch held in the INB buffer to a form's caption, but only for insert, change and
 * view requests.
 */
#include "transactions/tickets/batch_caption.h"

#include "records/in_batch.h"

namespace krv {

std::string captionInBatch(const std::string& caption, Request request) {
    if (request != Request::Insert && request != Request::Change && request != Request::View) return caption;
    return caption + " in Batch (" + std::to_string(INB.BatchID.get()) + ") " + INB.Description.clipped();
}

}  // namespace krv
