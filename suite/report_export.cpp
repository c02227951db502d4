#include "suite/report_export.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "suite/call_log.h"
#include "suite/krvmisc.h"
#include "suite/output_files.h"

namespace krv::suite {
namespace {

struct LastExport {
    std::mutex mutex;
    ReportExport written;
};

LastExport& lastExport() { return sessionScope().get<LastExport>(); }

std::vector<std::string> exportRows() {
    return GLO.RXQUEUE.locked([](auto& queue) {
        std::vector<std::string> rows;
        for (const RxQueueRow& row : queue.rows()) rows.push_back(krv::clip(row.Text));
        return rows;
    });
}

// The name the export downloads under: the report's own, as its PDF is named (GLO.PDFFILENAME,
// which the report sets as it starts) with ".txt"; the file's own name for anything else.
std::string downloadName() {
    std::string pdf = krv::clip(GLO.PDFFILENAME.view());
    std::replace(pdf.begin(), pdf.end(), '\\', '/');
    std::filesystem::path name = std::filesystem::path(pdf).filename();
    if (krv::lower(name.extension().string()) != ".pdf") return std::string(reportExportFileName);
    return name.replace_extension(".txt").string();
}

}  // namespace

ReportExport lastReportExport() {
    LastExport& last = lastExport();
    std::lock_guard lock(last.mutex);
    return last.written;
}

}  // namespace krv::suite

void REPORTEXPORT() {
    using namespace krv::suite;
    logCall("KRVMISC:REPORTEXPORT");
    ReportExport written{(std::filesystem::path(outputFolder()) / reportExportFileName).string(), exportRows()};
    if (!writeTextLines(written.file, written.rows)) {
        krv::ui::message("The report could not be exported to " + written.file + ".|" +
                             krv::threadError().driverMessage,
                         "Export Failed", krv::ui::MessageIcon::Exclamation);
        return;
    }
    krv::ui::offerFile(written.file, downloadName());
    LastExport& last = lastExport();
    std::lock_guard lock(last.mutex);
    last.written = std::move(written);
}
