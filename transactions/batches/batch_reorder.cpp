#include "transactions/batches/batch_reorder.h"

#include <limits>
#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/abandon_transaction.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_batch.h"
#include "records/short_write.h"
#include "transactions/batches/batch_numbers.h"

namespace krv {
namespace {

// How long the move waits for other writers of INBatch.
constexpr int reorderWaitSeconds = 1;

void reportSwapError(const std::string& stage) {
    const std::string cr = "\r";
    ui::message("Record swap error: " + cr + threadError().text + cr + "INBatch, INB:KeySortID" + cr +
                    "Key Field INB:SortID = " + std::to_string(INB.SortID.get()) + cr + "Section = " + stage + cr,
                "Error!");
}

bool upward(BatchMove move) { return move == BatchMove::UpOne || move == BatchMove::ToTop; }

// The SortIDs met walking from `sortId` in the move's direction: the neighbour only for a
// move of one place, every batch to the end of the file otherwise. A read that fails is kept
// in `read`.
std::vector<std::uint32_t> passedSortIds(std::uint32_t sortId, BatchMove move, ReadStatus& read) {
    std::vector<std::uint32_t> passed;
    INBatch.clear();
    INB.SortID = sortId;
    if (!read.took(INBatch.set(INBatchRecord::KeySortID))) return passed;
    const bool up = upward(move);
    while (read.took(up ? INBatch.previous() : INBatch.next())) {
        if (INB.SortID == sortId) continue;
        passed.push_back(INB.SortID);
        if (move == BatchMove::UpOne || move == BatchMove::DownOne) break;
    }
    clearError();
    return passed;
}

std::uint32_t lastSortId(ReadStatus& read) {
    INBatch.clear();
    if (!read.took(INBatch.setToStart(INBatchRecord::KeySortID)) || !read.took(INBatch.previous())) return 0;
    return INB.SortID;
}

// Gives the batch at `from` the SortID `to`; the failing stage's name when it cannot (a read
// that fails kept in `read`).
std::string resort(std::uint32_t from, std::uint32_t to, const std::string& fetchStage, const std::string& putStage,
                   ReadStatus& read) {
    INBatch.clear();
    INB.SortID = from;
    if (!read.took(INBatch.get(INBatchRecord::KeySortID))) return fetchStage;
    INB.SortID = to;
    if (INBatch.put() == 0) return {};
    if (errorCode() == errors::duplicateKey && threadError().keyName != "KeySortID") return putStage + " (NKD)";
    return putStage;
}

}  // namespace

bool moveBatch(std::uint32_t sortId, BatchMove move) {
    int code = openFiles({&INBatch});
    if (code == 0) code = beginTransaction(reorderWaitSeconds, {&INBatch});
    if (code != 0) {
        INB.SortID = sortId;
        reportSwapError("Open Transaction");
        return false;
    }
    ReadStatus read;
    const std::vector<std::uint32_t> passed = passedSortIds(sortId, move, read);
    // The batch is parked after the last one while the others shift.
    const std::uint32_t last = passed.empty() ? 0 : lastSortId(read);
    if (read.failed()) {
        abandonTransaction();
        warnOfFailedRead(read);
        return false;
    }
    if (passed.empty()) {  // nothing to move past: the transaction wrote nothing
        if (commitTransaction() != 0) reportSwapError("Commit");
        return false;
    }
    if (last == std::numeric_limits<std::uint32_t>::max()) {
        abandonTransaction();
        ui::message(noSortIdAfterLast("The batch cannot be moved"), "Cannot Move Batch", ui::MessageIcon::Exclamation);
        return false;
    }
    const std::uint32_t parked = last + 1;
    std::string failed = resort(sortId, parked, "Put Swap Out", "Put Swap Out", read);
    std::uint32_t vacated = sortId;
    for (std::size_t n = 0; failed.empty() && n < passed.size(); ++n) {
        failed = resort(passed[n], vacated, "Shift Stage", "Shift Stage", read);
        vacated = passed[n];
    }
    if (failed.empty()) failed = resort(parked, vacated, "Prepare for Final Move", "Final Move", read);
    if (!failed.empty()) {
        if (!read.failed()) reportSwapError(failed);
        abandonTransaction();
        warnOfFailedRead(read);
        return false;
    }
    if (commitTransaction() != 0) {
        reportSwapError("Commit");
        return false;
    }
    return true;
}

}  // namespace krv
