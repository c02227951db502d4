/*
 * Prints the Inventory History Listing from the item histories a HistoryPass hands over, and
 * exports each printed band as a tab-separated row. HistoryReport lays out its bands once, in its
 * constructor. Each band control reads a member field through a pointer or a lambda, so printItem
 * and its helpers must set row_, the balance fields or the total fields before they print the
 * band. printItems reads the format's limits, names the opening balances, runs the pass and, only
 * when nothing failed, writes the pass's repairs.
 */
#include "reports/history/print_in_history.h"

#include <string>
#include <vector>

#include "frame/neighbour_services.h"
#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "frame/row_lookup.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/picture.h"
#include "records/records.h"
#include "reports/formats/export_cell.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/history/browse_in_history_limits.h"
#include "reports/history/history_lines.h"

namespace krv {
namespace {

using report::Align;

// Quantity pictures keep four places and amount pictures two, as HistoryRow stores them.
constexpr const char* quantityPicture = "@n-15_.4";
constexpr const char* amountPicture = "@n-15_.2";
constexpr const char* averagePicture = "@n-17_.2b";
constexpr const char* totalPicture = "@n-17_.2";

// The columns after the description, each clear of the next by a gap wider than a word
// space, so that no two of them read as one: a whole date in the report's narrow face is 456
// wide, the longest type, "Purchase Order", 665; the figures are right-aligned in their boxes
// and the boxes keep the room of their widest figures, the last ending at the page's edge.
constexpr int columnGap = 80;
constexpr int journalX = 4083;
constexpr int journalWidth = 560;
// Each column starts where the previous box ends, plus the gap: dateX = 4083 + 560 + 80 = 4723,
// typeX = 5259, quantityX = 6004, amountX = 6604 and averageX = 7184. The average box takes what
// is left, 8000 - 7184 = 816, so widening any box shifts every later column right and shrinks the
// average box.
constexpr int dateX = journalX + journalWidth + columnGap;
constexpr int dateWidth = 456;
constexpr int typeX = dateX + dateWidth + columnGap;
constexpr int typeWidth = 665;
constexpr int quantityX = typeX + typeWidth + columnGap;
constexpr int quantityWidth = 520;
constexpr int amountX = quantityX + quantityWidth + columnGap;
constexpr int amountWidth = 500;
constexpr int averageX = amountX + amountWidth + columnGap;
constexpr int averageWidth = 8000 - averageX;
// The total labels sit just left of the quantity column, from 6004 - 80 - 870 = 5054 to 5924.
constexpr int totalLabelWidth = 870;

std::string shownDate(long date) { return exportCell(formatPicture(date, "@d1")); }

// Amount over quantity to two places, 0 when there is no quantity.
Decimal average(const Decimal& amount, const Decimal& quantity) {
    // Rounding happens after the division, so 10.00 over 3.0000 gives 3.33; a zero quantity gives
    // zero instead of dividing.
    return quantity.isZero() ? Decimal() : (amount / quantity).rounded(2);
}

// The label of the opening balances: by fiscal period, else by date, else none.
std::string balanceLabel(const HistoryLimits& limits, const std::string& fromPeriodName) {
    // A fiscal range with a start period wins over dates. A zero start in either range means
    // nothing lies before it, so the label is empty and the item balance line prints with blank
    // text.
    if (limits.fiscal && limits.periodFrom != 0) return "Balances as of Fiscal Period " + fromPeriodName;
    if (limits.dated && limits.dateFrom != 0) return "Balances as of " + shownDate(limits.dateFrom);
    return {};
}

class HistoryReport {
public:
    HistoryReport() { layOut(); }

    // historyLimitLines is passed as a function, not called here; the body prints the items.
    void run() {
        print_.run({.limitLines = historyLimitLines, .body = [this](ReportFrame& frame) { return printItems(frame); }});
    }

private:
    // The value is bound by pointer, so the band shows whatever the field holds when the band
    // prints, not when it is laid out; the return is the control's id.
    int numberAt(int band, int x, int width, const Decimal* value, const char* picture) {
        return addBound(
            print_.report(), band, x, 0, width, [value, picture] { return formatPicture(*value, picture); },
            print_.font(), Align::Right);
    }

    // The quantity, amount and average cost of a line, under their captions.
    void numberColumns(int band, const Decimal* quantity, const Decimal* amount, const Decimal* average,
                       const char* amountPictureOfBand, const char* averagePictureOfBand) {
        numberAt(band, quantityX, quantityWidth, quantity, quantityPicture);
        numberAt(band, amountX, amountWidth, amount, amountPictureOfBand);
        numberAt(band, averageX, averageWidth, average, averagePictureOfBand);
    }

