/*
 * Wraps the batch form for the batch browses: fetchBatch loads a batch into the INBatch buffer,
 * and each form call sets the global request, runs UpdateINBatch and reads the global response to
 * choose the id it returns. A change first fills the other batch ids and fetches the batch, so the
 * form opens on a filled buffer.
 */
#include "transactions/batches/batch_form_calls.h"

#include "frame/failed_read_warning.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_batch.h"
#include "transactions/batches/batch_numbers.h"
#include "transactions/batches/update_in_batch.h"

namespace krv {

bool fetchBatch(std::uint16_t id) {
    INBatch.clear();
    INB.BatchID = id;
    ReadStatus read;
    // Id 0 is never read and always counts as no batch.
    const bool found = id != 0 && read.took(INBatch.get(INBatchRecord::KeyBatchID));
    if (!found) INBatch.clear();
    clearError();
    warnOfFailedRead(read);
    return found;
}

std::uint16_t insertBatchByForm() {
    INBatch.clear();
    globalRequest() = toByte(Request::Insert);
    UpdateINBatch();
    return globalResponse() == toByte(Response::Completed) ? INB.BatchID.get() : 0;
}

std::uint16_t changeBatchByForm(std::uint16_t id) {
    if (warnOfFailedRead(fillOtherBatchIds(id)) || !fetchBatch(id)) return 0;
    globalRequest() = toByte(Request::Change);
    UpdateINBatch();
    // A form that was given up returns the id it was given, so the browse keeps the same batch.
    return globalResponse() == toByte(Response::Completed) ? INB.BatchID.get() : id;
}

}  // namespace krv
