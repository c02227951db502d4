/*
 * Prints the Inventory Valuation from rows that are gathered and sorted before printing. The
 * constructor lays out the headings, a detail band and a totals band, and run hands printRows to
 * the page frame. shown_ does two jobs: it sums the current item's on hand and value, and, once
 * printTotals copies figures into it, it feeds the totals band's controls. Each item closes with a
 * total line carrying its average cost. A grand total line of value alone follows, in bold. Every
 * printed line also writes an export row.
 */
#include "reports/stock/print_in_valuation.h"

#include "frame/figure_tests.h"
#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/picture.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/in_purch.h"
#include "records/po_limits.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/stock/valuation_lines.h"

namespace krv {
namespace {

using report::Align;

constexpr const char* quantityPicture = "@n-15.4b";
constexpr const char* valuePicture = "@n-18.2b";
constexpr const char* totalValuePicture = "@n-18.2";

// The figures of a total line: an item's, or the grand total's.
struct Totals {
    std::string label;
    Decimal onHand;
    Decimal averageCost;
    Decimal value;
};

class ValuationReport {
public:
    ValuationReport() { layOut(); }

    void run() {
        print_.run(
            {.limitLines = valuationLimitLines, .body = [this](ReportFrame& frame) { return printRows(frame); }});
    }

private:
    void layOut() {
        print_.heading(0, 1000, "", "Item ID");
        print_.heading(1050, 650, "", "Location");
        print_.heading(1750, 600, "", "Area");
        print_.heading(2400, 1900, "", "Description");
        print_.heading(4350, 500, "Unit of", "Measure");
        print_.heading(4900, 950, "Quantity", "On Hand", Align::Right);
        print_.heading(5900, 950, "Average", "Cost", Align::Right);
        print_.heading(6900, 1100, "Total", "Value", Align::Right);

        report::Report& report = print_.report();
        const metafile::Font& font = print_.font();
        detail_ = print_.detailBand(170);
        addBound(report, detail_, 0, 0, 1000, [this] { return row_.itemId; }, font);
        addBound(report, detail_, 1050, 0, 650, [this] { return row_.location; }, font);
        addBound(report, detail_, 1750, 0, 600, [this] { return row_.area; }, font);
        const int description = addBound(report, detail_, 2400, 0, 1900, [this] { return row_.description; }, font);
        report.control(description).type = report::ControlType::Text;
        addBound(report, detail_, 4350, 0, 500, [this] { return row_.unit; }, font);
        addBound(report, detail_, 4900, 0, 950, [this] { return formatPicture(row_.onHand, quantityPicture); }, font,
                 Align::Right);
        // Average cost is shown with the quantity picture, not the value picture.
        addBound(report, detail_, 5900, 0, 950, [this] { return formatPicture(row_.averageCost, quantityPicture); },
                 font, Align::Right);
        addBound(report, detail_, 6900, 0, 1100, [this] { return formatPicture(row_.value, valuePicture); }, font,
                 Align::Right);

        totals_ = print_.detailBand(250);
        // The label and value control indexes are kept so that printRows can embolden them for the
        // grand total only.
        totalLabel_ = addBound(report, totals_, 2400, 20, 2450, [this] { return shown_.label; }, font, Align::Right);
        addBound(report, totals_, 4900, 20, 950, [this] { return formatPicture(shown_.onHand, quantityPicture); },
                 font, Align::Right);
        addBound(report, totals_, 5900, 20, 950,
                 [this] { return formatPicture(shown_.averageCost, quantityPicture); }, font, Align::Right);
        totalValue_ = addBound(report, totals_, 6900, 20, 1100,
                               [this] { return formatPicture(shown_.value, totalValuePicture); }, font,
                               Align::Right);
        // The rule sits near the foot of the band, under the three figures from 4900 to 8000.
        addRule(report, totals_, 4900, 220, 3100);
    }

