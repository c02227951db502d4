#include "reports/itemlist/item_list_report.h"

#include <cstring>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_frame.h"
#include "platform/kits/preview/printer.h"
#include "platform/runtime/core/expression.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"

namespace krv {

namespace {

// The report's name as a file name of the data folder: characters a file name cannot hold, or
// that would lead out of the folder, become "_"; a blank name is the list's.
std::string pdfNameOf(std::string name) {
    for (char& c : name)
        if (static_cast<unsigned char>(c) < ' ' || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    const std::size_t first = name.find_first_not_of(". ");
    return first == std::string::npos ? std::string("Item List") : name.substr(first);
}

}  // namespace

ItemListReport::ItemListReport(long& response) : response_(response) {}
ItemListReport::~ItemListReport() = default;

bool ItemListReport::OpenData() {
    view_ = std::make_unique<View>(::INMaster);
    const std::string order = Order.clipped();
    int result = view_->join(::INVendor, INVendorRecord::KeyItemID, {"INM:ItemID"}, JoinKind::Outer);
    if (result == 0) result = order.empty() ? view_->orderBy(INMasterRecord::KeyItemID) : view_->orderBy(order);
    if (result != 0) {
        ui::message(threadError().text + ":|" + order, "", ui::MessageIcon::Question);
        return false;
    }
    if (Filter.view().substr(0, 1) == "=") {
        const std::string expression = clip(Filter.view().substr(1));
        clearError();
        Filter = evaluate(expression);
        if (errorCode() != 0) {
            ui::message(threadError().text + ":|" + expression, "", ui::MessageIcon::Question);
            Filter = "0 = 1";  // no record satisfies it
        }
    }
    // A filter the view cannot take would leave the view unfiltered: nothing is printed.
    const std::string filter = Filter.clipped();
    if (!filter.empty() && view_->filter(filter) != 0) {
        ui::message(threadError().text + ":|" + filter, "", ui::MessageIcon::Question);
        return false;
    }
    moment_.emplace();  // the list shows the items and their vendors as they stood at one moment
    if (view_->set() == 0) return true;
    moment_.reset();
    return false;
}

void ItemListReport::FetchNext() {
    FetchErrorCode = view_->next();
    if (RecordCounter == 0 && FetchErrorCode != 0) {
        ui::message(ReportName.clipped() + "\r\n\r\n" + NLS("No records found!", "", "Message", "NoRecordsFound"),
                    NLS("Report", "", "Caption", "NoRecordsFound"), ui::MessageIcon::Question);
    }
}

void ItemListReport::CloseData() {
    view_.reset();
    moment_.reset();
}

void ItemListReport::SaveRecordBuffers() {
    INV.PreviousBuffer = INV.CurrentBuffer;
    INM.PreviousBuffer = INM.CurrentBuffer;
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
    response_ = Response;
    report = Report;
    preview::setPrinterCopies(1);
    if (PrintPreviewQueue->empty()) {
        ui::message("Nothing to Preview.", "NOTE...", ui::MessageIcon::Information);
        return;
    }
    report->setCopies(Copies);
    // The pages are printed: the output sequence of every report shows them with Print,
    // PDF, e-mail and export, and prints the copies chosen.
    const std::string name = pdfNameOf(ReportName.clipped());
    ReportFrame(*report,
                {.procedureName = "PrintItemListFM",
                 .pdfName = name,
                 .title = ReportName.clipped().empty() ? name : ReportName.clipped(),
                 .columnRows = {ExportHeadings},
                 .preview = true},
                {.finish =
                     [this] {
                         for (const std::string& row : ExportRows) addExportRow(row);
                     }})
        .run();
}

}  // namespace krv
