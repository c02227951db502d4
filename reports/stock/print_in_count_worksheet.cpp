/*
 * Prints the Inventory Count Worksheet. CountHeadings reads the format REPORTFILTER names before
 * the report is built, because the quantity headings and export column rows are fixed when it is
 * built. CountWorksheet lays out headings, a detail band and a spacer band. Its body gathers
 * worksheet rows for the format in POL and prints one detail per row, with a spacer and a blank
 * export row before each new group. countLimitLines builds the parameter lines, ending with one
 * line for each user-defined item limit, named by its prompt from UserDef.
 */
#include "reports/stock/print_in_count_worksheet.h"

#include <array>
#include <optional>
#include <string>

#include "frame/reportout/export_row.h"
#include "frame/reportout/format_report.h"
#include "frame/reportout/report_controls.h"
#include "frame/row_lookup.h"
#include "platform/runtime/core/picture.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/lim_list.h"
#include "records/po_limits.h"
#include "records/user_def.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/stock/worksheet_lines.h"

namespace krv {
namespace {

using report::Align;

// The picture both quantity cells print with.
constexpr const char* countQuantityPicture = "@n-15.4b";

// The quantity columns are headed only when the format shows them.
struct CountHeadings {
    bool onHand = false;
    bool onOrder = false;
    ReadStatus read = {};  // failed: the format could not be read, and the run stops

    // From the format REPORTFILTER names, read before the run: its headings are on every page.
    static CountHeadings ofFilteredFormat() {
        // POLimits is opened only if it was closed, and closed again only if it was opened here;
        // if opening fails, the default headings are returned, with no quantity columns and no
        // failed read.
        const bool wasOpen = POLimits.isOpen();
        if (!wasOpen && POLimits.open() != 0) return {};
        POLimits.clear();
        POL.LimitID = filteredLimitId();
        CountHeadings headings;
        // If the format is not found, both quantity headings stay blank and the status records the
        // outcome.
        if (lookUp(POLimits, POLimitsRecord::KeyLimitID, headings.read)) {
            headings.onHand = POL.Unreconciled.value == 1;
            headings.onOrder = POL.PartiallyReconciled.value == 1;
        }
        if (!wasOpen) (void)POLimits.close();
        return headings;
    }

    // The upper heading line of a quantity column, blank when the column is not shown.
    std::string upper(bool shown) const { return shown ? "Quantity" : ""; }
    // Hidden quantities still leave empty cells, so the Unit, Count and Comments columns stay in
    // place in the export.
    std::vector<std::string> exportRows() const {
        return {"\t\t\t\t" + upper(onHand) + "\t" + upper(onOrder) + "\tUnit of\tPhysical",
                std::string("Item ID\tLocation\tArea\tDescription\t") + (onHand ? "On Hand" : "") + "\t" +
                    (onOrder ? "On Order" : "") + "\tMeasure\tCount\tComments"};
    }
};

class CountWorksheet {
public:
    explicit CountWorksheet(const CountHeadings& headings)
        : print_({.member = reportMember("IN Count"),
                  .title = "Physical Count Worksheet",
                  .columnRows = headings.exportRows(),
                  .countFile = &INItem,
                  .files = {&INItem, &INMaster, &LimList, &UserDef},
                  .companyNameWidth = 30}),
          headingsRead_(headings.read) {
        layOut(headings);
    }

    void run() {
        print_.run({.limitLines = [this] { return limitLines(); },
                    .body = [this](ReportFrame& frame) { return printRows(frame); }});
    }

private:
    // Headings that could not be read stop the run as the parameter lines' reads do.
    ReportLimitLines limitLines() const {
        if (headingsRead_.failed()) return {.read = headingsRead_};
        return countLimitLines();
    }

    void layOut(const CountHeadings& headings) {
        // Each bound cell below uses the same x position and width as its heading.
        print_.heading(0, 900, "", "Item ID");
        print_.heading(950, 600, "", "Location");
        print_.heading(1600, 550, "", "Area");
        print_.heading(2200, 1900, "", "Description");
        print_.heading(4150, 800, headings.upper(headings.onHand), headings.onHand ? "On Hand" : "", Align::Right);
        print_.heading(5000, 800, headings.upper(headings.onOrder), headings.onOrder ? "On Order" : "", Align::Right);
        print_.heading(5850, 500, "Unit of", "Measure");
        print_.heading(6400, 600, "Physical", "Count");
        print_.heading(7050, 950, "", "Comments");

        report::Report& report = print_.report();
        const metafile::Font& font = print_.font();
        detail_ = print_.detailBand(200);
        // The cells read row_ when the band prints, so row_ must hold the row before each print.
        addBound(report, detail_, 0, 0, 900, [this] { return row_.itemId; }, font);
        addBound(report, detail_, 950, 0, 600, [this] { return row_.location; }, font);
        addBound(report, detail_, 1600, 0, 550, [this] { return row_.area; }, font);
        const int description = addBound(report, detail_, 2200, 0, 1900, [this] { return row_.description; }, font);
        report.control(description).type = report::ControlType::Text;
        addBound(
            report, detail_, 4150, 0, 800, [this] { return formatPicture(row_.onHand, countQuantityPicture); }, font,
            Align::Right);
        addBound(
            report, detail_, 5000, 0, 800, [this] { return formatPicture(row_.onOrder, countQuantityPicture); }, font,
            Align::Right);
        addBound(report, detail_, 5850, 0, 500, [this] { return row_.unit; }, font);
        // Physical Count and Comments print rules to write on, not values.
        addRule(report, detail_, 6400, 160, 550);
        addRule(report, detail_, 7050, 160, 950);
        // The spacer band printed before each new group.
        spacer_ = print_.detailBand(170);
    }

