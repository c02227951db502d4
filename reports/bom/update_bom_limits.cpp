/*
 * Edits a Bill of Materials report format: the POLimits record's report type, sorting, item and
 * category limits, job and kind. It also edits the categories whose component detail is not
 * printed, kept as LimList rows. The controls follow the record's values: the job entry, its
 * lookup, its name and Exclude Sub-Components show only for the job scope, the item range only for
 * Range, and Edit List only for List. Category Insert and Delete write LimList at once, so
 * PrimeUpdate notes a new format's LimitID and Kill removes its rows when the insert is not
 * completed.
 */
#include "reports/bom/update_bom_limits.h"

#include <string>

#include "frame/form/form.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_status.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "reports/bom/print_bill_of_materials.h"
#include "reports/bom/select_categories.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/formats/report_writes.h"
#include "suite/krvjc.h"
#include "suite/krvmisc.h"

namespace krv {
namespace {

using namespace form;

constexpr ControlName editList{"?EDITLIST"};
constexpr ControlName userDefined{"?USERDEFINED"};
constexpr ControlName categoryList{"?LIST"};
constexpr ControlName jobLookup{"?CALLLOOKUP:3"};
constexpr ControlName jobName{"?JOBDESC"};
constexpr ControlName itemFromDescription{"?ITEMFROMDESC"};
constexpr ControlName itemToDescription{"?ITEMTODESC"};
// Exclude Sub-Components is stored in POL.PartiallyReconciled.
constexpr ControlName excludeSubComponents{"?POL:PartiallyReconciled"};
// The LimitType that marks a format's excluded categories among the LimList rows.
constexpr const char* categoryType = "Categories";

class UpdateBOMLimitsWindow : public ReportFormatForm {
public:
    UpdateBOMLimitsWindow() : ReportFormatForm(spec()) {
        stackRadios(control(&POLimitsRecord::Sequence));
        stackRadios(control(&POLimitsRecord::SortDetail));
        stackRadios(control(&POLimitsRecord::SelectedRef));
    }

    // A non-Benign level from the base is returned unchanged, skipping the rest.
    Level PrimeUpdate() override {
        const Level primed = ReportFormatForm::PrimeUpdate();
        if (primed != Level::Benign) return primed;
        // Recorded now, while POL holds the new format's LimitID, so Kill knows which rows to
        // remove.
        if (request == Request::Insert) newLimitId_ = POL.LimitID.get();
        // The controls' visibility and labels follow the primed record's values.
        showReportType();
        showItemSelection();
        labelKind();
        // A format opened to view keeps its categories.
        if (request == Request::View)
            for (const char* button : {"?INSERT", "?DELETE"}) form().control(control(button)).disable = true;
        return Level::Benign;
    }

    // A new format starts as a portrait bill of materials sorted by bundle.
    void PrimeFields() override {
        ReportFormatForm::PrimeFields();
        POL.Sequence = stored(BomReport::BillOfMaterials);
        POL.SortDetail = stored(BomSorting::ByBundle);
        POL.Orientation = "P";
    }