    // Every band is sized in steps of the font height plus 30; the item header holds four label
    // and value rows, with a rule 30 below the last.
    void layOut() {
        report::Report& report = print_.report();
        const metafile::Font& font = print_.font();
        const int line = font.height + 30;

        itemHeader_ = print_.detailBand(4 * line + 60);
        const char* labels[] = {"Item ID:", "Description:", "Unit:", "GL Account:"};
        const report::TextSource values[] = {
            [] { return INM.ItemID.clipped(); }, [] { return INM.Description.clipped().substr(0, 30); },
            [] { return INM.Unit.clipped().substr(0, 5); }, [] { return INM.GLAccount.clipped(); }};
        for (int n = 0; n < 4; ++n) {
            addLabel(report, itemHeader_, 0, n * line, 900, labels[n], font);
            addBound(report, itemHeader_, 950, n * line, 3000, values[n], font);
        }
        addRule(report, itemHeader_, 0, 4 * line + 30, 8000);

        detailHeader_ = print_.detailBand(line + 40);
        metafile::Font bold = font;
        bold.weight = 700;
        struct Caption {
            int x;
            int width;
            const char* text;
            Align align;
        };
        // The first three columns use fixed positions ending at 1448 + 2600 = 4048, left of
        // journalX at 4083; the rest follow the computed positions.
        for (const Caption& caption :
             {Caption{0, 550, "Area", Align::Left}, Caption{562, 880, "Vendor/Customer", Align::Left},
              Caption{1448, 2600, "Description", Align::Left}, Caption{journalX, journalWidth, "Journal", Align::Right},
              Caption{dateX, dateWidth, "Date", Align::Left}, Caption{typeX, typeWidth, "Type", Align::Left},
              Caption{quantityX, quantityWidth, "Quantity", Align::Right},
              Caption{amountX, amountWidth, "Amount", Align::Right},
              Caption{averageX, averageWidth, "Average Cost", Align::Right}}) {
            addLabel(report, detailHeader_, caption.x, 0, caption.width, caption.text, bold, caption.align);
        }
        addRule(report, detailHeader_, 0, line + 10, 8000);

        detail_ = print_.detailBand(line);
        addBound(
            report, detail_, 0, 0, 550, [this] { return row_.bin; }, font);
        addBound(
            report, detail_, 562, 0, 880, [this] { return row_.vendorJob; }, font);
        const int description = addBound(
            report, detail_, 1448, 0, 2600, [this] { return row_.description; }, font);
        report.control(description).type = report::ControlType::Text;
        addBound(
            report, detail_, journalX, 0, journalWidth, [this] { return formatPicture(row_.journal, "@n_10b"); }, font,
            Align::Right);
        addBound(
            report, detail_, dateX, 0, dateWidth, [this] { return formatPicture(row_.date, "@d1b"); }, font);
        addBound(
            report, detail_, typeX, 0, typeWidth, [this] { return row_.type; }, font);
        // The detail band's average is rowAverage_, which printItem sets before each print because
        // HistoryRow carries no average.
        numberColumns(detail_, &row_.quantity, &row_.amount, &rowAverage_, amountPicture, averagePicture);

        balance_ = print_.detailBand(line);
        // The balance text spans everything before the quantity column, up to 6004 - 80 = 5924, so
        // a long location heading with its label can run over the Area through Type columns.
        addBound(
            report, balance_, 0, 0, quantityX - columnGap, [this] { return balanceText_; }, font);
        numberColumns(balance_, &balanceQuantity_, &balanceAmount_, &balanceAverage_, amountPicture, averagePicture);

        // Both total bands are bound to the same totalQuantity_, totalAmount_ and totalAverage_,
        // so printTotal sets them before each print.
        locationTotal_ = totalBand("Location Total");
        itemTotal_ = totalBand("Item Total");
    }

    int totalBand(const char* label) {
        report::Report& report = print_.report();
        const int line = print_.font().height + 30;
        const int band = print_.detailBand(line + 60);
        addLabel(report, band, quantityX - columnGap - totalLabelWidth, 0, totalLabelWidth, label, print_.font());
        numberColumns(band, &totalQuantity_, &totalAmount_, &totalAverage_, totalPicture, totalPicture);
        addRule(report, band, quantityX, line + 20, 8000 - quantityX);
        return band;
    }

    // With numbers, the text is the first exported cell and six tabs carry the quantity into the
    // seventh cell, under the exported Quantity caption. Without numbers, only the text is
    // exported, though the band still prints its figures.
    void printBalance(const std::string& text, const Decimal& quantity, const Decimal& amount, bool withNumbers) {
        balanceText_ = text;
        balanceQuantity_ = quantity;
        balanceAmount_ = amount;
        balanceAverage_ = average(amount, quantity);
        print_.report().print(balance_);
        addExportRow(withNumbers
                         ? clip(text) + "\t\t\t\t\t\t" + exportedNumber(quantity, "@n-19.4") + "\t" +
                               exportedNumber(amount, "@n-19.2") + "\t" + exportedNumber(balanceAverage_, "@n-19.2")
                         : clip(text));
    }

