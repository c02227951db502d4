/*
 * Writes each row of GLO.RXQUEUE as a text line to the export file in the company folder, then
 * offers that file to the user. The export just written is remembered so lastReportExport can
 * return it. That shared value is guarded by lastMutex and replaced only after a successful write.
 * On failure a message shows the driver's error text, and the previously remembered export stays.
 */
#include "platform/suite/report_export.h"

#include <filesystem>
#include <mutex>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/suite/call_log.h"
#include "platform/suite/krvmisc.h"
#include "platform/suite/output_files.h"
#include "records/globals.h"

namespace krv::suite {
namespace {

std::mutex lastMutex;
ReportExport last;

std::vector<std::string> exportRows() {
    // Copies the rows while holding the queue's lock, so the file is written afterwards without
    // holding it.
    return GLO.RXQUEUE.locked([](auto& queue) {
        std::vector<std::string> rows;
        for (const RxQueueRow& row : queue.rows()) rows.push_back(krv::clip(row.Text));
        return rows;
    });
}

}  // namespace

ReportExport lastReportExport() {
    std::lock_guard lock(lastMutex);
    // Returns a copy, so the caller can read it without holding the lock.
    return last;
}

}  // namespace krv::suite

void REPORTEXPORT() {
    using namespace krv::suite;
    logCall("KRVMISC:REPORTEXPORT");
    ReportExport written{(std::filesystem::path(companyFolder()) / reportExportFileName).string(), exportRows()};
    if (!writeTextLines(written.file, written.rows)) {
        krv::ui::message("The report could not be exported to " + written.file + ".|" +
                             krv::threadError().driverMessage,
                         "Export Failed", krv::ui::MessageIcon::Exclamation);
        return;
    }
    krv::ui::offerFile(written.file);
    std::lock_guard lock(lastMutex);
    last = std::move(written);
}