    // A new format given up takes the list rows already written for it along.
    Level Kill() override {
        // Any response other than Completed abandons the insert. A zero id means no id was
        // recorded.
        if (request == Request::Insert && response != Response::Completed && newLimitId_ != 0) {
            ReportWrites writes;
            // The id is captured by value, so the write does not depend on the form's state when
            // it runs.
            writes.add([id = newLimitId_] { return removeListRows(id); });
            (void)writes.commit({&LimList}, " Deleting LimList");
        }
        return ReportFormatForm::Kill();
    }

private:
    static FormatFormSpec spec() {
        return {
            .member = reportMember("IN Bill of Materials"),
            .print = PrintBillOfMaterials,
            .size = {0, 0, 400, 330},
            .limits =
                {
                    option(&POLimitsRecord::SelectedPONumbers,
                           "Select PO Numbers:", {{"0", "All"}, {"1", "Range"}, {"2", "List"}})
                        .at(8, 40, 150, 20)
                        .history()
                        .onAccepted(&UpdateBOMLimitsWindow::showItemSelection),
                    button(editList, "&Edit List", Action::None)
                        .onAccepted(&UpdateBOMLimitsWindow::editItemList)
                        .at(170, 42, 50, 14),
                    groupBox("?ITEMGROUP", "Items").at(4, 60, 392, 36),
                    itemEntry(&POLimitsRecord::POFrom, "From", "?CALLLOOKUP")
                        .promptAt(8, 68, 20, 10)
                        .at(30, 68, 80, 12)
                        .lookupButtonAt(112, 68, 12, 12)
                        .describedBy(&INMasterRecord::Description, itemFromDescription)
                        .descriptionAt(128, 68, 260, 10),
                    itemEntry(&POLimitsRecord::POTo, "To", "?CALLLOOKUP:2")
                        .promptAt(8, 82, 20, 10)
                        .at(30, 82, 80, 12)
                        .lookupButtonAt(112, 82, 12, 12)
                        .describedBy(&INMasterRecord::Description, itemToDescription)
                        .descriptionAt(128, 82, 260, 10),
                    endGroupBox(),
                    check(excludeSubComponents, POL.PartiallyReconciled, "Exclude Sub-Components")
                        .at(230, 42, 100, 12)
                        .history(),
                    button(userDefined, "User Defined", Action::None)
                        .onAccepted(&UpdateBOMLimitsWindow::editUserDefined)
                        .at(330, 42, 60, 14),
                    check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(8, 100, 80, 12).history(),
                    check("?POL:SelectedCat", POL.SelectedCat, "Select Categories").at(100, 100, 80, 12).history(),
                    groupBox("?CATEGORYGROUP", "Categories").at(186, 96, 210, 22),
                    categoryCombo(&POLimitsRecord::CatFrom, "From").promptAt(190, 106, 20, 10).at(212, 104, 80, 12),
                    categoryCombo(&POLimitsRecord::CatTo, "To").promptAt(296, 106, 12, 10).at(310, 104, 80, 12),
                    endGroupBox(),
                    option(&POLimitsRecord::Sequence, "Report Type",
                           radiosOf({BomReport::BillOfMaterials, BomReport::ItemScope, BomReport::JobScope}))
                        .at(8, 120, 220, 46)
                        .history()
                        .onAccepted(&UpdateBOMLimitsWindow::showReportType),
                    check("?POL:FullyReconciled", POL.FullyReconciled, "Include Component Detail")
                        .at(8, 166, 120, 12)
                        .history(),
                    option(&POLimitsRecord::SortDetail, "Sorting",
                           radiosOf({BomSorting::ByBundle, BomSorting::ByComponent, BomSorting::ByVendorId,
                                     BomSorting::ByVendorName}))
                        .at(236, 120, 150, 56)
                        .history(),
                    groupBox("?GROUP1", "Special Considerations for Bill of Materials").at(4, 180, 392, 86),
                    prompt("?PROMPTCATEGORIES", "DO NOT print Component Detail for the following Categories:")
                        .at(8, 192, 300, 10),
                    list(categoryList, RelateLimList)
                        .at(8, 204, 200, 60)
                        .column(&LimListRecord::StringValue, "Category", 120, "@s30")
                        .sort(LimListRecord::KeyLimit)
                        .range(&LimListRecord::LimitFile, "POLimits")
                        .range(&LimListRecord::LimitID, &POLimitsRecord::LimitID)
                        .range(&LimListRecord::LimitType, categoryType),
                    button("?INSERT", "&Insert", Action::None)
                        .onAccepted(&UpdateBOMLimitsWindow::insertCategory)
                        .at(214, 204, 45, 14),
                    button("?DELETE", "&Delete", Action::None)
                        .onAccepted(&UpdateBOMLimitsWindow::deleteCategory)
                        .at(214, 222, 45, 14),
                    endGroupBox(),
                    entry(&POLimitsRecord::JobFrom, "")
                        .lookup(JCHeader, JCHeaderRecord::KeyJobID, &JCHeaderRecord::JobID, BROWSEJCHEADER)
                        .lookupButton(jobLookup)
                        .withoutF2()
                        .describedBy(&JCHeaderRecord::JobName, jobName)
                        .at(160, 20, 60, 12)  // on the user's line, right of the lock
                        .lookupButtonAt(222, 20, 12, 12)
                        .descriptionAt(238, 22, 152, 10)
                        .history()
                        .autoEntry(),
                },
            .trailing = {option(&POLimitsRecord::SelectedRef, "",
                                {{"0", "Report on Bundles"}, {"1", "Report on Assemblies"}})
                             .at(230, 268, 160, 34)
                             .history()
                             .onAccepted(&UpdateBOMLimitsWindow::labelKind)},
            .groups = {{"?POL:SelectedCat", {"?CATEGORYGROUP"}}},
            .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}},
            .armingTargets = {"?POL:CatTo", "?OK"},
            .uses = {RelateINMaster, AccessJCHeader, RelateLimList},
        };
    }

    void showReportType() {
        // The job entry, its lookup button, its name and Exclude Sub-Components show only while
        // the job scope is chosen. Refreshing the descriptions brings the job name up to date with
        // the entry.
        const bool job = holds(POL.Sequence, BomReport::JobScope);
        for (int c : {control(&POLimitsRecord::JobFrom), control(jobLookup), control(jobName),
                      control(excludeSubComponents)})
            setShownControl(c, job);
        refreshDescriptions();
    }