    void printTotal(int band, const char* label, const Decimal& quantity, const Decimal& amount) {
        totalQuantity_ = quantity;
        totalAmount_ = amount;
        totalAverage_ = average(amount, quantity);
        print_.report().print(band);
        // Five leading tabs put the label in the sixth cell, Type, so the figures line up under
        // Quantity, Amount and Average Cost.
        addExportRow(std::string("\t\t\t\t\t") + label + "\t" + exportedNumber(quantity, "@n-19.4") + "\t" +
                     exportedNumber(amount, "@n-19.2") + "\t" + exportedNumber(totalAverage_, "@n-19.2"));
    }

    // The heading of a location's moves; moves that name no location (an order received for an
    // item without a default location) are headed by the empty id like any other.
    static std::string locationHeading(const std::string& location, ReadStatus& status) {
        // The lookup's answer is ignored here; a read failure is left in status, which printItem
        // checks right after.
        INL.LocationID = location;
        (void)lookUp(INLoc, INLocRecord::KeyLocationID, status);
        return "Location: (" + location + ") " + INL.Description.clipped();
    }

    // An item or location that could not be read is added to `status`, and the item is not printed whole.
    void printItem(const ItemHistory& item, const std::string& label, ReadStatus& status) {
        INM.ItemID = item.itemId;
        // Returns before printing anything when the read failed, leaving the failure in status so
        // printItems stops the pass.
        if (!lookUp(INMaster, INMasterRecord::KeyItemID, status) && status.failed()) return;
        // The item's heading starts a page rather than stand alone at the foot of one: its
        // captions, its balance, its first location's and that location's first line go with it.
        report::Report& report = print_.report();
        // The three balance heights stand for the item balance, the first location heading and its
        // first row; this works because detail_ and balance_ are both one line high.
        report.keepTogether(report.printedHeight(itemHeader_) + report.printedHeight(detailHeader_) +
                            3 * report.printedHeight(balance_));
        report.print(itemHeader_);
        addExportRow("Item ID:\t" + INM.ItemID.clipped());
        addExportRow("Description:\t" + INM.Description.clipped());
        addExportRow("Unit:\t" + INM.Unit.clipped());
        addExportRow("GL Account:\t" + INM.GLAccount.clipped());
        print_.report().print(detailHeader_);
        addExportRow("Area\tVendor/Customer\tDescription\tJournal\tDate\tType\tQuantity\tAmount\tAverage Cost");
        // The item's opening balance gets the text "Item " plus the label, or no text when the
        // label is empty.
        printBalance(label.empty() ? "" : "Item " + label, item.startQuantity, item.startAmount, false);

        Decimal itemQuantity;
        Decimal itemAmount;
        for (const auto& [location, place] : item.locations) {
            std::string heading = locationHeading(location, status);
            // A failed location read leaves the item part-printed and without its totals;
            // printItems then ends the pass.
            if (status.failed()) return;
            if (!label.empty()) heading += "     " + label;
            printBalance(heading, place.startQuantity, place.startAmount, true);
            Decimal quantity;
            Decimal amount;
            for (const HistoryRow& row : place.rows) {
                row_ = row;
                rowAverage_ = average(row.amount, row.quantity);
                // The location totals sum only the rows in range; the opening balances printed
                // above them are not added in. The item total is the sum of the location totals.
                quantity += row.quantity;
                amount += row.amount;
                print_.report().print(detail_);
                addExportRow(row.bin + "\t" + row.vendorJob + "\t" + row.description + "\t" +
                             exportCell(formatPicture(row.journal, "@n_6")) + "\t" +
                             exportCell(formatPicture(row.date, "@d1b")) + "\t" + row.type + "\t" +
                             exportedNumber(row.quantity, "@n-19.4") + "\t" + exportedNumber(row.amount, "@n-19.2") + "\t" +
                             exportedNumber(rowAverage_, "@n-19.2"));
            }
            printTotal(locationTotal_, "Location Total", quantity, amount);
            itemQuantity += quantity;
            itemAmount += amount;
        }
        printTotal(itemTotal_, "Item Total", itemQuantity, itemAmount);
    }

