/*
 * Prints the Inventory Location Listing from its saved format: the constructor lays out all bands
 * once, and run hands printBody and the limit lines to the format printer. printBody prints one
 * heading band, gathers every row first and then prints them, either as one band per location or,
 * with areas, a location's band followed by its areas three to a line through CellLines. Each
 * printed row is also added as a tab-separated export row. The bound controls read the current row
 * from row_, so it must be set before a band prints.
 */
#include "reports/listing/print_in_loc_list.h"

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "records/in_bin.h"
#include "records/in_loc.h"
#include "records/in_master.h"
#include "records/po_limits.h"
#include "reports/formats/cell_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/listing/location_list_rows.h"

namespace krv {
namespace {

using report::ControlType;

// A line of the detail area holds a location and three of its areas, or three locations; a
// landscape page widens the bands and the area alike.
constexpr int locationWidth = 2600;
constexpr int rowHeight = 170;
constexpr int areasPerLine = 3;

class LocationListing {
public:
    // The band ids are filled here, so run must come after construction; before layOut they are
    // all 0.
    LocationListing() { layOut(); }

    void run() {
        print_.run(
            {.limitLines = locationListLimitLines, .body = [this](ReportFrame& frame) { return printBody(frame); }});
    }

private:
    // An id and a description side by side in a band, from `x`.
    void addPair(int band, int x, int idWidth, int descriptionWidth, std::function<std::string()> id,
                 std::function<std::string()> description) {
        // The description starts 50 past the end of the id.
        addBound(print_.report(), band, x, 0, idWidth, std::move(id), print_.font());
        addBound(print_.report(), band, x + idWidth + 50, 0, descriptionWidth, std::move(description),
                 print_.font());
    }

    void addHeadingPair(int band, int x, int y, int idWidth, int descriptionWidth) {
        addLabel(print_.report(), band, x, y, idWidth, "ID", bold());
        addLabel(print_.report(), band, x + idWidth + 50, y, descriptionWidth, "Description", bold());
    }

    // A copy of the report's font at weight 700, used only for headings.
    metafile::Font bold() const {
        metafile::Font font = print_.font();
        font.weight = 700;
        return font;
    }

    void layOut() {
        report::Report& report = print_.report();
        const int lineWidth = report.detailArea().width;
        // The areas share what the location leaves of the line: a 10400-wide detail area gives
        // (10400 - 2600) / 3 = 2600 per area and 10400 / 3 = 3466 per master cell.
        const int areaWidth = (lineWidth - locationWidth) / areasPerLine;
        const int masterWidth = lineWidth / 3;
        // A heading row is 210 high; the area heading holds two rows plus 60, 2 * 210 + 60 = 480,
        // with its rule at 440.
        const int heading = rowHeight + 40;

        areaHeading_ = addBand(report, ControlType::DetailBand, 0, 0, lineWidth, 2 * heading + 60);
        addLabel(report, areaHeading_, 0, 0, locationWidth, "Location", bold());
        addLabel(report, areaHeading_, locationWidth, 0, 3 * areaWidth, "Areas", bold());
        // The description is 100 narrower than what is left after the id and the 50 gap, so a pair
        // ends short of its cell: 700 + 50 + 1800 = 2550 of 2600.
        addHeadingPair(areaHeading_, 0, heading, 700, locationWidth - 800);
        for (int n = 0; n < areasPerLine; ++n)
            addHeadingPair(areaHeading_, locationWidth + n * areaWidth, heading, 500, areaWidth - 600);
        addRule(report, areaHeading_, 0, 2 * heading + 20, lineWidth);

        idOnlyHeading_ = addBand(report, ControlType::DetailBand, 0, 0, lineWidth, heading + 60);
        for (int n = 0; n < 3; ++n) addHeadingPair(idOnlyHeading_, n * masterWidth, 0, 700, masterWidth - 800);
        addRule(report, idOnlyHeading_, 0, heading + 20, lineWidth);

        areaHeader_ = addBand(report, ControlType::DetailBand, 0, 0, locationWidth, rowHeight);
        addPair(areaHeader_, 0, 700, locationWidth - 800, [this] { return row_.locationId; },
                [this] { return row_.description; });
        areaDetail_ = addBand(report, ControlType::DetailBand, 0, 0, areaWidth, rowHeight);
        addPair(areaDetail_, 0, 500, areaWidth - 600, [this] { return row_.areaId; },
                [this] { return row_.areaDescription; });
        masterDetail_ = addBand(report, ControlType::DetailBand, 0, 0, masterWidth, rowHeight);
        addPair(masterDetail_, 0, 700, masterWidth - 800, [this] { return row_.locationId; },
                [this] { return row_.description; });
        // As wide as the location's band, so a continuation line keeps its areas under the Areas
        // heading.
        indent_ = addBand(report, ControlType::DetailBand, 0, 0, locationWidth, rowHeight);
        // The gap band between blocks, with a rule across its middle.
        space_ = addBand(report, ControlType::DetailBand, 0, 0, lineWidth, 80);
        addRule(report, space_, 0, 40, lineWidth);
    }

