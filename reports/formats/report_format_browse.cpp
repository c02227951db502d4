/*
 * Shows one report's saved formats in a list ranged to the report's key; with GLOBALREPORTLIMIT
 * set, the list is filtered to that one limit id and Insert, Delete and Memorize are hidden.
 * Insert, change and delete go through the list's ask, which checks the item right and, for a
 * delete, reads the format and any refusal to delete it before the report's form runs. Duplicate,
 * memorize and print each first read the highlighted row into POL. Print then hands the row's
 * limit id to the report through REPORTFILTER.
 */
#include "reports/formats/report_format_browse.h"

#include <functional>
#include <string>
#include <utility>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "frame/print_mode_popup.h"
#include "frame/user_record.h"
#include "frame/user_rights.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "reports/formats/format_rows.h"

namespace krv {
namespace {

using namespace form;

// The use name of the formats list; formats() finds the list by it.
constexpr const char* formatList = "?BROWSE:1";

class ReportFormatBrowse : public DeclaredForm {
public:
    using WindowManager::Run;

    // printOf_ is called at every print, so a ReportChoice picks its report from the format in POL
    // at that moment. The plain-procedure overload wraps its procedure in a lambda that returns
    // it.
    ReportFormatBrowse(const ReportMember& member, ReportProcedure updateForm, std::function<ReportProcedure()> printOf)
        : DeclaredForm(declaration(member)),
          member_(member),
          form_(updateForm),
          printOf_(std::move(printOf)),
          printMode_(form(), control("?PRINT")) {}

    void Opening() override {
        // The user's row could not be read and the person has been told, so the list is withdrawn.
        if (userRowUnreadable()) return withdraw();  // told
        // A right click on Print either opens the print-mode popup or is registered as an alert
        // key, so that TakeEvent receives it.
        if (member_.printRightClick == PrintRightClick::ModePopup) addItem(printMode_);
        else form().control(control("?PRINT")).alerts.alert(ui::key::mouseRight);
        // Only a list opened on one format (GLOBALREPORTLIMIT nonzero) hides the buttons that
        // would add, remove or re-favourite formats.
        if (GLO.GLOBALREPORTLIMIT == 0) return;
        for (const char* hidden : {"?INSERT", "?DELETE", "?MEMORIZE"}) form().control(control(hidden)).hide = true;
    }

    // A report that prints at once on a right click of Print does so in the current mode.
    Level TakeEvent() override {
        const ui::Event& e = form().event();
        if (member_.printRightClick == PrintRightClick::PrintAtOnce && e.code == ui::EventCode::AlertKey &&
            e.key == ui::key::mouseRight && e.control == control("?PRINT")) {
            print();
            return Level::Notify;
        }
        return DeclaredForm::TakeEvent();
    }

    // The list keeps its designed height: it is measured before its rows are read.
    bool GrowsToMaxHeight() override { return false; }

    Response Run(int number) override {
        // Procedure number 1 is answered with the report's format form, except for a View request,
        // which is cancelled without opening it. Every other number goes to the base.
        if (number != 1) return WindowManager::Run(number);
        if (request == Request::View) return Response::Cancelled;
        form_();
        // The form's outcome comes back through the global response.
        return responseOf(globalResponse());
    }

private:
    FormSpec declaration(const ReportMember& member) {
        // The range on Report keeps the list to this report's formats, in KeyReport order.
        ListPart formats = list(formatList, RelatePOLimits).at(4, 4, 300, 150)
                               .column(&POLimitsRecord::ReportTitle, "Report Title", 160, "@s40")
                               .column(&POLimitsRecord::UserID, "User ID", 40, "@s10")
                               .column(&POLimitsRecord::ModifyDate, "Modify Date", 50, "@d1b")
                               .sort(POLimitsRecord::KeyReport)
                               .range(&POLimitsRecord::Report, std::string(member.reportKey))
                               .stepLocator(&POLimitsRecord::Report)
                               .sortHeaders()
                               .ask([this](Request asked) { return ask(asked); });
        // The filter names GlobalReportLimit, which bindName ties to GLO.GLOBALREPORTLIMIT.
        if (GLO.GLOBALREPORTLIMIT != 0)
            formats.filter("(POL:LimitID=GlobalReportLimit)").bindName("GlobalReportLimit", GLO.GLOBALREPORTLIMIT);
        return {.procedure = std::string(member.browse),
                .caption = std::string(member.caption),
                .icon = std::string(member.icon),
                .size = {0, 0, 360, 180},
                .helpPage = std::string(member.browseHelp),
                .helpKeyword = "BrowsePOListLimits",
                .uses = {RelateMemLimit, RelateUserFile},
                .parts = {
                    std::move(formats),
                    button("?INSERT", "&Insert", Action::Insert).at(310, 4, 45, 14),
                    button("?CHANGE", "&Change", Action::Change).at(310, 22, 45, 14),
                    button("?DELETE", "&Delete", Action::Delete).at(310, 40, 45, 14),
                    button("?MEMORIZE", "", [this] { memorize(); })
                        .icon("Fave.ico")
                        .tip("Add to Favorite Reports")
                        .at(310, 62, 20, 14),
                    button("?DUPLICATE", "", [this] { duplicate(); })
                        .icon("copy.ico")
                        .tip("Duplicate Highlighted Report")
                        .at(335, 62, 20, 14),
                    button("?PRINT", "&Print", [this] { print(); }).at(310, 84, 45, 14),
                    button("?CLOSE", "Close", Action::Close).at(310, 140, 45, 14),
                    button("?HELP", "Help", Action::Help).at(310, 158, 45, 14),
                }};
    }