    ReadStatus printItems(ReportFrame& frame) {
        const HistoryLimits limits = HistoryLimits::ofFormat();
        ReadStatus named;
        // A failed read of the period name stops before the pass starts, so nothing is printed or
        // repaired.
        const std::string label = balanceLabel(limits, fiscalPeriodName(limits.periodFrom, named));
        if (named.failed()) return named;
        HistoryPass pass(limits);
        ReadStatus printed;
        ReadStatus read = pass.run(
            [&](const ItemHistory& item) {
                printItem(item, label, printed);
                // Returning false stops the pass at the first item whose print failed.
                return !printed.failed();
            },
            [&frame](long long read, long long count) { return frame.keepGoing(read, count); });
        // Print failures join the pass's own, so the caller sees one status, and they also hold
        // back the repairs.
        read.add(printed);
        // A pass that met a failure writes nothing: its lines are repaired by the next sound one.
        if (!read.failed()) pass.repairExtendedQuantities();
        return read;
    }

    // Besides the files the pass reads, the list includes INLoc and GLFiscal, which
    // locationHeading and fiscalPeriodName read.
    ReportFormatPrint print_{{.member = reportMember("IN History List"),
                              .title = "Inventory History Listing",
                              .columnRows = {},
                              .countFile = &INTkDet,
                              .files = {&INTkDet, &INTicket, &INMaster, &INLoc, &INSerial, &APInv, &APVendor, &ARInv,
                                        &ARCust, &PODetail, &POMaster, &GLFiscal},
                              .companyNameWidth = 30}};
    // Band ids that layOut sets from detailBand.
    int itemHeader_ = 0;
    int detailHeader_ = 0;
    int detail_ = 0;
    int balance_ = 0;
    int locationTotal_ = 0;
    int itemTotal_ = 0;
    // The fields the bound controls read at print time: row_ and rowAverage_ for the detail band,
    // the balance fields for the balance band and the total fields for both total bands.
    HistoryRow row_;
    Decimal rowAverage_;
    std::string balanceText_;
    Decimal balanceQuantity_;
    Decimal balanceAmount_;
    Decimal balanceAverage_;
    Decimal totalQuantity_;
    Decimal totalAmount_;
    Decimal totalAverage_;
};

}  // namespace

// SelectedPONumbers with POFrom and POTo give the item line; SelectedVendors with VendorFrom and
// VendorTo give the fiscal-period line.
ReportLimitLines historyLimitLines() {
    ReportLimitLines limits;
    std::vector<std::string>& lines = limits.lines;
    if (POL.SelectedPONumbers.value == 1)
        lines.push_back("Selected Items: " + POL.POFrom.clipped() + " TO " + POL.POTo.clipped());
    if (POL.SelectedVendors.value != 0)
        lines.push_back(fiscalPeriodLine(POL.VendorFrom.get(), POL.VendorTo.get(), limits.read));
    if (POL.SelectedDates.value != 0) {
        const long from = POL.DateFrom.get();
        // A To date of 0 means today. From 0 with To 0 reads as "Dates through" today, and From
        // equal to today with To 0 reads as a single Date.
        const long to = POL.DateTo.get() != 0 ? POL.DateTo.get() : clock().today();
        lines.push_back(from == to  ? "Date: " + shownDate(from)
                        : from == 0 ? "Dates through " + shownDate(to)
                                    : "Dates: " + shownDate(from) + " to " + shownDate(to));
    }
    if (POL.SelectedCat.value != 0) {
        lines.push_back(POL.CatFrom == POL.CatTo
                            ? "Selected Category: " + POL.CatFrom.clipped()
                            : "Selected Categories: " + POL.CatFrom.clipped() + " TO " + POL.CatTo.clipped());
    }
    // Unreconciled holds the Include Inactive box, so 0 means inactive items are left out.
    if (POL.Unreconciled.value == 0) lines.push_back("Inactive Items Excluded");
    // The heading line is added only when at least one box is 1; then each box that is 1 adds one
    // indented line, in this order.
    const std::pair<std::uint8_t, const char*> kinds[] = {
        {POL.FullyReconciled.value, "     Purchases via AP Invoice"},
        {POL.SelectedCostCodes.value, "     Sales via AR Invoice"},
        {POL.SelectedEquipment.value, "     Inventory Pick Tickets"},
        {POL.SelectedRef.value, "     Inventory Adjustments"},
        {POL.PartiallyReconciled.value, "     PO Items Received Not Invoiced"}};
    bool any = false;
    for (const auto& [on, text] : kinds) any = any || on == 1;
    if (any) lines.push_back("Includes the following items:");
    for (const auto& [on, text] : kinds)
        if (on == 1) lines.push_back(text);
    return limits;
}

}  // namespace krv

void PrintINHistory() {
    // Constructing the report lays out its bands before run prints them.
    krv::HistoryReport report;
    report.run();
}

namespace {

// The item form prints an item's history and opens these formats through the frame.
const bool historyProvided = (krv::provideHistoryReports(PrintINHistory, BrowseINHistoryLimits), true);

}  // namespace
