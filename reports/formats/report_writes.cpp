/*
 * Runs the gathered write callbacks in one write transaction over the given files. The first
 * nonzero code stops the rest, and the thread's error text is shown followed by the operation.
 */
#include "reports/formats/report_writes.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/short_write.h"

namespace krv {

bool ReportWrites::commit(std::initializer_list<File*> files, std::string_view operation) {
    // The list is moved out and cleared first, so it is empty afterwards whether the commit
    // succeeds or fails.
    std::vector<std::function<int()>> writes = std::move(writes_);
    writes_.clear();
    if (writes.empty()) return true;
    const int code = inWriteTransaction(files, [&] {
        for (const auto& write : writes)
            if (int failed = write()) return failed;
        return 0;
    });
    if (code == 0) return true;
    ui::message(threadError().text + std::string(operation), "", ui::MessageIcon::Exclamation);
    return false;
}

}  // namespace krv
