#include "reports/serial/print_in_serial_job.h"

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/thread_error.h"
#include "records/records.h"
#include "reports/formats/export_cell.h"
#include "reports/formats/report_format_print.h"
#include "reports/serial/serial_events.h"
#include "reports/serial/serial_pages.h"

namespace krv {
namespace {

// The job after which no page break is printed: the last of the range, or without a range
// (or with an open end) the last job on file by key, whatever its id; none without jobs. A
// failed read goes into `status`.
std::string finalJob(ReadStatus& status) {
    if (POL.SelectedJobs.value != 0 && !POL.JobTo.blank()) return POL.JobTo.clipped();
    JCHeader.clear();
    if (!status.took(JCHeader.setToStart(JCHeaderRecord::KeyJobID)) || !status.took(JCHeader.previous())) {
        if (!status.failed()) clearError();
        return {};
    }
    return JCH.JobID.clipped();
}

class SerialJobReport {
public:
    SerialJobReport() {
        addBound(
            print_.report(), print_.header(), 0, 450, 4000, [this] { return jobDescription_; }, print_.font());
        pageBreak_ = print_.detailBand(print_.font().height + 30);
    }

    void run() {
        print_.run({.limitLines = [] { return serialLimitLines(true); },
                    .body = [this](ReportFrame& frame) { return printJobs(frame); }});
    }

private:
    ReadStatus printJobs(ReportFrame& frame) {
        const SerialLimits limits = SerialLimits::ofFormat(true);
        // One step a line read, then one for each item under each job read, against the lines
        // and, without a job range, the jobs times the items (only the jobs with an item range).
        const long long itemsPerJob = INMaster.records();
        const long long jobSteps = POL.SelectedJobs.value != 0        ? 0
                                   : POL.SelectedPONumbers.value != 0 ? JCHeader.records()
                                                                      : JCHeader.records() * itemsPerJob;
        const long long total = INTkDet.records() + ARDetail.records() + jobSteps;
        long long done = 0;
        SerialEventPass pass(limits);
        bool going = true;
        if (ReadStatus read =
                pass.run([&](long long read, long long) { return going = frame.keepGoing(done = read, total); });
            read.failed() || !going)
            return read;
        ReadStatus status;
        const std::string last = finalJob(status);
        if (status.failed()) return status;
        JCHeader.clear();
        JCH.JobID = limits.jobs.from();
        if (!status.took(JCHeader.set(JCHeaderRecord::KeyJobID))) return status;
        while (status.took(JCHeader.next())) {
            if (limits.jobs.beyond(JCH.JobID.view())) break;
            if (!frame.keepGoing(done += itemsPerJob, total)) return {};
            const auto job = pass.jobs().find(JCH.JobID.clipped());
            if (job == pass.jobs().end()) continue;
            if (printJob(pass, job->second) && job->first != last) {
                print_.report().print(pageBreak_);
                print_.report().endPage();
            }
        }
        if (!status.failed()) clearError();
        return status;
    }

    // The job in JCH: each item's header (the first after the job's own export row) and its
    // events, items a blank line apart. True when it printed anything.
    bool printJob(SerialEventPass& pass, const ItemEvents& items) {
        const std::string jobText = ("Job: " + JCH.JobID.clipped() + " - " + JCH.JobName.clipped()).substr(0, 60);
        bool started = false;
        std::string lastItem;
        pass.forEachListed(items, [&](const std::string& serialNo, const SerialEvent& event) {
            const std::string item = INM.ItemID.clipped();
            if (!started || item != lastItem) {
                if (started)
                    pages_.printSpace();
                else {
                    jobDescription_ = jobText;
                    addExportRow(exportCell(jobText));
                }
                lastItem = item;
                pages_.printItem();
                started = true;
            }
            pages_.printEvent(item, serialNo, event, true,
                              item + "\t" + exportCell(INM.Description.view()) + "\t" + serialNo);
        });
        return started;
    }

    ReportFormatPrint print_{{.member = reportMember("IN Serial"),
                              .title = "Serialized Items by Job",
                              .columnRows = {serialJobColumnRow},
                              .countFile = &INMaster,
                              .files = {&APVendor, &ARDetail, &INPurch, &INSerial, &INTicket, &INMaster, &INTkDet,
                                        &ARInv, &ARCust, &JCHeader},
                              .procedure = "PrintINSerialJob",
                              .companyNameWidth = 30}};
    SerialPages pages_{print_, false};
    int pageBreak_ = 0;
    std::string jobDescription_;
};

}  // namespace
}  // namespace krv

void PrintINSerialJob() {
    krv::SerialJobReport report;
    report.run();
}
