#include "transactions/batches/batch_form_calls.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_batch.h"
#include "transactions/batches/batch_numbers.h"
#include "transactions/batches/update_in_batch.h"

namespace krv {

bool fetchBatch(std::uint16_t id) {
    INBatch.clear();
    INB.BatchID = id;
    const bool found = id != 0 && INBatch.get(INBatchRecord::KeyBatchID) == 0;
    if (!found) INBatch.clear();
    clearError();
    return found;
}

std::uint16_t insertBatchByForm() {
    INBatch.clear();
    globalRequest() = toByte(Request::Insert);
    UpdateINBatch();
    return globalResponse() == toByte(Response::Completed) ? INB.BatchID.get() : 0;
}

std::uint16_t changeBatchByForm(std::uint16_t id) {
    fillOtherBatchIds(id);
    if (!fetchBatch(id)) return 0;
    globalRequest() = toByte(Request::Change);
    UpdateINBatch();
    return globalResponse() == toByte(Response::Completed) ? INB.BatchID.get() : id;
}

}  // namespace krv
