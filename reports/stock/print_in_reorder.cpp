/*
 * Prints the Item Reorder Report: one line for each item that forEachReorderLine yields for the
 * format's limits. Each line shows on hand, on order, total, minimum reorder point and quantity
 * needed. Most cells read the current INMaster record, while total and needed come from the
 * ReorderLine kept in line_, so each line is stored before its band prints. reorderLimitLines
 * gives the format's parameter lines, which are the item limit lines.
 */
#include "reports/stock/print_in_reorder.h"

#include <string>
#include <vector>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/picture.h"
#include "records/in_master.h"
#include "records/po_limits.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/stock/reorder_lines.h"

namespace krv {
namespace {

using report::Align;

constexpr const char* reorderQuantityPicture = "@n-15.4";
constexpr const char* levelPicture = "@n-15.2";

class ReorderReport {
public:
    ReorderReport() { layOut(); }

    void run() {
        // The parameter lines come from the free function reorderLimitLines, not from a member.
        print_.run({.limitLines = reorderLimitLines, .body = [this](ReportFrame& frame) { return printItems(frame); }});
    }

private:
    void layOut() {
        // Each bound cell below uses the same x position and width as its heading.
        print_.heading(0, 1100, "", "Item ID");
        print_.heading(1150, 2300, "", "Description");
        print_.heading(3500, 550, "Unit of", "Measure");
        print_.heading(4100, 750, "Quantity", "On Hand", Align::Right);
        print_.heading(4900, 750, "Quantity", "On Order", Align::Right);
        print_.heading(5700, 750, "Total", "Quantity", Align::Right);
        print_.heading(6500, 700, "Minimum", "Reorder Point", Align::Right);
        print_.heading(7250, 750, "Quantity", "Needed", Align::Right);

        report::Report& report = print_.report();
        const metafile::Font& font = print_.font();
        detail_ = print_.detailBand(170);
        // These cells capture nothing and read INM when the band prints, so they show whichever
        // item INM holds at that moment.
        addBound(report, detail_, 0, 0, 1100, [] { return INM.ItemID.clipped(); }, font);
        const int description = addBound(report, detail_, 1150, 0, 2300, [] { return INM.Description.clipped(); }, font);
        report.control(description).type = report::ControlType::Text;
        addBound(report, detail_, 3500, 0, 550, [] { return INM.Unit.clipped(); }, font);
        addBound(
            report, detail_, 4100, 0, 750, [] { return formatPicture(INM.OnHand.get(), reorderQuantityPicture); }, font,
            Align::Right);
        addBound(
            report, detail_, 4900, 0, 750, [] { return formatPicture(INM.OnOrder.get(), reorderQuantityPicture); },
            font, Align::Right);
        // Total and needed come from line_, which must be set before the band prints.
        addBound(
            report, detail_, 5700, 0, 750, [this] { return formatPicture(line_.total, reorderQuantityPicture); }, font,
            Align::Right);
        addBound(report, detail_, 6500, 0, 700, [] { return formatPicture(INM.ReOrderLevel.get(), levelPicture); },
                 font, Align::Right);
        addBound(
            report, detail_, 7250, 0, 750, [this] { return formatPicture(line_.needed, reorderQuantityPicture); }, font,
            Align::Right);
    }

    ReadStatus printItems(ReportFrame& frame) {
        return forEachReorderLine(
            ReorderLimits::ofFormat(),
            [this](const ReorderLine& line) {
                // Stored first because the band's total and needed cells read line_.
                line_ = line;
                print_.report().print(detail_);
                // The export cells use their own pictures, not the printed ones.
                addExportRow(INM.ItemID.clipped() + "\t" + INM.Description.clipped() + "\t" + INM.Unit.clipped() +
                             "\t" + exportedNumber(INM.OnHand.get(), "@n-19.4") + "\t" +
                             exportedNumber(INM.OnOrder.get(), "@n-19.4") + "\t" + exportedNumber(line.total, "@n-19.4") + "\t" +
                             exportedNumber(INM.ReOrderLevel.get(), "@n-19.2") + "\t" + exportedNumber(line.needed, "@n-19.4"));
                // Returning true asks for the next line.
                return true;
            },
            [&frame](long long read, long long count) { return frame.keepGoing(read, count); });
    }

    // Progress is counted over INMaster, the only file the report reads.
    ReportFormatPrint print_{{.member = reportMember("IN Reorder"),
                              .title = "Item Reorder Report",
                              .columnRows = {"\t\tUnit of\tQuantity\tQuantity\tTotal\tMinimum\tQuantity",
                                             "Item ID\tDescription\tMeasure\tOn Hand\tOn Order\tQuantity\tReorder "
                                             "Point\tNeeded"},
                              .countFile = &INMaster,
                              .files = {&INMaster}}};
    int detail_ = 0;
    ReorderLine line_;
};

}  // namespace

// The reorder report has no limits of its own, so it shows the item limit lines.
ReportLimitLines reorderLimitLines() { return itemLimitLines(); }

}  // namespace krv

// Builds the report, which lays out its bands, and runs it.
void PrintINReorder() {
    krv::ReorderReport report;
    report.run();
}
