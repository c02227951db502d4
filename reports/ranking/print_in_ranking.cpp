/*
 * Prints the Inventory Ranking Report. When the body runs, layOut turns the page to landscape if
 * needed, then places the headings and a detail band driven by the columns table. A RankingPass
 * then gathers one RankRow per item for the format, using the company costing method. Its period
 * fills are written back if the pass did not fail. The rows are ranked by the format's measure,
 * and each is printed together with a matching export row. A spacer line separates categories when
 * the format groups by them. rankingLimitLines builds the parameter lines from POL.
 */
#include "reports/ranking/print_in_ranking.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/reportout/export_row.h"
#include "frame/reportout/landscape_stretch.h"
#include "frame/reportout/report_controls.h"
#include "items/new_item_defaults.h"
#include "platform/runtime/core/picture.h"
#include "records/records.h"
#include "records/vocabularies.h"
#include "reports/formats/export_cell.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/ranking/ranking_lines.h"

namespace krv {
namespace {

using report::Align;

constexpr const char* pricePicture = "@n-15_.4b";
constexpr const char* amountPicture = "@n-15_.2b";
constexpr const char* profitPicture = "@n-15_.2";
constexpr const char* marginPicture = "@n-8.2~%~";
// Margins are exported with their own picture; every other number is exported with this one.
constexpr const char* exportPicture = "@n-19.2";

// A number column: where it prints, what it shows and how.
struct Column {
    int x;
    int width;
    Decimal RankRow::*field;
    const char* picture;
    const char* exportPicture;
    const char* upper;
    const char* lower;
};

// The first four columns span 3552 to 5771 + 380 = 6151, under "Per Unit". The rest span 6156 to
// 9542 + 450 = 9992, under "Actual".
constexpr Column columns[] = {
    {3552, 680, &RankRow::unitPrice, pricePicture, exportPicture, "Unit", "Price"},
    {4271, 680, &RankRow::unitCost, pricePicture, exportPicture, "Unit", "Cost"},
    {4990, 740, &RankRow::targetProfit, amountPicture, exportPicture, "Target", "Profit"},
    {5771, 380, &RankRow::targetMargin, marginPicture, marginPicture, "Target", "Margin"},
    {6156, 680, &RankRow::unitsSold, amountPicture, exportPicture, "Units", "Sold"},
    {6875, 680, &RankRow::grossRevenue, amountPicture, exportPicture, "Gross", "Revenue"},
    {7594, 680, &RankRow::costOfGoodsSold, amountPicture, exportPicture, "Cost of", "Goods Sold"},
    {8313, 750, &RankRow::grossProfit, profitPicture, exportPicture, "Gross", "Profit"},
    {9104, 420, &RankRow::grossMargin, marginPicture, marginPicture, "Gross", "Margin"},
    {9542, 450, &RankRow::marginVariance, marginPicture, marginPicture, "Margin", "Variance"},
};

// The measure of the format's Rank by letter; none for a letter that names no measure.
std::optional<RankBy> rankByOf() { return storedAs<RankBy>(POL.Sequence.blank() ? ' ' : POL.Sequence.view()[0]); }

// A format whose letter names no measure is ranked by item id.
std::string rankedByLine(std::optional<RankBy> rankBy) {
    if (!rankBy) return "Ranked by Item ID";
    // The heading writes the "Of" that the form's choice keeps small.
    if (*rankBy == RankBy::CostOfGoodsSold) return "Ranked by Cost Of Goods Sold";
    return "Ranked by " + std::string(shown(*rankBy));
}

// Formats the date with the @d1 picture, then passes it through exportCell.
std::string shownDate(long date) { return exportCell(formatPicture(date, "@d1")); }

class RankingReport {
public:
    void run() {
        print_.run({.limitLines = rankingLimitLines, .body = [this](ReportFrame& frame) { return printRows(frame); }});
    }

private:
    report::Report& report() { return print_.report(); }

    // The report is always laid out for a landscape page: the columns are placed once the
    // page is turned, at the places given for it.
    void layOut() {
        // LandscapeStretch is applied only when the report is not already landscape.
        if (report().property(report::kPropLandscape) == 0) LandscapeStretch(report(), print_.footer());
        const int width = report().detailArea().width;
        const metafile::Font& font = print_.font();
        metafile::Font bold = font;
        bold.weight = 700;
        const int header = print_.header();
        // One text line plus 30 of spacing. The upper and lower heading rows follow each other at
        // this pitch.
        const int line = font.height + 30;
        // 2600 wide from 3552 covers the four per-unit columns; 3836 from 6156 reaches 9992, the
        // end of Margin Variance.
        addLabel(report(), header, 3552, 610, 2600, "Per Unit", bold, Align::Center);
        addRule(report(), header, 3552, 610 + line, 2600);
        addLabel(report(), header, 6156, 610, 3836, "Actual", bold, Align::Center);
        addRule(report(), header, 6156, 610 + line, 3836);
        const int upper = 640 + line;
        const int lower = upper + line;
        // These three labels print only on the lower heading row.
        for (auto [x, w, text] : {std::tuple{0, 800, "Item ID"}, {823, 1854, "Description"}, {2740, 800, "Category"}})
            addLabel(report(), header, x, lower, w, text, bold);
        for (const Column& column : columns) {
            addLabel(report(), header, column.x, upper, column.width, column.upper, bold, Align::Right);
            addLabel(report(), header, column.x, lower, column.width, column.lower, bold, Align::Right);
        }
        addRule(report(), header, 0, lower + line + 10, width);

        detail_ = print_.detailBand(line);
        spacer_ = print_.detailBand(line);
        // Both bands are widened to the detail area.
        for (int band : {detail_, spacer_}) report().control(band).width = width;
        addBound(
            report(), detail_, 0, 0, 800, [this] { return row_.itemId; }, font);
        const int description = addBound(
            report(), detail_, 823, 0, 1854, [this] { return row_.description; }, font);
        report().control(description).type = report::ControlType::Text;
        addBound(
            report(), detail_, 2740, 0, 800, [this] { return row_.category; }, font);
        // The lambda captures column by reference, which stays valid because columns is a static
        // array.
        for (const Column& column : columns)
            addBound(
                report(), detail_, column.x, 0, column.width,
                [this, &column] { return formatPicture(row_.*column.field, column.picture); }, font, Align::Right);
    }

