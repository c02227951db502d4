/*
 * Prints the Inventory Stock Status from rows that are gathered and sorted before any page prints.
 * The constructor lays out the headings, a detail band and a totals band. Their controls are
 * lambdas that read row_, onHand_ and prompt_ at print time, so printRows sets those members
 * before it prints a band. Each printed line also writes a tab-separated export row. An item's
 * rows print as detail lines, and the item closes with a total line when the next item starts or
 * the rows end.
 */
#include "reports/stock/print_in_stock_status.h"

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/picture.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/po_limits.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/stock/stock_status_lines.h"

namespace krv {
namespace {

using report::Align;

// Detail figures use the picture that ends in b, and total figures use the one without it.
constexpr const char* stockQuantityPicture = "@n-15.4b";
constexpr const char* totalPicture = "@n-15.4";

class StockStatusReport {
public:
    StockStatusReport() { layOut(); }

    void run() {
        print_.run(
            {.limitLines = stockStatusLimitLines, .body = [this](ReportFrame& frame) { return printRows(frame); }});
    }

private:
    void layOut() {
        print_.heading(0, 1000, "", "Item ID");
        print_.heading(1050, 700, "", "Location");
        print_.heading(1800, 650, "", "Area");
        print_.heading(2500, 2100, "", "Description");
        print_.heading(4650, 550, "Unit of", "Measure");
        print_.heading(5250, 850, "Quantity", "On Hand", Align::Right);
        print_.heading(6150, 850, "Quantity", "On Order", Align::Right);
        print_.heading(7100, 900, "Total", "Quantity", Align::Right);

        report::Report& report = print_.report();
        const metafile::Font& font = print_.font();
        // The detail band has no on-order control, because on order is the item's own figure and
        // shows only on its total line.
        detail_ = print_.detailBand(170);
        addBound(report, detail_, 0, 0, 1000, [this] { return row_.itemId; }, font);
        addBound(report, detail_, 1050, 0, 700, [this] { return row_.location; }, font);
        addBound(report, detail_, 1800, 0, 650, [this] { return row_.area; }, font);
        const int description = addBound(report, detail_, 2500, 0, 2100, [this] { return row_.description; }, font);
        report.control(description).type = report::ControlType::Text;
        addBound(report, detail_, 4650, 0, 550, [this] { return row_.unit; }, font);
        addBound(
            report, detail_, 5250, 0, 850, [this] { return formatPicture(row_.onHand, stockQuantityPicture); }, font,
            Align::Right);

        // The rule covers the three figure columns, from 5250 to 8000, and the prompt spans the
        // columns left of them.
        totals_ = print_.detailBand(230);
        addBound(report, totals_, 2500, 40, 2700, [this] { return prompt_; }, font, Align::Right);
        addRule(report, totals_, 5250, 20, 2750);
        addBound(report, totals_, 5250, 40, 850, [this] { return formatPicture(onHand_, totalPicture); }, font,
                 Align::Right);
        addBound(report, totals_, 6150, 40, 850, [this] { return formatPicture(row_.onOrder, totalPicture); }, font,
                 Align::Right);
        addBound(report, totals_, 7100, 40, 900, [this] { return formatPicture(onHand_ + row_.onOrder, totalPicture); },
                 font, Align::Right);
    }

    ReadStatus printRows(ReportFrame& frame) {
        GatheringProgress progress(frame);
        std::vector<StockStatusRow> rows;
        // A failed read, or a stop while gathering, returns that status before anything prints.
        if (ReadStatus read = stockStatusRows(StockStatusLimits::ofFormat(), rows, progress.callback());
            read.failed() || progress.stopped())
            return read;
        for (std::size_t n = 0; n < rows.size(); ++n) {
            if (!frame.keepGoing(static_cast<long long>(n), static_cast<long long>(rows.size()))) return {};
            // closeItem must run before row_ is replaced, because the totals band reads the
            // previous item's prompt_ and onOrder from row_. Example: item A on two rows, with on
            // hand 5 and 3 and on order 10, prints detail lines of 5 and 3, then a total line of
            // 8, 10 and 18.
            if (n > 0 && rows[n].itemId != row_.itemId) closeItem();
            row_ = rows[n];
            onHand_ += row_.onHand;
            prompt_ = "Totals for Item " + row_.itemId + ":";
            print_.report().print(detail_);
            // A detail export row ends after the on-hand column.
            addExportRow(row_.exportFields() + "\t" + exportedNumber(row_.onHand));
        }
        if (!rows.empty()) closeItem();
        return {};
    }

    // The item's total line: its on hand over every row, its on order once, and both together.
    void closeItem() {
        print_.report().print(totals_);
        // Three tabs skip item, location and area, and two more skip unit, so the prompt falls
        // under Description and each figure under its heading.
        addExportRow("\t\t\t" + prompt_ + "\t\t" + exportedNumber(onHand_) + "\t" + exportedNumber(row_.onOrder) +
                     "\t" + exportedNumber(onHand_ + row_.onOrder));
        // The on-hand sum restarts at zero for the next item; onOrder needs no reset because it
        // comes from row_.
        onHand_ = Decimal();
    }

    ReportFormatPrint print_{{.member = reportMember("IN Stock"),
                              .title = "Stock Status Report",
                              .columnRows = {"\t\t\t\tUnit of\tQuantity\tQuantity\tTotal",
                                             "Item ID\tLocation\tArea\tDescription\tMeasure\tOn Hand\tOn Order\tQuantity"},
                              .countFile = &INMaster,
                              .files = {&INItem, &INMaster}}};
    int detail_ = 0;
    int totals_ = 0;
    // row_ is the row the bound controls show, onHand_ sums the current item's on hand, and
    // prompt_ is the total line's label, rebuilt from each row.
    StockStatusRow row_;
    Decimal onHand_;
    std::string prompt_;
};

}  // namespace

ReportLimitLines stockStatusLimitLines() {
    std::vector<std::string> lines;
    if (POL.SelectedPONumbers.value == 1) lines.push_back(rangeLine("Items", "", POL.POFrom.view(), POL.POTo.view()));
    if (POL.SelectedCostCodes.value == 1)
        lines.push_back(rangeLine("Locations", "", POL.CostCodeFrom.view(), POL.CostCodeTo.view()));
    if (POL.SelectedCat.value == 1)
        lines.push_back(rangeLine("Categories", "Category", POL.CatFrom.view(), POL.CatTo.view()));
    if (POL.Unreconciled.value == 0) lines.push_back("Inactive Items Excluded");
    return {.lines = std::move(lines)};
}

}  // namespace krv

void PrintINStockStatus() {
    krv::StockStatusReport report;
    report.run();
}