    ReadStatus printRows(ReportFrame& frame) {
        const WorksheetLimits limits = WorksheetLimits::ofFormat();
        GatheringProgress progress(frame);
        std::vector<WorksheetRow> rows;
        // A failed gather or a stop during gathering returns before anything is printed.
        if (ReadStatus read = worksheetRows(limits, rows, progress.callback()); read.failed() || progress.stopped())
            return read;
        std::string group;
        for (std::size_t n = 0; n < rows.size(); ++n) {
            // A stop while printing ends the body with an empty status.
            if (!frame.keepGoing(static_cast<long long>(n), static_cast<long long>(rows.size()))) return {};
            row_ = rows[n];
            // group starts empty, so the first row gets a spacer unless its own group value is
            // empty.
            if (worksheetGroup(row_, limits.order) != group) {
                print_.report().print(spacer_);
                addExportRow("");
                group = worksheetGroup(row_, limits.order);
            }
            print_.report().print(detail_);
            // The export fills Count and Comments with underscores, as places to write.
            addExportRow(row_.itemId + "\t" + row_.location + "\t" + row_.area + "\t" + row_.description + "\t" +
                         exportedNumber(row_.onHand) + "\t" + exportedNumber(row_.onOrder) + "\t" + row_.unit +
                         "\t________\t____________________");
        }
        return {};
    }

    ReportFormatPrint print_;
    ReadStatus headingsRead_;
    int detail_ = 0;
    int spacer_ = 0;
    WorksheetRow row_;
};

// The line of the stored sort letter; none for a blank or unknown letter (whose rows are
// sorted by category all the same).
std::optional<std::string> sortedByLine(char letter) {
    switch (letter) {
    case 'L': return "Sorted by Location";
    case 'I': return "Sorted by Item";
    case 'D': return "Sorted by Description";
    case 'C': return "Sorted by Category";
    default: return std::nullopt;
    }
}

// The prompt of the item's user-defined field `field` (1 to 15) in INMaster's UserDef row,
// blank when the row is not on file; a read that failed is added to `status`.
std::string userFieldPrompt(long field, ReadStatus& status) {
    // Field n, from 1 to 15, reads prompt n - 1; the caller keeps field in that range.
    static constexpr std::array<FixedString<40> UserDefRecord::*, 15> prompts{
        &UserDefRecord::U1,  &UserDefRecord::U2,  &UserDefRecord::U3,  &UserDefRecord::U4,  &UserDefRecord::U5,
        &UserDefRecord::U6,  &UserDefRecord::U7,  &UserDefRecord::U8,  &UserDefRecord::U9,  &UserDefRecord::U10,
        &UserDefRecord::U11, &UserDefRecord::U12, &UserDefRecord::U13, &UserDefRecord::U14, &UserDefRecord::U15};
    // The UserDef row is read again for every user limit line.
    UserDef.clear();
    USD.File = "INMaster";
    (void)lookUp(UserDef, UserDefRecord::KeyFile, status);
    return (USD.*prompts[static_cast<std::size_t>(field - 1)]).clipped();
}

}  // namespace

ReportLimitLines countLimitLines() {
    const WorksheetLimits limits = WorksheetLimits::ofFormat();
    // The status starts from the read of the user limits, and each prompt read adds to it.
    ReportLimitLines shown{.read = limits.userFieldsRead};
    std::vector<std::string>& lines = shown.lines;
    // The lines follow a fixed order: items, locations, sort, on hand, on order, categories,
    // inactive and user fields.
    if (POL.SelectedPONumbers.value == 1)
        lines.push_back(rangeLine("Items", "Item", POL.POFrom.view(), POL.POTo.view()));
    if (POL.SelectedCostCodes.value == 1)
        lines.push_back(rangeLine("Locations", "Location", POL.CostCodeFrom.view(), POL.CostCodeTo.view()));
    if (auto sorted = sortedByLine(POL.SortDetail.view()[0])) lines.push_back(*sorted);
    lines.push_back(limits.showOnHand() ? "Show Quantity On Hand" : "Omit Quantity On Hand");
    lines.push_back(limits.showOnOrder ? "Show Quantity On Order" : "Omit Quantity On Order");
    if (POL.SelectedCat.value == 1)
        lines.push_back(rangeLine("Categories", "Category", POL.CatFrom.view(), POL.CatTo.view()));
    if (POL.Unreconciled.value == 0) lines.push_back("Inactive Items Excluded");
    for (const UserFieldLimit& limit : limits.userFields) {
        // A field number outside 1 to 15 prints the bare label and looks up no prompt.
        lines.push_back(limit.field < 1 || limit.field > 15
                            ? "Item User Defined:"
                            : "Item User Defined: " + userFieldPrompt(limit.field, shown.read) + " = " + limit.value);
    }
    return shown;
}

}  // namespace krv

// The headings are read first, since the worksheet fixes its headings and export rows when it is
// constructed.
void PrintINCountWorksheet() {
    krv::CountWorksheet report(krv::CountHeadings::ofFilteredFormat());
    report.run();
}
