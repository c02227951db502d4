/*
 * Prints the Complete Item Price Listing and its export rows. The constructor lays out the
 * headings and four detail bands once; the bands' bound closures read entry_ when they print.
 * printPrices gathers every price first, then copies each entry into entry_; a new item starts a
 * block with the item band, and each price is added as a cell, three to a line. Each printed item
 * and price also goes out as a tab-separated export row.
 */
#include "reports/pricelist/print_in_price_list.h"

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/picture.h"
#include "records/in_master.h"
#include "records/in_price.h"
#include "records/po_limits.h"
#include "reports/formats/cell_lines.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/pricelist/price_entries.h"

namespace krv {
namespace {

using report::Align;
using report::ControlType;

// An item cell and three price cells fill a line; a landscape page widens them with the line.
constexpr int itemWidth = 2450;
// A full line is 2450 + 3 × 1825 = 7925 wide.
constexpr int priceWidth = 1825;
constexpr int pricesPerLine = 3;
constexpr int rowHeight = 170;

// A column's offset within one price cell, and its width.
struct Column {
    int x;
    int width;
};
// Within the 1825-wide cell: level 0–200, price 240–1070 and unit 1155–1755.
constexpr Column level{0, 200}, price{240, 830}, unit{1155, 600};

class PriceListing {
public:
    PriceListing() { layOut(); }

    void run() {
        print_.run({.limitLines = itemLimitLines, .body = [this](ReportFrame& frame) { return printPrices(frame); }});
    }

private:
    void layOut() {
        report::Report& report = print_.report();
        const metafile::Font& font = print_.font();
        print_.heading(0, 802, "Item", "ID");
        // The description heading starts at 823 and is 2450 − 873 = 1577 wide, running up to the
        // first price cell.
        print_.heading(823, itemWidth - 873, "", "Description");
        print_.heading(itemWidth, pricesPerLine * priceWidth, "Sales Levels", "", Align::Center);
        for (int n = 0; n < pricesPerLine; ++n) {
            const int x = itemWidth + n * priceWidth;
            // Each cell's headings sit at its offset; for n = 1 the cell starts at 2450 + 1825 =
            // 4275.
            print_.heading(x + level.x, level.width, "", "#", Align::Right);
            print_.heading(x + price.x, price.width, "", "Unit Price", Align::Right);
            print_.heading(x + unit.x, unit.width, "", "Units");
        }

        item_ = addBand(report, ControlType::DetailBand, 0, 0, itemWidth, rowHeight);
        addBound(
            report, item_, 0, 0, 802, [this] { return entry_.itemId; }, font);
        const int description = addBound(
            report, item_, 823, 0, 1573, [this] { return entry_.description; }, font);
        report.control(description).type = ControlType::Text;
        price_ = addBand(report, ControlType::DetailBand, 0, 0, priceWidth, rowHeight);
        addBound(
            report, price_, level.x, 0, level.width, [this] { return formatPicture(entry_.level, "@n3"); }, font,
            Align::Right);
        addBound(
            report, price_, price.x, 0, price.width, [this] { return formatPicture(entry_.price, "@n-17_.4"); }, font,
            Align::Right);
        addBound(
            report, price_, unit.x, 0, unit.width, [this] { return entry_.unit; }, font);
        // indent_ is a blank band as wide as the item cell, and space_ a 25-high gap across the
        // page; CellLines uses both.
        indent_ = addBand(report, ControlType::DetailBand, 0, 0, itemWidth, rowHeight);
        space_ = addBand(report, ControlType::DetailBand, 0, 0, report.detailArea().width, 25);
    }

    // The progress bar's first half is the reading, its second the printing; both answer the
    // Cancel button and Esc.
    ReadStatus printPrices(ReportFrame& frame) {
        // going keeps the last answer from the frame, so a Cancel during reading ends the run
        // before anything prints.
        bool going = true;
        PriceEntryQ entries;
        // The bar counts to twice the number of prices: reading fills it up to INPrice.records(),
        // and printing adds the entry count on top of that.
        if (ReadStatus read = gatherPriceEntries(
                PriceListLimits::ofFormat(), entries,
                [&](long long read, long long count) { return going = frame.keepGoing(read, 2 * count); });
            read.failed() || !going)
            return read;
        CellLines lines(print_.report(), {.cell = price_, .indent = indent_, .gap = space_}, pricesPerLine);
        const long long count = static_cast<long long>(entries.size());
        // Points into entries, which does not change inside the loop, so the pointer stays valid.
        const std::string* previous = nullptr;
        for (long long n = 0; n < count; ++n) {
            // A Cancel while printing ends the run with an empty status, keeping what is already
            // printed.
            if (!frame.keepGoing(count + n, 2 * count)) return {};
            const PriceEntry& entry = entries[static_cast<std::size_t>(n)];
            entry_ = entry;
            if (!previous || *previous != entry.itemId) {
                // When startBlock answers true, a blank export row is written before the item's
                // row.
                if (lines.startBlock(item_)) addExportRow("");
                addExportRow(entry.itemId + "\t" + entry.description);
            }
            lines.addCell();
            // Two empty cells stand under the item's ID and Description, then come level, price
            // and unit.
            addExportRow("\t\t" + std::to_string(entry.level) + "\t" + exportedNumber(entry.price, "@n-19.2") + "\t" +
                         entry.unit);
            previous = &entry.itemId;
        }
        return {};
    }

    ReportFormatPrint print_{{.member = reportMember("IN Price List"),
                              .title = "Complete Item Price Listing",
                              .columnRows = {"Item ID\tDescription\tLevel\tUnit Price\tUnits"},
                              .countFile = &INPrice,
                              .files = {&INMaster, &INPrice},
                              .pdfName = "Item Price Listing",
                              .companyNameWidth = 30}};
    int item_ = 0;
    int price_ = 0;
    int indent_ = 0;
    int space_ = 0;
    // The entry being printed; every bound closure reads it.
    PriceEntry entry_;
};

}  // namespace
}  // namespace krv

void PrintINPriceList() {
    krv::PriceListing listing;
    listing.run();
}
