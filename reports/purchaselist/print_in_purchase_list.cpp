/*
 * Lays out and prints the Purchase Information Listing. The constructor builds every band once: an
 * item band, a purchase band of seven bound columns, a no-purchase band, a blank indent band and a
 * thin gap band. run gives print_ the limit lines and a body that walks forEachPurchaseItem. For
 * each item, a CellLines block is started on either the item band or the no-purchase band. Each
 * purchase row is then copied into row_ before its cell is added, because the bound controls read
 * row_ when they print. Every printed line also writes a tab-separated export row, and a blank
 * export row closes each item.
 */
#include "reports/purchaselist/print_in_purchase_list.h"

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/picture.h"
#include "records/ap_vendor.h"
#include "records/in_master.h"
#include "records/in_vendor.h"
#include "records/po_limits.h"
#include "reports/formats/cell_lines.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/purchaselist/purchase_rows.h"

namespace krv {
namespace {

using report::Align;
using report::ControlType;

// An item cell, and its purchase rows one to a line beside it.
constexpr int itemWidth = 2500;
// The purchase band ends where its last column ends: 4750 + 650 = 5400.
constexpr int purchaseWidth = 5400;
// Every band is one row of 170 high, except the gap band, which is 50.
constexpr int rowHeight = 170;

// The label shown beside an item with no rows. The export uses the shorter text on the next line.
constexpr const char* noPurchaseText =
    "* * * * * * * * * * * * * * * * * * * * No Purchase Information Available* * * * * * * * * * * * * * * * * * * *";
constexpr const char* noPurchaseExport = "******************** No Purchase Information Available ********************";

// Where each column of a purchase row stands within its band, and how wide it is.
struct Column {
    int x;
    int width;
};
// These x values are relative to the purchase band. The gap between columns is 50, e.g. priority
// ends at 400 and vendorId starts at 450.
constexpr Column priority{0, 400}, vendorId{450, 450}, vendorName{950, 1600}, catalog{2600, 950},
    purchaseUnit{3600, 350}, price{4000, 700}, minimumOrder{4750, 650};

class PurchaseListing {
public:
    // Layout happens here, so the band ids are set before run prints.
    PurchaseListing() { layOut(); }

    void run() {
        print_.run(
            {.limitLines = purchaseListLimitLines, .body = [this](ReportFrame& frame) { return printItems(frame); }});
    }

private:
    // Shifts the column by itemWidth, so a heading lines up with its column printed beside the
    // item cell, e.g. vendorId's heading sits at 2500 + 450 = 2950.
    void heading(Column column, std::string upper, std::string lower, Align align = Align::Left) {
        print_.heading(itemWidth + column.x, column.width, std::move(upper), std::move(lower), align);
    }

    void bound(int band, Column column, report::TextSource source, Align align = Align::Left) {
        addBound(print_.report(), band, column.x, 0, column.width, std::move(source), print_.font(), align);
    }

    // The item's id and its description, wrapping within its box.
    void itemColumns(int band) {
        report::Report& report = print_.report();
        addBound(
            report, band, 0, 0, 800, [] { return INM.ItemID.clipped(); }, print_.font());
        // The description box runs from 833 to 50 short of the item cell: 2500 - 833 - 50 = 1617
        // wide.
        const int description = addBound(
            report, band, 833, 0, itemWidth - 833 - 50, [] { return INM.Description.clipped(); }, print_.font());
        // addBound returns the control's id, which is what lets the type be changed after adding
        // it.
        report.control(description).type = ControlType::Text;
    }

    void layOut() {
        report::Report& report = print_.report();
        const int lineWidth = report.detailArea().width;
        print_.heading(0, 800, "Item", "ID");
        // The width 2500 - 883 = 1617 matches the description box.
        print_.heading(833, itemWidth - 883, "", "Description");
        heading(priority, "", "Priority", Align::Right);
        heading(vendorId, "", "#", Align::Right);
        heading(vendorName, "Vendor", "");
        heading(catalog, "", "Catalog #");
        heading(purchaseUnit, "", "Units");
        heading(price, "Purchase", "Price", Align::Right);
        heading(minimumOrder, "Minimum", "Order", Align::Right);

        // The item band carries only the item columns; the purchase rows print beside it.
        item_ = addBand(report, ControlType::DetailBand, 0, 0, itemWidth, rowHeight);
        itemColumns(item_);
        purchase_ = addBand(report, ControlType::DetailBand, 0, 0, purchaseWidth, rowHeight);
        // Each source reads row_ at print time, not at layout.
        bound(
            purchase_, priority, [this] { return formatPicture(row_.priority, "@n3"); }, Align::Right);
        bound(
            purchase_, vendorId, [this] { return std::to_string(row_.vendorId); }, Align::Right);
        bound(purchase_, vendorName, [this] { return row_.vendorName; });
        bound(purchase_, catalog, [this] { return row_.catalog; });
        bound(purchase_, purchaseUnit, [this] { return row_.purchaseUnit; });
        bound(
            purchase_, price, [this] { return formatPicture(row_.price, "@n11_.4"); }, Align::Right);
        bound(
            purchase_, minimumOrder, [this] { return formatPicture(row_.minimumOrder, "@n10_.2"); }, Align::Right);
        // Spans the whole line: the item columns, then the label from 2542 to the right edge.
        noPurchase_ = addBand(report, ControlType::DetailBand, 0, 0, lineWidth, rowHeight);
        itemColumns(noPurchase_);
        addLabel(report, noPurchase_, 2542, 0, lineWidth - 2542, noPurchaseText, print_.font());
        // A blank band as wide as the item cell. It is passed to CellLines as the indent.
        indent_ = addBand(report, ControlType::DetailBand, 0, 0, itemWidth, rowHeight);
        space_ = addBand(report, ControlType::DetailBand, 0, 0, lineWidth, 50);
    }

