#pragma once
// Moving a batch in the display order of the batch list (INB:SortID): up or down one place
// swaps its SortID with its neighbour's; to the top or bottom gives it the first or last
// SortID and shifts every batch it passes by one place. The set of SortIDs stays the same.
// The whole move is one transaction on INBatch: when it cannot open, or any stage fails, the
// "Record swap error" is shown and nothing is written; a read of the batches that fails stops
// it the same way with the record retrieval warning (failed_read_warning.h) instead.
//
//   moveBatch(INB.SortID, BatchMove::ToTop);
#include <cstdint>

namespace krv {

enum class BatchMove { UpOne, DownOne, ToTop, ToBottom };

// Moves the batch whose SortID is `sortId`; true when the file changed.
bool moveBatch(std::uint32_t sortId, BatchMove move);

}  // namespace krv
