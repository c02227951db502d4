#pragma once
// The batch form (UpdateINBatch) as the batch browses call it: to add a batch or to change
// the one highlighted, leaving the batch in the INBatch buffer.
//
//     if (std::uint16_t added = insertBatchByForm()) list.showBatch(added);
#include <cstdint>

namespace krv {

// Reads batch `id` into the INBatch buffer; false (the buffer cleared) when there is none, or
// when the read failed, which it has told the person (failed_read_warning.h).
bool fetchBatch(std::uint16_t id);

// Runs the form to add a batch: the new batch's id, 0 when it was given up.
std::uint16_t insertBatchByForm();

// Runs the form on batch `id`: the batch's id afterwards (changed or not), 0 when there is no
// such batch or a read of the batches failed (told, the form not run).
std::uint16_t changeBatchByForm(std::uint16_t id);

}  // namespace krv