    ReadStatus printRows(ReportFrame& frame) {
        GatheringProgress progress(frame);
        std::vector<ValuationRow> rows;
        // A failed read, or a stop while gathering, returns that status before anything prints.
        if (ReadStatus read = valuationRows(StockLimits::ofFormat(), rows, progress.callback());
            read.failed() || progress.stopped())
            return read;
        // grandTotal sums value over every row; on hand is not summed across items.
        Decimal grandTotal;
        for (std::size_t n = 0; n < rows.size(); ++n) {
            if (!frame.keepGoing(static_cast<long long>(n), static_cast<long long>(rows.size()))) return {};
            // Closing the item before row_ is replaced keeps that item's own id in its total
            // label.
            if (n > 0 && rows[n].itemId != row_.itemId) closeItem();
            row_ = std::move(rows[n]);  // each row prints once
            shown_.onHand += row_.onHand;
            shown_.value += row_.value;
            grandTotal += row_.value;
            print_.report().print(detail_);
            addExportRow(row_.exportFields() + "\t" + exportedNumber(row_.onHand) + "\t" + exportedNumber(row_.averageCost) +
                         "\t" + exportedNumber(row_.value));
        }
        if (!rows.empty()) closeItem();
        // The weight is set only after every item line has printed, so bold reaches the grand
        // total line alone.
        for (int control : {totalLabel_, totalValue_}) print_.report().setFontWeight(control, 700);
        // The grand total carries zero on hand and zero average cost. With no rows it still
        // prints, with a value of zero.
        printTotals({.label = "Grand Total:", .onHand = Decimal(), .averageCost = Decimal(), .value = grandTotal});
        return {};
    }

    // The item's total line; its average is its value over its quantity.
    void closeItem() {
        Totals item{.label = "Item " + row_.itemId + " Total:",
                    .onHand = shown_.onHand,
                    .averageCost = Decimal(),
                    .value = shown_.value};
        // A zero quantity leaves the average at zero instead of dividing by it. Example: a value
        // of 100 over an on hand of 3 gives 33.3333… and rounds to 33.3333.
        if (!isZeroFigure(item.onHand)) item.averageCost = (item.value / item.onHand).rounded(4);
        printTotals(item);
        // printTotals has already copied item into shown_, so shown_ is cleared only after
        // printing; this starts the next item's sums at zero.
        shown_ = {};
    }

    void printTotals(const Totals& totals) {
        // The band's controls read shown_, so the figures must be copied in before the band
        // prints.
        shown_ = totals;
        print_.report().print(totals_);
        // Three tabs and then two place the label under Description and the figures under On Hand,
        // Cost and Value.
        addExportRow("\t\t\t" + totals.label + "\t\t" + exportedNumber(totals.onHand) + "\t" +
                     exportedNumber(totals.averageCost) + "\t" + exportedNumber(totals.value));
    }

    ReportFormatPrint print_{{.member = reportMember("IN Value"),
                              .title = "Inventory Valuation Report",
                              .columnRows = {"\t\t\t\tUnit of\tQuantity\tAverage\tTotal",
                                             "Item ID\tLocation\tArea\tDescription\tMeasure\tOn Hand\tCost\tValue"},
                              .countFile = &INMaster,
                              .files = {&INItem, &INMaster, &INPurch}}};
    int detail_ = 0;
    int totals_ = 0;
    int totalLabel_ = 0;
    int totalValue_ = 0;
    // row_ is the current detail row that the detail band's controls read.
    ValuationRow row_;
    Totals shown_;
};

}  // namespace

// Unlike the stock status lines, items and locations always get a line here, reading All when no
// range is selected. Categories appear only when selected.
ReportLimitLines valuationLimitLines() {
    std::vector<std::string> lines;
    lines.push_back(POL.SelectedPONumbers.value == 1 ? rangeLine("Items", "", POL.POFrom.view(), POL.POTo.view())
                                                     : "Items: All");
    lines.push_back(POL.SelectedCostCodes.value == 1
                        ? rangeLine("Locations", "", POL.CostCodeFrom.view(), POL.CostCodeTo.view())
                        : "Locations: All");
    if (POL.SelectedCat.value == 1)
        lines.push_back(rangeLine("Categories", "Category", POL.CatFrom.view(), POL.CatTo.view()));
    if (POL.Unreconciled.value == 0) lines.push_back("Inactive Items Excluded");
    return {.lines = std::move(lines)};
}

}  // namespace krv

void PrintINValuation() {
    krv::ValuationReport report;
    report.run();
}
