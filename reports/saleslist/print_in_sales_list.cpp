/*
 * Prints the Price by Sales Level. SalesListReport lays out its bands once, in the constructor;
 * run hands list to the shared print frame as the body. list streams rows from listSalesPrices
 * into printRow, which prints a level heading whenever the level changes, then the item band, and
 * mirrors each to an export row. The bands' text sources read row_ when they print, so printRow
 * must set row_ before any band prints.
 */
#include "reports/saleslist/print_in_sales_list.h"

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/picture.h"
#include "records/records.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/saleslist/sales_level_rows.h"

namespace krv {
namespace {

using report::Align;

// The columns of an item, in thousandths of an inch across its half of the detail area.
struct Column {
    int x;
    int width;
};
// Each item's four columns; the last ends at 3450 + 530 = 3980 from the start of its half.
constexpr Column itemColumn{0, 950}, descriptionColumn{1000, 1600}, priceColumn{2620, 750}, unitColumn{3450, 530};

class SalesListReport {
public:
    SalesListReport() { layOut(); }

    void run() {
        print_.run({.limitLines = salesListLimitLines, .body = [this](ReportFrame& frame) { return list(frame); }});
    }

private:
    void layOut() {
        report::Report& report = print_.report();
        const metafile::Font& font = print_.font();
        // Each item takes half the detail area, so two items fit on a line.
        const int half = report.detailArea().width / 2;
        // The headings are laid out twice, at 0 and at half, to head both items of a line.
        for (int x : {0, half}) {
            print_.heading(x + itemColumn.x, itemColumn.width, "Item", "ID");
            print_.heading(x + descriptionColumn.x, descriptionColumn.width, "", "Description");
            print_.heading(x + priceColumn.x, priceColumn.width, "", "Unit Price", Align::Right);
            print_.heading(x + unitColumn.x, unitColumn.width, "", "Units");
        }
        // One item line is the font height plus 30.
        const int line = font.height + 30;

        metafile::Font bold = font;
        bold.weight = 700;
        // The level band is 60 taller than an item line, leaving room for the label and the rule
        // under it at line + 30.
        level_ = print_.detailBand(line + 60);
        addLabel(report, level_, 0, 20, 700, "Sales Level:", bold);
        addBound(
            report, level_, 719, 20, 300, [this] { return formatPicture(row_.level, "@n3"); }, bold);
        // The rule under the level heading is 1042 wide.
        addRule(report, level_, 0, line + 30, 1042);

        // Half the detail area wide: the report puts each item beside the one before while it fits.
        item_ = addBand(report, report::ControlType::DetailBand, 0, 0, half, line);
        // Binds a text source at a column of the item band, left-aligned unless told otherwise.
        auto at = [&](Column column, report::TextSource text, Align align = Align::Left) {
            addBound(report, item_, column.x, 0, column.width, std::move(text), font, align);
        };
        at(itemColumn, [this] { return row_.itemId; });
        at(descriptionColumn, [this] { return row_.description; });
        // The description wraps inside its column, as many lines as it needs.
        report.control(report.controlCount()).type = report::ControlType::Text;
        // The page shows the price to four places; the export row in printRow uses two.
        at(
            priceColumn, [this] { return formatPicture(row_.price, "@n-15_.4"); }, Align::Right);
        at(unitColumn, [this] { return row_.unit; });
    }

    void printRow(const SalesPriceRow& row) {
        // The first row always opens a level; levels 1, 1, 2 print a heading before the first and
        // the third row.
        const bool newLevel = !levelShown_ || row.level != row_.level;
        // row_ is set before printing, since the bound text sources read it at print time.
        row_ = row;
        if (newLevel) {
            // A blank export row separates levels, never coming before the first.
            if (levelShown_) addExportRow("");
            print_.report().print(level_);
            addExportRow("Sales Level: " + std::to_string(row.level));
            levelShown_ = true;
        }
        print_.report().print(item_);
        addExportRow(row.itemId + "\t" + row.description + "\t" + exportedNumber(row.price, "@n-15.2") + "\t" +
                     row.unit);
    }

    // Progress is reported through the frame while the prices are read.
    ReadStatus list(ReportFrame& frame) {
        GatheringProgress progress(frame);
        return listSalesPrices(
            SalesListLimits::ofFormat(), [this](const SalesPriceRow& row) { printRow(row); }, progress.callback());
    }

    // INMaster is counted for progress, while the rows come from INPrice with INMaster beside
    // them.
    ReportFormatPrint print_{{.member = reportMember("IN Sales Level List"),
                              .title = "Price by Sales Level",
                              .columnRows = {"Item ID\tDescription\tUnit Price\tUnit Name"},
                              .countFile = &INMaster,
                              .files = {&INMaster, &INPrice},
                              .pdfName = "Prices by Sales Level",
                              .companyNameWidth = 30}};
    // Band handles, set by layOut and printed by printRow.
    int level_ = 0;
    int item_ = 0;
    SalesPriceRow row_;
    bool levelShown_ = false;
};

}  // namespace

// One line per limit the format applies, in the order levels, items, categories, inactive.
ReportLimitLines salesListLimitLines() {
    std::vector<std::string> lines;
    // The level line shows the stored From and To as they are, so a To of 0 prints as 0.
    if (POL.SelectedRef.value == 1)
        lines.push_back("Sales Levels: " + std::to_string(POL.RefFrom.get()) + " TO " +
                        std::to_string(POL.RefTo.get()));
    if (POL.SelectedPONumbers.value == 1) lines.push_back(rangeLine("Items", "", POL.POFrom.view(), POL.POTo.view()));
    if (POL.SelectedCat.value == 1)
        lines.push_back(rangeLine("Categories", "Category", POL.CatFrom.view(), POL.CatTo.view()));
    // Unreconciled at 0 means inactive items are left out.
    if (POL.Unreconciled.value == 0) lines.push_back("Inactive Items Excluded");
    return {.lines = std::move(lines)};
}

}  // namespace krv

void PrintINSalesList() {
    krv::SalesListReport report;
    report.run();
}
