/*
 * Feeds the report writer kit the item list's rows. OpenData builds a view over INMaster,
 * outer-joined with INVendor on the item ID, ordered and filtered as the report says, and holds a
 * read snapshot. FetchNext steps the view, and CloseData drops the view and the snapshot. The Save
 * and Restore methods copy the global ::INM and ::INV buffers and the company name into two
 * generations of snapshots, so the kit can put back the current or the previous row. PreviewPages
 * passes the spooled pages to the previewer and prints them when the person asks.
 */
#include "reports/itemlist/item_list_report.h"

#include <cstring>

#include "platform/kits/preview/copies.h"
#include "platform/kits/preview/print_preview.h"
#include "platform/kits/preview/printer.h"
#include "platform/runtime/core/expression.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"

namespace krv {

// Only a reference is kept, so the caller's long must outlive this object; PreviewPages writes the
// kit's response into it.
ItemListReport::ItemListReport(long& response) : response_(response) {}
ItemListReport::~ItemListReport() = default;

bool ItemListReport::OpenData() {
    view_ = std::make_unique<View>(::INMaster);
    const std::string order = Order.clipped();
    // An outer join keeps items that have no vendor lines, with empty vendor fields.
    int result = view_->join(::INVendor, INVendorRecord::KeyItemID, {"INM:ItemID"}, JoinKind::Outer);
    // An empty order falls back to the item ID key. A failed join or a failed ordering both reach
    // the message below, and OpenData returns false.
    if (result == 0) result = order.empty() ? view_->orderBy(INMasterRecord::KeyItemID) : view_->orderBy(order);
    if (result != 0) {
        ui::message(threadError().text + ":|" + order, "", ui::MessageIcon::Question);
        return false;
    }
    // A filter that starts with "=" is an expression, and its value becomes the filter: with
    // Filter "=X", X is evaluated and its result text replaces Filter.
    if (Filter.view().substr(0, 1) == "=") {
        const std::string expression = clip(Filter.view().substr(1));
        // Clearing first means errorCode reflects only this evaluation.
        clearError();
        Filter = evaluate(expression);
        if (errorCode() != 0) {
            ui::message(threadError().text + ":|" + Filter.clipped(), "", ui::MessageIcon::Question);
            Filter = "0 = 1";  // no record satisfies it
        }
    }
    // A filter the view cannot take would leave the view unfiltered: nothing is printed.
    const std::string filter = Filter.clipped();
    // An empty filter leaves every joined row in the view.
    if (!filter.empty() && view_->filter(filter) != 0) {
        ui::message(threadError().text + ":|" + filter, "", ui::MessageIcon::Question);
        return false;
    }
    moment_.emplace();  // the list shows the items and their vendors as they stood at one moment
    // When set fails, the snapshot is released, so none outlives a failed open.
    if (view_->set() == 0) return true;
    moment_.reset();
    return false;
}

void ItemListReport::FetchNext() {
    // The kit reads FetchErrorCode to know when the walk has ended.
    FetchErrorCode = view_->next();
    // Only a walk that ends before its first record has none to list: a read that failed is
    // the run's to tell.
    if (RecordCounter == 0 && FetchErrorCode == errors::recordNotAvailable) {
        ui::message(ReportName.clipped() + "\r\n\r\n" + NLS("No records found!", "", "Message", "NoRecordsFound"),
                    NLS("Report", "", "Caption", "NoRecordsFound"), ui::MessageIcon::Question);
    }
}

void ItemListReport::CloseData() {
    view_.reset();
    moment_.reset();
}

void ItemListReport::SaveRecordBuffers() {
    // Previous takes the old current before current is overwritten, so after rows A and then B,
    // Previous holds A and Current holds B.
    INV.PreviousBuffer = INV.CurrentBuffer;
    INM.PreviousBuffer = INM.CurrentBuffer;
    // The globals' raw bytes are copied, and the snapshot arrays are sized by the same sizeof, so
    // both sides have the same length.
    std::memcpy(INV.CurrentBuffer.data(), &::INV, sizeof(INVendorRecord));
    std::memcpy(INM.CurrentBuffer.data(), &::INM, sizeof(INMasterRecord));
    previousCompanyName = currentCompanyName;
    currentCompanyName = GLO.COMPANYNAME;
}

void ItemListReport::RestoreRecordBuffers() {
    std::memcpy(&::INV, INV.CurrentBuffer.data(), sizeof(INVendorRecord));
    std::memcpy(&::INM, INM.CurrentBuffer.data(), sizeof(INMasterRecord));
    GLO.COMPANYNAME = currentCompanyName;
}

void ItemListReport::RestorePreviousBuffers() {
    std::memcpy(&::INV, INV.PreviousBuffer.data(), sizeof(INVendorRecord));
    std::memcpy(&::INM, INM.PreviousBuffer.data(), sizeof(INMasterRecord));
    GLO.COMPANYNAME = previousCompanyName;
}

void ItemListReport::PreviewPages() {
    // The kit's response reaches the caller even when there is nothing to preview.
    response_ = Response;
    report = Report;
    preview::setPrinterCopies(1);
    if (PrintPreviewQueue->empty()) {
        ui::message("Nothing to Preview.", "NOTE...", ui::MessageIcon::Information);
        return;
    }
    report->setCopies(Copies);
    // The previewer offers Print alone: the designed list has no PDF, e-mail or export.
    preview::PreviewArguments arguments;
    for (const std::string& page : *PrintPreviewQueue) arguments.pages.add(page);
    arguments.zoom = 100;
    arguments.report = report;
    arguments.iniName = "DUDORODA.INI";
    // GLO.PREVIEWZOOM 1 gives 0x10 and 2 gives 8; any other value gives 0.
    arguments.zoomBits = GLO.PREVIEWZOOM == 1 ? 0x10 : GLO.PREVIEWZOOM == 2 ? 8 : 0;
    arguments.offersPdfAndMail = false;
    preview::PreviewFlags flags{};
    const long answer = preview::PRINTPREVIEW(arguments, flags);
    // The previewer's answer is stored truncated to one byte.
    GLO.GLOBALRESPONSE = static_cast<std::uint8_t>(answer);
    // Only answer 1 goes on to print.
    if (answer != 1) return;
    // The printer copies in force are saved here and put back after printing, including when
    // printing failed and showed its message.
    const int saved = preview::printerCopies();
    SpooledRows pages = arguments.pages;
    preview::setPrinterCopies(static_cast<int>(preview::HANDLECOPIES(pages, report->copies())));
    if (!preview::printPages(pages, "PrintItemListFM"))
        ui::message(threadError().text, "Print Report", ui::MessageIcon::Exclamation);
    preview::setPrinterCopies(saved);
}

}  // namespace krv
