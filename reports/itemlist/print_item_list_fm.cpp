#include "reports/itemlist/print_item_list_fm.h"

#include "platform/kits/report_writer/frb_globals.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"
#include "records/globals.h"
#include "reports/itemlist/item_list_dictionary.h"
#include "reports/itemlist/item_list_report.h"
#include "reports/itemlist/report_design_form.h"

namespace krv {

namespace {

constexpr std::string_view reportType = "PrintItemListFM";

// The report file: the search path, a "\" unless it ends in one, and the file's name.
void nameReportFile(ItemListReport& kit) {
    kit.SearchPath = FRB::REPORTSEARCHPATH.clipped();
    const std::string folder = kit.SearchPath.clipped();
    const std::string file = FRB::REPORTFILENAME.clipped();
    if (!folder.empty() && !file.empty())
        kit.FileName = folder + (folder.back() == '\\' ? "" : "\\") + file;
    else
        kit.FileName = FRB::REPORTFILENAME.view();
}

void refuseOtherType(ItemListReport& kit) {
    ui::beep();
    ui::message(kit.FileName.clipped() +
                    kit.NLS(" File contain report of type \"", "", "ReportTypeWarning1", "ReportManager") +
                    kit.ReportType.clipped() +
                    kit.NLS("\". Required report type: \"", "", "ReportTypeWarning2", "ReportManager") +
                    std::string(reportType) + "\"!",
                kit.NLS("Different report type", "", "ReportTypeCaption", "ReportManager"), ui::MessageIcon::Question);
}

// Opens the files of the view; false when a manager could not (it said why). They are to be
// closed in either case.
bool openItemFiles() {
    RelateINMaster.Open();
    RelateINVendor.Open();
    // The view reads the files themselves: the managers open them now (and say so when they cannot).
    return AccessINMaster.UseFile() == Level::Benign && AccessINVendor.UseFile() == Level::Benign;
}

void closeItemFiles() {
    RelateINVendor.Close();
    RelateINMaster.Close();
}

// The designer's Preview: the design as it stands, over the data, as printing shows it.
void previewDesign(ItemListReport& kit) {
    if (openItemFiles()) {
        kit.MaxProcessedRecords = static_cast<unsigned long>(::INVendor.records());
        kit.ProcessData();
    }
    closeItemFiles();
}

// Returns whether it opened the files.
bool printPath(ItemListReport& kit, long& response) {
    kit.HideProgressSeconds = 0;
    kit.PrintPreviewFlag = 1;
    kit.ReportType = reportType;
    nameReportFile(kit);
    if (!openItemFiles()) return true;
    Bindings::current().clearScope();
    bindItemListNames(Bindings::current());
    if (!kit.LoadReport()) return true;
    if (kit.ReportType != reportType) {
        refuseOtherType(kit);
        return true;
    }
    kit.MaxProcessedRecords = static_cast<unsigned long>(::INVendor.records());
    if (kit.PrintPreviewFlag != 0 || FRB::USESAVEDDEVMODE != 0 || kit.PrintDialog()) {
        kit.ProcessData();
        response = kit.Response;
    }
    return true;
}

void designPath(ItemListReport& kit, long& response) {
    if (!FRB::claimDesigner()) return;  // a designer is open: nothing happens
    struct Release {
        ~Release() { FRB::releaseDesigner(); }
    } release;
    bindItemListNames(Bindings::current());
    nameReportFile(kit);
    if (!kit.FileName.blank()) {
        if (!kit.LoadReport()) return;
    } else {
        kit.ReportType = reportType;
        kit.ReportName = kit.NLS("New report", "", "NewReportName", "Report Manager");
    }
    kit.designer = designReportOnForm;
    kit.previewer = [&kit](reportwriter::CRuntimeReport&) { previewDesign(kit); };
    kit.EditPage();
    response = kit.Response;
}

}  // namespace

}  // namespace krv

void PrintItemListFM() {
    using namespace krv;
    long response = 2;
    ItemListReport kit(response);  // the output sequence takes the zoom from GLO:PREVIEWZOOM
    kit.Construct();
    const std::string& dictionary = itemListDictionary();
    const long editAction = FRB::REPORTEDITACTION;
    FRB::REPORTEDITACTION = 0;
    Bindings::current().pushScope();
    FRB::LIBLANGUAGE = "English";
    kit.LevelString = &dictionary;
    bool filesOpened = false;
    if (editAction != 0)
        designPath(kit, response);
    else
        filesOpened = printPath(kit, response);
    if (filesOpened) closeItemFiles();
    Bindings::current().popScope();
    GLO.GLOBALRESPONSE = static_cast<std::uint8_t>(response);
    kit.Destruct();
}
