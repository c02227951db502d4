#pragma once
// The pages every report printed from a saved format shares: a page header with the
// report's title, the company, the run date and time and a rule above the report's column
// headings, and a page footer with the page number, the format's parameter lines and the
// footer message. A report adds its headings and detail bands and runs with its body.
//
//     ReportFormatPrint print({.member = reportMember("IN Reorder"), .title = "Item Reorder Report",
//                              .columnRows = {...}, .countFile = &INMaster, .files = {&INMaster}});
//     print.heading(0, 1100, "", "Item ID");
//     const int detail = print.detailBand(180);
//     addBound(print.report(), detail, 0, 0, 1100, [] { return INM.ItemID.clipped(); }, print.font());
//     print.run({.limitLines = ..., .body = [&](ReportFrame& frame) { return printItems(frame); }});
#include <functional>
#include <string>
#include <vector>

#include "frame/reportout/format_report.h"
#include "frame/reportout/parameter_lines.h"
#include "platform/runtime/data/read_status.h"
#include "platform/runtime/report/report.h"
#include "reports/formats/report_members.h"

namespace krv {

struct FormatPrintSpec {
    const ReportMember& member;
    std::string title;                     // on the page and the export: "Item Reorder Report"
    std::vector<std::string> columnRows = {};   // the export's column heading rows
    File* countFile = nullptr;             // its size explains an empty report
    std::vector<File*> files = {};         // the body's files
    std::string textFileName = {};         // the previewer's text file: blank or "~" + a name
    std::function<std::string()> pageTitle = {};   // a title set while the report runs; unset: `title`
    int footerLines = ParameterLines::printed;     // the parameter lines the page footer shows
    std::string_view procedure = {};               // the report's procedure name; blank: the member's print
    std::string pdfName = {};                      // the default PDF's name; blank: `title`
    std::size_t companyNameWidth = 0;              // the page header's company name cut to it; 0: whole
};

// The progress of a body's gathering pass, whose rows it prints after it, shown on the frame's
// bar (the gathering takes half of it, see ReportFrame::keepGathering); once the person has
// cancelled (or asked for the pages made so far), every later call answers false and
// stopped() says so, so that the body returns at once.
//
//     GatheringProgress progress(frame);
//     const auto rows = gatherRows(limits, progress.callback());
//     if (progress.stopped()) return;
class GatheringProgress {
public:
    explicit GatheringProgress(ReportFrame& frame) : frame_(frame) {}
    std::function<bool(long long done, long long total)> callback() {
        return [this](long long done, long long total) {
            return !(stopped_ = stopped_ || !frame_.keepGathering(done, total));
        };
    }
    bool stopped() const { return stopped_; }

private:
    ReportFrame& frame_;
    bool stopped_ = false;
};

// What a report runs for the format REPORTFILTER names.
struct FormatPass {
    // The report's own parameter lines, after the menu and title lines, from the format in POL;
    // a failed read among them stops the run as the body's does.
    std::function<ReportLimitLines()> limitLines;
    // Prints the format in POL; a failed read it answers stops the run with the record
    // retrieval warning, and nothing printed is shown.
    std::function<ReadStatus(ReportFrame& frame)> body;
    // The first parameter line when the report was not reached from the reports menu; unset:
    // "Inventory > Reports > " and the menu text.
    std::function<std::string()> menuLine = {};
};

class ReportFormatPrint {
public:
    explicit ReportFormatPrint(FormatPrintSpec spec);
    ReportFormatPrint(const ReportFormatPrint&) = delete;
    ReportFormatPrint& operator=(const ReportFormatPrint&) = delete;

    report::Report& report() { return report_; }
    const metafile::Font& font() const { return font_; }
    int header() const { return header_; }
    int footer() const { return footer_; }

    // A column heading of two lines in the page header, `x` and `width` as the column's.
    void heading(int x, int width, std::string upper, std::string lower, report::Align align = report::Align::Left);
    // The run date and time in the page header shown or hidden.
    void showRunStamp(bool shown);
    // A detail band of `height`, for the body to print.
    int detailBand(int height);
    // A parameter line after those of the format (a blank one among them keeps its place),
    // added by a body whose pass found what it says; before the first page is printed.
    void addLimitLine(const std::string& line);

    // Prints the format REPORTFILTER names (the browse and form call the report so).
    void run(FormatPass pass);

private:
    void layOut();
    metafile::Font boldFont() const;

    FormatPrintSpec spec_;
    report::Report report_;
    ParameterLines limits_;
    metafile::Font font_{.face = "Arial Narrow", .height = 111};
    int header_ = 0;
    int footer_ = 0;
    int runDate_ = 0;
    int runTime_ = 0;
    std::size_t linesSet_ = 0;  // the parameter lines of the run, blank ones among them
};

}  // namespace krv