    void showItemSelection() {
        // 0 is All, 1 Range and 2 List, as the option declares. Range shows the From and To
        // entries with their lookups and names, List shows only Edit List, and All shows neither.
        const int selection = POL.SelectedPONumbers.value;
        setShown(editList, selection == 2);
        for (int c : {control(&POLimitsRecord::POFrom), control("?CALLLOOKUP"), control(&POLimitsRecord::POTo),
                      control("?CALLLOOKUP:2"), control(itemFromDescription), control(itemToDescription)})
            setShownControl(c, selection == 1);
    }

    void labelKind() {
        // Any nonzero SelectedRef means Report on Assemblies.
        const bool assemblies = POL.SelectedRef.value != 0;
        // Relies on each radio following its option control in the order the spec lists them: +2
        // is the Item Scope radio and +1 the By Bundle radio. Both are relabelled for assemblies
        // and restored from their stored names for bundles.
        form().control(control(&POLimitsRecord::Sequence) + 2).text =
            assemblies ? "Item Scope of Supply (shows associated assemblies)"
                       : std::string(shown(BomReport::ItemScope));
        form().control(control(&POLimitsRecord::SortDetail) + 1).text =
            assemblies ? "by Assembly Item" : std::string(shown(BomSorting::ByBundle));
    }

    void setShownControl(int c, bool shown) {
        ui::Control& shownControl = form().control(c);
        shownControl.hide = !shown;
        // An entry's prompt goes with it.
        if (c > 1 && form().control(c - 1).type == ui::ControlType::Prompt) form().control(c - 1).hide = !shown;
    }

    void editItemList() {
        // Brings the screen's entries into the record before the list editor runs.
        form().update();
        // The globals tell the list editor which file and filter its rows belong to.
        GLO.JOBFIELD = "POLimits";
        GLO.REPORTFILTER = "ItemID";
        editLimitList(UPDATELIMLIST);
    }

    void editUserDefined() {
        GLO.JOBFIELD = "POLimits";
        // The format's LimitID reaches the user-defined browse through DECIMALVARIABLE.
        GLO.DECIMALVARIABLE = Decimal(static_cast<long long>(POL.LimitID.get()));
        GLO.REPORTFILTER = "INMasterUD";
        editLimitList(BROWSELIMLISTUD);
    }

    void insertCategory() {
        // With the select request, the category window's Close answers Cancelled. Only a category
        // picked with Select, left in DPL.StringVal, gets past the check.
        globalRequest() = toByte(Request::Select);
        SelectCategories();
        if (responseOf(globalResponse()) != Response::Completed) return;
        const std::string category = DPL.StringVal.clipped();
        const std::uint32_t limitId = POL.LimitID.get();
        ReportWrites writes;
        // Captured by reference: the write runs within commit, while category and limitId are
        // still alive.
        writes.add([&] {
            LimList.clear();
            LL.LimitFile = "POLimits";
            LL.LimitID = limitId;
            LL.LimitType = categoryType;
            LL.StringValue = category;
            return LimList.add();
        });
        (void)writes.commit({&LimList}, " Adding LimList");
        // Resetting the sort rereads the list so the new row shows.
        browse(categoryList.useName).ResetSort();
    }

    void deleteCategory() {
        DeclaredBrowse& categories = browse(categoryList.useName);
        // Loads the highlighted row into the LimList buffer that remove deletes. A non-Benign
        // level stops before the user is asked.
        if (categories.UpdateViewRecord() != Level::Benign) return;
        // Button 1 is &Yes; any other answer keeps the row.
        if (ui::message("Are you sure you want to delete|the highlighted record?", "Confirm Delete",
                        ui::MessageIcon::Question, "&Yes|&No") != 1)
            return;
        ReportWrites writes;
        writes.add([] { return LimList.remove(); });
        (void)writes.commit({&LimList}, " Deleting LimList");
        categories.ResetSort();
    }

    // Removes every list row of the format `limitId`.
    static int removeListRows(std::uint32_t limitId) {
        // Each pass positions afresh at the first row of this format on KeyLimit, removes it and
        // loops, so it never steps from a removed row. A row of another file or format ends the
        // loop.
        for (;;) {
            LimList.clear();
            LL.LimitFile = "POLimits";
            LL.LimitID = limitId;
            if (int code = LimList.set(LimListRecord::KeyLimit)) return code;
            ReadStatus read;
            if (!read.took(LimList.next()) || !(LL.LimitFile == "POLimits") || LL.LimitID.get() != limitId) {
                if (read.failed()) return read.raiseFailure();  // a failed read is no end of the rows
                // Running off the rows leaves an error from next, which is cleared before success
                // is reported as 0.
                clearError();
                return 0;
            }
            // A nonzero code from set or remove stops the loop and is returned.
            if (int code = LimList.remove()) return code;
        }
    }

    // Zero unless this form inserted a format. Kill needs it to find the rows to remove.
    std::uint32_t newLimitId_ = 0;
};

}  // namespace
}  // namespace krv

// Each call runs a fresh form.
void UpdateBOMLimits() {
    krv::UpdateBOMLimitsWindow procedure;
    procedure.Run();
}
