// The page files of one running report: NEWPREVIEWQUEUE is handed to the PDF writer, and
// the files it names are deleted when the report ends. The writer only reads it, so one list
// serves both; it shares the names the report keeps (in a file), so a report of many pages
// holds next to none of them in memory.
#pragma once

#include "frame/reportout/page_file_queue.h"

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

    // Appends every page file of the report's page queue.
    void Copy(const report::Report& report);
    // Makes ReportPageFileName the report's page-file naming.
    void SetNamingHook(report::Report& report);
    // Deletes every file named in NEWPREVIEWQUEUE.
    void DeleteFiles();
    // Deletes the files, then empties the queue.
    void Destroy();
};

}  // namespace krv
