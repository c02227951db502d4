// The page files of one running report: NEWPREVIEWQUEUE is handed to the PDF writer,
// SAVPREVIEWQUEUE names the files deleted when the report ends.
#pragma once

#include "frame/reportout/page_file_row.h"

namespace krv {

namespace report {
class Report;
}

class ReportPageQueues {
public:
    ReportPageQueues() = default;
    ~ReportPageQueues() { Destroy(); }
    ReportPageQueues(const ReportPageQueues&) = delete;
    ReportPageQueues& operator=(const ReportPageQueues&) = delete;

    PageFileQueue NEWPREVIEWQUEUE;
    PageFileQueue SAVPREVIEWQUEUE;

    // Appends every page file of the report's page queue to both queues.
    void Copy(const report::Report& report);
    // Makes ReportPageFileName the report's page-file naming.
    void SetNamingHook(report::Report& report);
    // Deletes every file named in SAVPREVIEWQUEUE.
    void DeleteFiles();
    // Deletes the files, then empties both queues.
    void Destroy();
};

}  // namespace krv
