/*
 * Prints the Inventory Listing of the items and prices that pass REPORTFILTER. The bands and bound
 * columns are laid out once, when the listing is built. run() then asks whether to preview or
 * print, applies the filter to the rows, and hands a ReportFrame three callbacks: open starts the
 * row reads, next moves to the following row, and print prints the detail band. The bound columns
 * read INM, INP and GLO as they stand when a band prints, so each row's fields must be in those
 * buffers before the print callback runs.
 */
#include "reports/listing/print_in_master.h"

#include <string>

#include "frame/reportout/report_controls.h"
#include "frame/reportout/report_display_strings.h"
#include "frame/reportout/report_frame.h"
#include "platform/classlib/error_class.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "records/in_master.h"
#include "records/in_price.h"
#include "reports/listing/inventory_listing_rows.h"

namespace krv {
namespace {

using report::Align;
using report::ControlType;

constexpr const char* procedureName = "PrintINMaster";
constexpr const char* title = "Inventory Listing";
// Fourteen characters, whole numbers grouped by spaces, and a sign: a quantity below zero is
// never shown as stock.
constexpr const char* amountPicture = "@n-14_";

enum class Asked { Preview = 1, Print = 2, Cancel = 3 };

// The listing's own question: its answer, not GLO:PRINTPREVIEW, chooses preview or print.
Asked askPreview() {
    LoadReportDisplayStrings("DUDORODA.INI", "", "Preview", "Do you wish to PREVIEW this Report?");
    const ReportDisplayStrings texts = reportDisplayStrings();
    const int answer = ui::message(texts.AskPrvwDialogText.clipped(), texts.AskPrvwDialogTitle.clipped(),
                                   ui::MessageIcon::Exclamation, texts.ButtonYesNoCancel.clipped(), 1);
    // Button 1 previews and button 2 prints. Any other answer, such as closing the box, counts as
    // Cancel.
    return answer == 1 ? Asked::Preview : answer == 2 ? Asked::Print : Asked::Cancel;
}

class InventoryListing {
public:
    InventoryListing() { layOut(); }

    void run() {
        currentErrors().SetProcedureName(procedureName);
        const Asked asked = askPreview();
        if (asked == Asked::Cancel) {
            finish();
            return;
        }
        // A filter that cannot be read ends the run before anything is printed: listing the
        // whole catalogue instead would pass for the listing asked for.
        if (rows_.filter(GLO.REPORTFILTER.view()) != 0) {
            const ThreadError& error = threadError();
            ui::message("Error: (" + std::to_string(error.code) + ") The filter of the listing cannot be used.|" +
                            error.text + "|Nothing has been printed.",
                        "View Open Error", ui::MessageIcon::Exclamation);
            finish();
            return;
        }
        // The open callback needs the frame it runs in, but the callbacks are built before the
        // frame exists. `running` is captured by reference and pointed at the frame just after
        // construction, so it must be set before anything calls open.
        ReportFrame* running = nullptr;
        ReportFrame frame(report_,
                          {.procedureName = procedureName,
                           .pdfName = title,
                           .title = title,
                           .drivingFile = &INMaster,
                           .countFile = &INMaster,
                           .files = {&INMaster, &INPrice},
                           .offersExport = false,
                           .preview = asked == Asked::Preview},
                          {.open = [this, &running] { running->startedReads(rows_.set()); },
                           .next = [this] { return rows_.next(); },
                           .print = [this] { report_.print(detail_); }});
        running = &frame;
        frame.run();
    }

private:
    // This is the way out for a cancelled question or an unusable filter. It also clears the
    // procedure name that run() set at its start.
    static void finish() {
        GLO.GLOBALRESPONSE = 2;
        currentErrors().ClearProcedureName();
    }

    void layOut() {
        // All figures share one unit. The header band runs from 400 down 1150 to 1550, the detail
        // area from 1600 down 8700 to 10300, and the footer starts at 10400, so none of the three
        // overlap.
        report_.setPaper(8500, 11000);
        report_.detailArea() = {500, 1600, 7500, 8700};
        const metafile::Font font{.face = "Arial Narrow", .height = 111};
        // bold and titleFont are copies, each changed in one field. The title therefore keeps the
        // bold weight, and all three fonts share the face.
        metafile::Font bold = font;
        bold.weight = 700;
        metafile::Font titleFont = bold;
        titleFont.height = 167;

        const int header = addBand(report_, ControlType::HeaderBand, 500, 400, 7500, 1150);
        addLabel(report_, header, 0, 0, 900, "Report Time:", font);
        const int runTime = addLabel(report_, header, 900, 0, 1000, "", font);
        report_.control(runTime).special = report::Special::RunTime;
        report_.control(runTime).picture = "@t3";
        addLabel(report_, header, 0, 170, 900, "Report Date:", font);
        const int runDate = addLabel(report_, header, 900, 170, 1000, "", font);
        report_.control(runDate).special = report::Special::RunDate;
        report_.control(runDate).picture = "@d1";
        // The company name is cut to 30 characters before clipping, the same cut the description
        // column uses.
        addBound(report_, header, 2000, 0, 3500, [] { return clip(GLO.COMPANYNAME.view().substr(0, 30)); }, bold,
                 Align::Center);
        addLabel(report_, header, 2000, 250, 3500, title, titleFont, Align::Center);
        addLabel(report_, header, 0, 850, 1300, "Item ID", bold);
        addLabel(report_, header, 1400, 850, 3000, "Description", bold);
        addLabel(report_, header, 4500, 850, 1300, "Quantity", bold, Align::Right);
        addLabel(report_, header, 6000, 850, 1300, "Price", bold, Align::Right);
        addRule(report_, header, 0, 1100, 7500);

        // detail_ keeps the band's id because the print callback prints it once per row; the
        // header and footer bands are never printed here.
        detail_ = addBand(report_, ControlType::DetailBand, 0, 0, 7500, 170);
        addBound(report_, detail_, 0, 0, 1300, [] { return INM.ItemID.clipped(); }, font);
        addBound(report_, detail_, 1400, 0, 3000, [] { return clip(INM.Description.view().substr(0, 30)); }, font);
        addBound(report_, detail_, 4500, 0, 1300, [] { return formatPicture(INM.Quantity.get(), amountPicture); },
                 font, Align::Right);
        addBound(report_, detail_, 6000, 0, 1300, [] { return formatPicture(INP.Price.get(), amountPicture); }, font,
                 Align::Right);

        const int footer = addBand(report_, ControlType::FooterBand, 500, 10400, 7500, 400);
        const int page = addLabel(report_, footer, 0, 0, 1500, "", font);
        report_.control(page).special = report::Special::PageNumber;
        // The page label is filled by the report itself, like the run time and date above; its
        // text stays blank at layout.
        report_.control(page).picture = "pPage: <<<#p";
        addBound(report_, footer, 0, 170, 7500, [] { return GLO.REPORTFOOTERMESSAGE.clipped(); }, font);
    }

    report::Report report_;
    InventoryListingRows rows_;
    int detail_ = 0;
};

}  // namespace
}  // namespace krv

void PrintINMaster() {
    krv::InventoryListing listing;
    listing.run();
}