    DeclaredBrowse& formats() { return browse(formatList); }
    // A selected row of 0 means nothing is highlighted, as in an empty list.
    bool empty() { return formats().selectedRow() == 0; }

    // Formats are changed with the item right; without it a format opens to be looked at.
    Response ask(Request asked) {
        // Insert and Delete need the change right on the format file. grantedRequest may then
        // lower the request, for example to view.
        if ((asked == Request::Insert || asked == Request::Delete) && !changeAllowed(UserRight::Items, formatFile))
            return Response::Cancelled;
        asked = grantedRequest(UserRight::Items, asked);
        if (asked == Request::None) return Response::Cancelled;  // the user's row could not be read (told)
        if (asked != Request::Delete) return formats().askForm(asked);
        // The highlighted row is read into POL first, so that lockedAgainstDelete judges that
        // format.
        if (formats().UpdateViewRecord() != Level::Benign) return Response::Cancelled;
        ReadStatus read;
        // A non-empty refusal is the reason shown to the person. A failed read is warned about and
        // also stops the delete.
        const std::string refusal = lockedAgainstDelete(read);
        if (warnOfFailedRead(read)) return Response::Cancelled;
        if (!refusal.empty()) {
            ui::message(refusal, "Report Cannot Be Deleted", ui::MessageIcon::Exclamation);
            return Response::Cancelled;
        }
        return formats().askForm(Request::Delete);
    }

    void duplicate() {
        if (empty()) {
            // With no row there is nothing to duplicate, so the list's own failure message is
            // repeated.
            formats().RetellAskFailure();
            return;
        }
        // Duplicating needs the change right and a row read into POL. Only a successful duplicate
        // resets the list from the buffer.
        if (!changeAllowed(UserRight::Items, formatFile) || formats().UpdateViewRecord() != Level::Benign) return;
        if (duplicateFormat()) formats().ResetFromBuffer();
    }

    void memorize() {
        if (empty()) {
            formats().RetellAskFailure();
            return;
        }
        if (formats().UpdateViewRecord() != Level::Benign) return;
        addToFavorites(member_.favoriteName);
    }

    void print() {
        if (empty()) {
            // When RetellAskFailure has handled the case, nothing more is said; otherwise the
            // person is told to create a format first.
            if (formats().RetellAskFailure()) return;
            ui::message("This report cannot be printed without first creating |a 'Report Format' with the desired "
                        "report limits.|Press the Insert button to create a report format.",
                        "No Report Format Selected", ui::MessageIcon::Exclamation);
            return;
        }
        if (formats().UpdateViewRecord() != Level::Benign) return;
        // For members with limitIdRepair, a format whose LimitID is 0 is repaired first, because
        // the report finds its format by that id. A failed repair prints nothing.
        if (member_.limitIdRepair && POL.LimitID.get() == 0) {
            if (!repairLimitId()) return;
            formats().ResetFromBuffer();
        }
        // The report receives the id as text: LimitID 42 becomes "42".
        GLO.REPORTFILTER = std::to_string(POL.LimitID.get());
        // printOf_ returns the report's procedure, which is called at once.
        printOf_()();
        restorePrintPreview();
    }

    const ReportMember& member_;
    ReportProcedure form_;
    std::function<ReportProcedure()> printOf_;  // the report of the format in POL
    PrintModePopup printMode_;
};

}  // namespace

// Both overloads run the same browse; this one always prints the one procedure given.
void runReportFormatBrowse(const ReportMember& member, ReportProcedure form, ReportProcedure print) {
    ReportFormatBrowse procedure(member, form, [print] { return print; });
    procedure.Run();
}

// This overload asks printOf at each print which report to run.
void runReportFormatBrowse(const ReportMember& member, ReportProcedure form, ReportChoice printOf) {
    ReportFormatBrowse procedure(member, form, printOf);
    procedure.Run();
}

}  // namespace krv
