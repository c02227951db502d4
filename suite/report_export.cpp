#include "suite/report_export.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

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
    std::string file;  // its rows are read back from it when asked for
};

LastExport& lastExport() { return sessionScope().get<LastExport>(); }

// Writes the export rows, trailing blanks removed, as they are read: a long report's rows
// come from its spool file and are never all in memory at once.
bool writeExportRows(const std::string& file) {
    std::optional<krv::ThreadError> unread;
    const bool written = writeTextLines(file, [&](const TextLineSink& write) {
        if (!GLO.RXQUEUE.forEachRow([&](const std::string& row) { write(krv::clip(row)); }))
            unread = krv::threadError();
    });
    if (unread) krv::setThreadError(*unread);  // the rows that could not be read are the reason
    return written && !unread;
}

// The lines of a text file written by writeTextLines, as they were given.
std::vector<std::string> readTextLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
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
    if (last.file.empty()) return {};
    return {last.file, readTextLines(last.file)};
}

}  // namespace krv::suite

void REPORTEXPORT() {
    using namespace krv::suite;
    logCall("KRVMISC:REPORTEXPORT");
    const std::string file = (std::filesystem::path(outputFolder()) / reportExportFileName).string();
    if (!writeExportRows(file)) {
        krv::ui::message("The report could not be exported to " + file + ".|" + krv::threadError().driverMessage,
                         "Export Failed", krv::ui::MessageIcon::Exclamation);
        return;
    }
    krv::ui::offerFile(file, downloadName());
    LastExport& last = lastExport();
    std::lock_guard lock(last.mutex);
    last.file = file;
}