    // The progress bar's first half is the reading, its second the printing; both answer the
    // Cancel button and Esc.
    ReadStatus printBody(ReportFrame& frame) {
        const LocationListLimits limits = LocationListLimits::ofFormat();
        report::Report& report = print_.report();
        // The headings stand once, above the first location, not on every page.
        report.print(limits.withAreas ? areaHeading_ : idOnlyHeading_);
        if (limits.withAreas) {
            addExportRow("Location\t\tAreas");
            addExportRow("ID\tDescription\tID\tDescription");
        } else {
            addExportRow("ID\tDescription");
        }
        bool going = true;
        CellLines lines(report, {.cell = areaDetail_, .indent = indent_, .gap = space_}, areasPerLine);
        LocationListRowQ rows;
        // Reading fills the first half of the bar, read of 2 * count; going keeps a cancel so the
        // body returns before printing anything.
        if (ReadStatus read = gatherLocationRows(
                limits, rows,
                [&](long long read, long long count) { return going = frame.keepGoing(read, 2 * count); });
            read.failed() || !going)
            return read;
        const long long count = static_cast<long long>(rows.size());
        for (long long n = 0; n < count; ++n) {
            // Printing fills the second half, count + n of 2 * count; a cancel ends the body with
            // a default status and the rows printed so far stand.
            if (!frame.keepGoing(count + n, 2 * count)) return {};
            const LocationListRow& row = rows[static_cast<std::size_t>(n)];
            // A location's rows lie together, its own row first, so a change of id from the
            // previous row marks a new location.
            const bool startsLocation = n == 0 || row.locationId != rows[static_cast<std::size_t>(n - 1)].locationId;
            row_ = row;
            if (limits.withAreas)
                printWithAreas(lines, startsLocation);
            else printLocation();
        }
        return {};
    }

    void printLocation() {
        print_.report().print(masterDetail_);
        addExportRow(row_.locationId + "\t" + row_.description);
    }

    // Each location starts a line; its areas follow it three to a line, and a continuation
    // line starts with an empty band as wide as the location's.
    void printWithAreas(CellLines& lines, bool startsLocation) {
        if (startsLocation) {
            if (lines.startBlock(areaHeader_)) addExportRow("");
            addExportRow(row_.locationId + "\t" + row_.description);
        }
        addExportRow("\t\t" + row_.areaId + "\t" + row_.areaDescription);
        // The location's own row takes no place on the line: three areas stand beside it.
        if (row_.isArea()) lines.addCell();
    }

    // Member initializers run before the constructor body, so print_ already exists when layOut
    // takes its report and font.
    ReportFormatPrint print_{{.member = reportMember("IN Location"),
                              .title = "Inventory Location Listing",
                              .columnRows = {},
                              .countFile = &INMaster,
                              .files = {&INLoc, &INBin, &INMaster},
                              .textFileName = "~INLOC.TXT"}};
    // Ids returned by addBand, each naming one band of the layout.
    int areaHeading_ = 0;
    int idOnlyHeading_ = 0;
    int areaHeader_ = 0;
    int areaDetail_ = 0;
    int masterDetail_ = 0;
    int indent_ = 0;
    int space_ = 0;
    LocationListRow row_;
};

}  // namespace

// One line for a chosen location range and one when areas are included; an empty list when neither
// flag is 1.
ReportLimitLines locationListLimitLines() {
    std::vector<std::string> lines;
    if (POL.SelectedCostCodes.value == 1)
        lines.push_back("Selected Locations: " + POL.CostCodeFrom.clipped() + " TO " + POL.CostCodeTo.clipped());
    if (POL.SelectedPONumbers.value == 1) lines.push_back("Areas Included");
    return {.lines = std::move(lines)};
}

}  // namespace krv

// Builds the listing, which lays out its bands, then prints it.
void PrintINLocList() {
    krv::LocationListing listing;
    listing.run();
}
