// A web host serving two long reports in the report frame, for the browser test of the
// previewer and of Cancel during a run:
//   krvweb_reportpages FOLDER PASSWORD
// makes an empty company DEMO in FOLDER/DEMO and the user ADM (with PASSWORD) in
// FOLDER/users.ini, serves "Many Pages" (one line on each of 40 pages) and "Slow Pages" (the
// same over 2,000 pages, each record taking 20 ms to read, so that a person can press Cancel
// while it runs), prints "URL http://..." and runs until its standard input closes.
#include <chrono>
#include <string>
#include <thread>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_frame.h"
#include "platform/runtime/core/thread_error.h"
#include "tests/support/fixture_web_host.h"
#include "tests/support/titled_report.h"

namespace {

// One detail line per page, "Line n of the report", and its export row.
void printPages(const char* procedure, const char* pdfName, int pages, std::chrono::milliseconds perRecord) {
    krv::report::Report report;
    int line = 0;
    const int detail = krv::test::addTitledDetail(
        report, pdfName, 8000, [&line] { return "Line " + std::to_string(line) + " of the report"; });
    krv::ReportSettings settings;
    settings.procedureName = procedure;
    settings.pdfName = pdfName;
    settings.title = pdfName;
    settings.columnRows = {"Line"};
    krv::ReportPass pass;
    pass.next = [&] {
        std::this_thread::sleep_for(perRecord);
        return line == pages ? krv::errors::recordNotAvailable : (++line, 0);
    };
    pass.print = [&] {
        report.print(detail);
        krv::addExportRow("Line " + std::to_string(line));
    };
    krv::ReportFrame(report, settings, pass).run();
}

}  // namespace

int main(int argc, char** argv) {
    using std::chrono::milliseconds;
    return krv::test::serveEmptyCompany("krvweb_reportpages", argc, argv, {"ADM"}, [] { return true; },
                                        {{"Reports", "PrintManyPages", "Many Pages",
                                          [] { printPages("PrintManyPages", "Many Pages", 40, milliseconds(0)); }},
                                         {"Reports", "PrintSlowPages", "Slow Pages",
                                          [] { printPages("PrintSlowPages", "Slow Pages", 2000, milliseconds(20)); }}});
}
