/*
 * Builds the page layout shared by format-printed reports once, at construction, and later hands
 * it to runFormatReport together with the spec's names. layOut fills the page header with the
 * title, company name, run date, run time and a rule. It fills the footer with the page number,
 * the parameter lines and the footer message. A report then adds column headings through heading
 * and bands through detailBand before calling run. linesSet_ is shared between two places: the
 * limit-lines callback that run installs sets it from the format's lines, and addLimitLine appends
 * after those lines and then counts its own.
 */
#include "reports/formats/report_format_print.h"

#include <algorithm>

#include "frame/reportout/report_controls.h"
#include "records/globals.h"

namespace krv {

namespace {

using report::Align;
using report::ControlType;

// Every full-width control spans this width, and the run time is placed against it: its left edge
// is at 8000 - 1000 = 7000.
constexpr int pageWidth = 8000;
// The top of the column-heading rows; the header's rule is drawn 60 above it, at 590.
constexpr int headingTop = 650;

}  // namespace

ReportFormatPrint::ReportFormatPrint(FormatPrintSpec spec) : spec_(std::move(spec)) { layOut(); }

void ReportFormatPrint::layOut() {
    report_.setPaper(8500, 11000);
    // The detail area begins at 1450, below the header band, which starts at 300 and is 1100 tall
    // and so ends at 1400; it is 8550 tall and so ends at 10000, just above the footer band at
    // 10050.
    report_.detailArea() = {250, 1450, pageWidth, 8550};
    header_ = addBand(report_, ControlType::HeaderBand, 250, 300, pageWidth, 1100);
    // The title font is a copy of the report font with only its height and weight changed, so it
    // keeps the same face.
    metafile::Font titleFont = font_;
    titleFont.height = 167;
    titleFont.weight = 700;
    // The title has its line to itself: centred over the whole width, so that a long one
    // (a job's bill of materials) is not cut.
    if (spec_.pageTitle)
        addBound(report_, header_, 0, 0, pageWidth, spec_.pageTitle, titleFont, Align::Center);
    else
        addLabel(report_, header_, 0, 0, pageWidth, spec_.title, titleFont, Align::Center);
    // The company name is bound rather than labelled, so it is read from GLO when a page prints; a
    // width of 0 shows it whole, and a width of 20 keeps its first 20 characters.
    addBound(
        report_, header_, 2000, 230, 4000,
        [width = spec_.companyNameWidth] {
            const std::string_view name = GLO.COMPANYNAME.view();
            return clip(width == 0 ? name : name.substr(0, width));
        },
        font_, Align::Center);
    // The date and time labels start empty and are filled by their special at print time; their
    // indexes are kept so that showRunStamp can hide or show both.
    runDate_ = addLabel(report_, header_, 0, 230, 1000, "", font_);
    report_.control(runDate_).special = report::Special::RunDate;
    report_.control(runDate_).picture = "@d1";
    runTime_ = addLabel(report_, header_, pageWidth - 1000, 230, 1000, "", font_, Align::Right);
    report_.control(runTime_).special = report::Special::RunTime;
    report_.control(runTime_).picture = "@t3";
    addRule(report_, header_, 0, headingTop - 60, pageWidth);

    footer_ = addBand(report_, ControlType::FooterBand, 250, 10050, pageWidth, 900);
    const int page = addLabel(report_, footer_, 0, 0, 1500, "", font_);
    report_.control(page).special = report::Special::PageNumber;
    report_.control(page).picture = "pPage: <<<#p";
    // The parameter lines start 160 below the page number; the footer message goes four rows
    // lower, at 160 + 4 × (111 + 30) = 724 with the default font.
    limits_.addToFooter(report_, footer_, 160, font_, spec_.footerLines);
    addBound(report_, footer_, 0, 160 + 4 * (font_.height + 30), pageWidth,
             [] { return GLO.REPORTFOOTERMESSAGE.clipped(); }, font_);
}

metafile::Font ReportFormatPrint::boldFont() const {
    metafile::Font bold = font_;
    bold.weight = 700;
    return bold;
}

// The upper line is skipped when empty, but the lower line always sits on the second row, so
// one-line headings line up with the lower row of two-line ones.
void ReportFormatPrint::heading(int x, int width, std::string upper, std::string lower, Align align) {
    const metafile::Font bold = boldFont();
    if (!upper.empty()) addLabel(report_, header_, x, headingTop, width, std::move(upper), bold, align);
    addLabel(report_, header_, x, headingTop + font_.height + 30, width, std::move(lower), bold, align);
}

void ReportFormatPrint::showRunStamp(bool shown) {
    for (int stamp : {runDate_, runTime_}) report_.control(stamp).hidden = !shown;
}

int ReportFormatPrint::detailBand(int height) {
    return addBand(report_, ControlType::DetailBand, 0, 0, pageWidth, height);
}

void ReportFormatPrint::addLimitLine(const std::string& line) {
    std::vector<std::string> lines;
    for (int n = 1; n <= ParameterLines::kept; ++n) lines.push_back(limits_.line(n));
    lines.resize(std::min<std::size_t>(linesSet_, lines.size()));
    lines.push_back(line);
    limits_.set(lines);
    ++linesSet_;
}

void ReportFormatPrint::run(FormatPass pass) {
    // The print job is named after the report's procedure.
    const std::string procedureName(spec_.procedure.empty() ? spec_.member.print : spec_.procedure);
    runFormatReport(report_, limits_,
                    {.report = {.procedureName = procedureName,
                                .pdfName = spec_.pdfName.empty() ? spec_.title : spec_.pdfName,
                                .title = spec_.title,
                                .printJobName = procedureName,
                                .columnRows = spec_.columnRows,
                                .textFileName = spec_.textFileName,
                                .countFile = spec_.countFile,
                                .files = spec_.files},
                     .menuText = std::string(spec_.member.menuText),
                     .footerBand = footer_},
                    {.limitLines =
                         [this, own = std::move(pass.limitLines)] {
                             // A pass without limitLines contributes an empty set.
                             ReportLimitLines limits = own ? own() : ReportLimitLines{};
                             linesSet_ = 2 + limits.lines.size();  // after the menu and title lines
                             return limits;
                         },
                     .body =
                         [body = std::move(pass.body)](ReportFrame& frame) {
                             // A failed read stops the frame with that failure instead of leaving
                             // a partial report.
                             if (const ReadStatus status = body(frame); status.failed())
                                 frame.stopForFailedRead(status.failure());
                         },
                     .menuLine = std::move(pass.menuLine)});
}

}  // namespace krv