    void printRow(const RankRow& row) {
        // row_ must be set before print, since the detail band's controls read it.
        row_ = row;
        report().print(detail_);
        std::string cells = row.itemId + "\t" + row.description + "\t" + row.category;
        for (const Column& column : columns) cells += "\t" + exportedNumber(row.*column.field, column.exportPicture);
        addExportRow(cells);
    }

    ReadStatus printRows(ReportFrame& frame) {
        // Layout runs inside the body, on each print.
        layOut();
        ReadStatus method;
        // The costing method is looked up first; if that read fails, the pass never runs.
        RankingPass pass(RankingLimits::ofFormat(), companyCostingMethod(method));
        if (method.failed()) return method;
        GatheringProgress progress(frame);
        std::vector<RankRow> rows;
        ReadStatus read = pass.run(rows, progress.callback());
        // The periods found, written after the scan; a pass that met a failure writes nothing,
        // and the next sound one writes them (a failure to write has been shown).
        if (!read.failed()) pass.writePeriodFills();
        // A pass the user stopped returns its status without printing any rows.
        if (read.failed() || progress.stopped()) return read;
        // The format keeps the by-category choice in PartiallyReconciled.
        const bool byCategory = POL.PartiallyReconciled.value == 1;
        rankRows(rows, rankByOf(), byCategory);
        for (std::size_t n = 0; n < rows.size(); ++n) {
            // A blank category is shown as "- None -" only when the pass reports anyCategory. The
            // previous row was already renamed, so the comparison below stays consistent.
            if (pass.anyCategory() && rows[n].category.empty()) rows[n].category = "- None -";
            // The spacer is printed only between two categories, never before the first row.
            if (byCategory && n > 0 && rows[n].category != rows[n - 1].category) {
                report().print(spacer_);
                addExportRow("");
            }
            printRow(rows[n]);
        }
        // The rows printed; the read status is not returned here.
        return {};
    }

    // The three columnRows are the export's heading rows, the last one naming every column.
    ReportFormatPrint print_{
        {.member = reportMember("IN Ranking Report"),
         .title = "Inventory Ranking Report",
         .columnRows =
             {"\t\t\tPer Unit\t\t\t\tActual",
              "\t\t\tUnit\tUnit\tTarget\tTarget\tUnits\tGross\tCost of\tGross\tGross\tMargin",
              "ItemID\tDescription\tCategory\tPrice\tCost\tProfit\tMargin\tSold\tRevenue\tGoods Sold\tProfit\tMargin\t"
              "Variance"},
         .countFile = &INMaster,
         .files = {&INMaster, &INPrice, &INPurch, &INTkDet, &INTicket, &GLTrans, &GLFiscal, &Systems},
         .companyNameWidth = 30}};
    int detail_ = 0;
    int spacer_ = 0;
    RankRow row_;
};

std::string periodLine(ReadStatus& status) {
    // The fiscal period range is kept in VendorFrom and VendorTo under SelectedVendors. A failed
    // read of the period text is added to status.
    if (POL.SelectedVendors.value != 1) return "Fiscal Periods: All";
    return fiscalPeriodLine(POL.VendorFrom.get(), POL.VendorTo.get(), status);
}

std::string dateLine() {
    if (POL.SelectedDates.value != 1) return "Dates: All";
    const long from = POL.DateFrom.get();
    const long to = POL.DateTo.get();
    // Equal ends give a single "Date:" line, otherwise a from-to line.
    return from == to ? "Date: " + shownDate(from) : "Dates: " + shownDate(from) + " to " + shownDate(to);
}

}  // namespace

// The measure, item, period and date lines are present on every report. Category and inactive
// lines are added only when they apply.
ReportLimitLines rankingLimitLines() {
    ReportLimitLines limits;
    // The periodLine status is gathered into limits.read.
    limits.lines = {rankedByLine(rankByOf()),
                    POL.SelectedPONumbers.value == 1 ? rangeLine("Items", "", POL.POFrom.view(), POL.POTo.view())
                                                     : "Selected Items: ALL",
                    periodLine(limits.read), dateLine()};
    if (POL.SelectedCat.value == 1)
        limits.lines.push_back(rangeLine("Categories", "Category", POL.CatFrom.view(), POL.CatTo.view()));
    if (POL.Unreconciled.value == 0) limits.lines.push_back("Inactive Items Excluded");
    return limits;
}

}  // namespace krv

// The report object lives only for the length of run.
void PrintINRanking() {
    krv::RankingReport report;
    report.run();
}