    ReadStatus printItems(ReportFrame& frame) {
        // The 50-high gap band is passed to CellLines as the gap.
        CellLines lines(print_.report(), {.cell = purchase_, .indent = indent_, .gap = space_}, 1);
        return forEachPurchaseItem(
            PurchaseListLimits::ofFormat(),
            [&](const PurchaseRowQ& rows) {
                // The callback answers true every time, so only the progress check or a failed
                // read stops the pass.
                printItem(lines, rows);
                return true;
            },
            [&frame](long long read, long long count) { return frame.keepGoing(read, count); });
    }

    // The item's export row has two cells, id and description. Each purchase row starts with two
    // empty cells so its values fall under the Priority and later columns of columnRows.
    void printItem(CellLines& lines, const PurchaseRowQ& rows) {
        const std::string item = INM.ItemID.clipped() + "\t" + INM.Description.clipped();
        if (rows.empty()) {
            lines.startBlock(noPurchase_);
            addExportRow(item + "\t" + noPurchaseExport);
        } else {
            lines.startBlock(item_);
            addExportRow(item);
            for (const PurchaseRow& row : rows) {
                // row_ must hold the row before addCell, since the band's controls read it.
                row_ = row;
                lines.addCell();
                addExportRow("\t\t" + std::to_string(row.priority) + "\t" + std::to_string(row.vendorId) + "\t" +
                             row.vendorName + "\t" + row.catalog + "\t" + row.purchaseUnit + "\t" +
                             exportedNumber(row.price, "@n-11.4") + "\t" + exportedNumber(row.minimumOrder, "@n-10.2"));
            }
        }
        // Closes every item with an empty export row, with or without rows.
        addExportRow("");
    }

    // The two columnRows form the export's heading, in the same tab layout as the rows.
    ReportFormatPrint print_{{.member = reportMember("IN Purchase List"),
                              .title = "Purchase Information Listing",
                              .columnRows = {"Item\t\tVendor\t\t\t\tPurchase\t\tMinimum",
                                             "ID\tDescription\tPriority\tID\tName\tCatalog #\tUnits\tPrice\tOrder"},
                              .countFile = &INMaster,
                              .files = {&APVendor, &INVendor, &INMaster},
                              .textFileName = "~KRVIN.TXT",
                              .companyNameWidth = 30}};
    // Band ids, set by layOut.
    int item_ = 0;
    int purchase_ = 0;
    int noPurchase_ = 0;
    int indent_ = 0;
    int space_ = 0;
    PurchaseRow row_;
};

}  // namespace

// Only choices that narrow or reorder the listing get a line. A SortDetail of neither P nor V adds
// none, and a set Unreconciled (inactive included) adds none. The skip choice is read from
// PartiallyReconciled.
ReportLimitLines purchaseListLimitLines() {
    std::vector<std::string> lines;
    if (POL.SelectedPONumbers.value == 1) lines.push_back(rangeLine("Items", "", POL.POFrom.view(), POL.POTo.view()));
    if (POL.PartiallyReconciled.value == 1) lines.push_back("Skip Items with no Purchase Information");
    if (POL.SortDetail == "P") lines.push_back("Sort Detail by Priority");
    if (POL.SortDetail == "V") lines.push_back("Sort Detail by Vendor");
    if (POL.SelectedCat.value == 1)
        lines.push_back(rangeLine("Categories", "Category", POL.CatFrom.view(), POL.CatTo.view()));
    if (POL.Unreconciled.value == 0) lines.push_back("Inactive Items Excluded");
    return {.lines = std::move(lines)};
}

}  // namespace krv

void PrintINPurchaseList() {
    krv::PurchaseListing listing;
    listing.run();
}
