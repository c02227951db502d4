/*
 * Lays out the pages that both serial number reports share: the limit lines printed with a format,
 * six column headings, and bands for an item header, a serial number's first event, a later event
 * and a blank line. The constructor builds each band once and binds its fields to members.
 * printItem and printEvent set those members and then print a band, so the bound text is read at
 * print time. Each print also adds a tab-separated export row, so the export follows the printed
 * rows one for one.
 */
#include "reports/serial/serial_pages.h"

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/picture.h"
#include "records/records.h"
#include "reports/formats/export_cell.h"
#include "reports/formats/limit_lines.h"

namespace krv {
namespace {

using report::Align;

constexpr const char* valuePicture = "@n-_15.2";

struct Column {
    int x;
    int width;
    const char* heading;
    Align align = Align::Left;
};
// Each column starts 10 past the previous one's right edge (Item ends at 950, Serial starts at
// 960), except Description, which starts 100 past Value.
constexpr Column itemColumn{0, 950, "Item"};
constexpr Column serialColumn{960, 1300, "Serial Number"};
constexpr Column typeColumn{2270, 1050, "Transaction Type"};
constexpr Column dateColumn{3330, 560, "Date"};
constexpr Column valueColumn{3900, 750, "Value", Align::Right};
constexpr Column descriptionColumn{4750, 3250, "Description"};

}  // namespace

// Items always get a line ("Items: All" without a range), and the job line appears only in the
// report by job with a job range.
ReportLimitLines serialLimitLines(bool byJob) {
    std::vector<std::string> lines;
    lines.push_back(POL.SelectedPONumbers.value == 1 ? rangeLine("Items", "", POL.POFrom.view(), POL.POTo.view())
                                                     : "Items: All");
    if (byJob && POL.SelectedJobs.value != 0) {
        lines.push_back(POL.JobFrom == POL.JobTo ? "Job: " + POL.JobFrom.clipped()
                                                 : "Jobs From: " + POL.JobFrom.clipped() + "  To: " + POL.JobTo.str());
    }
    if (POL.SelectedCat.value == 1)
        lines.push_back(rangeLine("Categories", "Category", POL.CatFrom.view(), POL.CatTo.view()));
    if (POL.SelectedCostCodes.value != 0) {
        const std::string from = joinedSerial(POL.CostCodeFrom.view(), POL.EqFrom.view());
        const std::string to = joinedSerial(POL.CostCodeTo.view(), POL.EqTo.view());
        lines.push_back(from == to ? "Serial Number: " + clip(to)
                                   : "Serial Numbers From: " + clip(from) + "  To: " + to);
    }
    // Unreconciled holds the inactive-items choice, as SerialLimits::ofFormat reads it.
    if (POL.Unreconciled.value == 0) lines.push_back("Inactive Items Excluded");
    return {.lines = std::move(lines)};
}

std::string itemDescriptionString() {
    // The id comes first in parentheses, and the whole text is cut at 40 characters.
    return ("(" + INM.ItemID.clipped() + ") " + INM.Description.clipped()).substr(0, 40);
}

SerialPages::SerialPages(ReportFormatPrint& print, bool ruledItems) : print_(print) {
    report::Report& report = print_.report();
    const metafile::Font& font = print_.font();
    const int line = font.height + 30;
    for (const Column& column : {itemColumn, serialColumn, typeColumn, dateColumn, valueColumn, descriptionColumn})
        print_.heading(column.x, column.width, "", column.heading, column.align);

    // The ruled header is 40 taller than a plain line, which leaves room for the rule drawn 10
    // below the line height.
    itemHeader_ = print_.detailBand(ruledItems ? line + 40 : line);
    addBound(
        report, itemHeader_, 0, 0, 4000, [this] { return itemText_; }, font);
    if (ruledItems) addRule(report, itemHeader_, 0, line + 10, 8000);

    // Both event bands get these four fields, so they differ only in the item and serial number
    // columns.
    auto eventColumns = [&](int band) {
        addBound(
            report, band, typeColumn.x, 0, typeColumn.width, [this] { return event_.type; }, font);
        addBound(
            report, band, dateColumn.x, 0, dateColumn.width, [this] { return formatPicture(event_.date, "@d1b"); },
            font);
        addBound(
            report, band, valueColumn.x, 0, valueColumn.width,
            [this] { return formatPicture(event_.amount, valuePicture); }, font, Align::Right);
        addBound(
            report, band, descriptionColumn.x, 0, descriptionColumn.width, [this] { return event_.description; }, font);
    };
    serialHeader_ = print_.detailBand(line);
    addBound(
        report, serialHeader_, itemColumn.x, 0, itemColumn.width, [this] { return item_; }, font);
    addBound(
        report, serialHeader_, serialColumn.x, 0, serialColumn.width, [this] { return serialNo_; }, font);
    eventColumns(serialHeader_);
    detail_ = print_.detailBand(line);
    eventColumns(detail_);
    space_ = print_.detailBand(line);
}

// INM must hold the item, because the bound field reads itemText_ only as the band prints.
void SerialPages::printItem() {
    itemText_ = itemDescriptionString();
    print_.report().print(itemHeader_);
    addExportRow(exportCell(itemText_));
}

void SerialPages::printEvent(const std::string& item, const std::string& serialNo, const SerialEvent& event, bool first,
                             const std::string& exportCells) {
    item_ = item;
    serialNo_ = serialNo;
    event_ = event;
    // Only a serial number's first event shows the item and serial number; later events leave
    // those columns blank.
    print_.report().print(first ? serialHeader_ : detail_);
    addExportRow(exportCells + "\t" + exportCell(event.type) + "\t" + exportCell(formatPicture(event.date, "@d1b")) +
                 "\t" + exportedNumber(event.amount, "@n-19.2") + "\t" + exportCell(event.description));
}

// The empty export row keeps the export spaced like the printed page.
void SerialPages::printSpace() {
    print_.report().print(space_);
    addExportRow("");
}

}  // namespace krv
