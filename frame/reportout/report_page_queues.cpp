/*
 * Keeps a running report's page files in one queue. Copy appends the report's pages, and the
 * naming hook makes ReportPageFileName name new ones. Destroy, also run by the destructor, deletes
 * every named file before freeing the queue.
 */
#include "frame/reportout/report_page_queues.h"

#include <filesystem>
#include <system_error>

#include "frame/reportout/report_page_file_name.h"
#include "frame/reportout/text_fit.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/report.h"

namespace krv {

void ReportPageQueues::Destroy() {
    DeleteFiles();
    NEWPREVIEWQUEUE.free();
}

void ReportPageQueues::Copy(const report::Report& report) { NEWPREVIEWQUEUE.append(report.pageQueue()); }

void ReportPageQueues::SetNamingHook(report::Report& report) {
    // The hook captures the report by reference, so the report must still exist whenever it names
    // a page.
    report.setPageNameHook([&report](long page) { return ReportPageFileName(report, page); });
}

void ReportPageQueues::DeleteFiles() {
    for (const std::string& page : NEWPREVIEWQUEUE.names()) {
        std::string name = clippedText(page, 260);
        if (name.empty()) continue;
        std::error_code ignored;  // a page file already gone needs no deleting
        std::filesystem::remove(nativePath(name), ignored);
    }
}

}  // namespace krv
