#include "reports/serial/print_in_serial.h"

#include "records/records.h"
#include "reports/formats/report_format_print.h"
#include "reports/serial/serial_events.h"
#include "reports/serial/serial_pages.h"

namespace krv {
namespace {

class SerialTrackingReport {
public:
    void run() {
        print_.run({.limitLines = [] { return serialLimitLines(false); },
                    .body = [this](ReportFrame& frame) { return printItems(frame); }});
    }

private:
    // An item block: its header, then one group per serial number (its first event with the
    // item and serial number, the others below it), groups and items a blank line apart.
    ReadStatus printItems(ReportFrame& frame) {
        GatheringProgress progress(frame);
        SerialEventPass pass(SerialLimits::ofFormat(false));
        ReadStatus read = pass.run(progress.callback());
        // A pass that met a failure writes nothing; otherwise the lines found unfilled are
        // repaired, stopped or not: their writes are short and do not wait for the pages.
        if (read.failed()) return read;
        (void)pass.repairExtendedQuantities();
        if (progress.stopped()) return read;
        const auto events = pass.jobs().find("");
        if (events == pass.jobs().end()) return {};
        std::string lastItem;
        std::int32_t lastSerial = 0;
        pass.forEachListed(events->second, [&](const std::string& serialNo, const SerialEvent& event) {
            const std::string item = INM.ItemID.clipped();
            if (item != lastItem) {
                if (!lastItem.empty()) pages_.printSpace();
                lastItem = item;
                lastSerial = 0;
                pages_.printItem();
            }
            const bool first = event.serialId != lastSerial;
            if (first && lastSerial != 0) pages_.printSpace();
            lastSerial = event.serialId;
            pages_.printEvent(item, serialNo, event, first, (first ? item : std::string()) + "\t" + serialNo);
        });
        return {};
    }

    ReportFormatPrint print_{{.member = reportMember("IN Serial"),
                              .title = "Inventory Serial Number Tracking Report",
                              .columnRows = {serialColumnRow},
                              .countFile = &INMaster,
                              .files = {&APVendor, &ARDetail, &INPurch, &INSerial, &INTicket, &INBatch, &INMaster,
                                        &INTkDet, &ARInv, &ARCust},
                              .pdfName = "Serial Number Tracking Report",
                              .companyNameWidth = 30}};
    SerialPages pages_{print_, true};
};

}  // namespace
}  // namespace krv

void PrintINSerial() {
    krv::SerialTrackingReport report;
    report.run();
}
