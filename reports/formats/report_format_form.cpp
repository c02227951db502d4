/*
 * Builds and runs a report format's update form from a FormatFormSpec: range blocks fold into the
 * spec's limits, groups and description fills. The declaration wraps the editable parts in
 * ?DISABLEGROUP unless the form is reduced. As a format opens, PrimeUpdate sets the orientation,
 * disarms OK, enables each group from its select box and, on the full form, applies the lock and
 * ownership rules. TakeAccepted routes OK, Load Defaults, Save and Print and the select boxes,
 * while TakeSelected fills a To from its From. Save and Print writes the record, passes its limit
 * id through REPORTFILTER and reads the row again afterwards.
 */
#include "reports/formats/report_format_form.h"

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "frame/print_mode_popup.h"
#include "frame/reportout/format_report.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/ui/dialogs.h"
#include "reports/formats/format_rows.h"
#include "reports/formats/limit_range.h"

namespace krv {

using namespace form;

// Parts are moved in after the limits so far, and the range's group follows the existing groups.
void FormatFormSpec::add(RangeBlock range) {
    for (Part& part : range.parts) limits.push_back(std::move(part));
    for (DescriptionFill& fill : range.descriptionFills) descriptionFills.push_back(std::move(fill));
    groups.push_back({std::move(range.selectBox), std::move(range.controls)});
}

// Only the parts go to the front; description fills and the group are appended, so group order
// stays as the ranges were added.
FormatFormSpec rangeFirst(FormatFormSpec spec, RangeBlock range) {
    spec.limits.insert(spec.limits.begin(), range.parts.begin(), range.parts.end());
    spec.descriptionFills.insert(spec.descriptionFills.end(), range.descriptionFills.begin(),
                                 range.descriptionFills.end());
    spec.groups.push_back({std::move(range.selectBox), std::move(range.controls)});
    return spec;
}

ReportFormatForm::ReportFormatForm(FormatFormSpec spec)
    : DeclaredForm(declaration(spec)),
      member_(spec.member),
      print_(spec.print),
      printOf_(spec.printOf),
      primeDefaults_(std::move(spec.primeDefaults)),
      reduced_(spec.reduced),
      categoryArmsOk_(spec.categoryArmsOk),
      groupSpecs_(spec.groups),
      orientation_(spec.orientation),
      pairs_(*this, spec.toFromPairs),
      descriptionFills_(std::move(spec.descriptionFills)),
      arming_(*this, spec.armingTargets) {
    // Each select box's use name is resolved to its control number and paired with the group of
    // controls it enables.
    for (const LimitGroup& group : groupSpecs_) groups_.emplace_back(control(group.selectBox), ControlGroup(*this, group.controls));
    // A format is removed only once the person has confirmed it.
    deleteAction = DeleteAction::Ask;
}

FormSpec ReportFormatForm::declaration(const FormatFormSpec& spec) {
    // Everything a person may change, down to Load Defaults, stands in one group: only the
    // owner changes a locked format.
    std::vector<Part> parts;
    // ?DISABLEGROUP opens here and closes at endGroupBox, so the title, owner, lock, limits,
    // orientation and Load Defaults all sit inside it. Disabling it freezes a locked format.
    if (!spec.reduced) parts.push_back(groupBox("?DISABLEGROUP", ""));
    parts.push_back(entry(&POLimitsRecord::ReportTitle, "Report Title")
                        .promptAt(8, 6, 50, 10)
                        .at(60, 6, 180, 12)
                        .history()
                        .letterCase()
                        .autoEntry());
    if (!spec.reduced) {
        parts.push_back(dropList(&POLimitsRecord::UserID, "User")
                            .promptAt(8, 22, 50, 10)
                            .at(60, 22, 40, 12)
                            .over(RelateUserFile, UserFileRecord::KeyUserID, &UserFileRecord::UserID)
                            .history());
        parts.push_back(check("?POL:Locked", POL.Locked, "Lock").at(110, 22, 40, 12).history());
    }
    for (const Part& part : spec.limits) parts.push_back(part);
    // Controls are placed from the bottom: with a height of 200, the orientation goes at y 138,
    // Load Defaults at 142 and the buttons at 180.
    const int bottom = spec.size.height;
    if (spec.orientation)
        parts.push_back(option(&POLimitsRecord::Orientation, "Orientation", {{"P", "Portrait"}, {"L", "Landscape"}})
                            .at(8, bottom - 62, 130, 24)
                            .history());
    if (!spec.reduced) {
        parts.push_back(button("?DEFAULTS", "Load Defaults", Action::None).at(150, bottom - 58, 60, 14));
        parts.push_back(endGroupBox());
    }
    parts.push_back(button("?OK", "&OK", Action::Ok).at(8, bottom - 20, 45, 14));
    parts.push_back(button("?CANCEL", "&Cancel", Action::Cancel).at(58, bottom - 20, 45, 14));
    parts.push_back(button("?HELP", "&Help", Action::Help).at(108, bottom - 20, 45, 14));
    parts.push_back(button("?PRINT", spec.printText, Action::None).at(158, bottom - 20, 60, 14));
    // Trailing parts come after the group box has closed, so they stay enabled on a locked format.
    for (const Part& part : spec.trailing) parts.push_back(part);
    // The user file feeds the owner drop list and the drop-list file feeds the category combos;
    // the spec's lookup files follow.
    std::vector<FileUse> uses{RelateUserFile, RelateDropList};
    uses.insert(uses.end(), spec.uses.begin(), spec.uses.end());
    return {.procedure = std::string(spec.member.form),
            .icon = spec.icon,
            .size = spec.size,
            .helpPage = std::string(spec.member.formHelp),
            .helpKeyword = "UpdateGLTransLimits",
            .file = RelatePOLimits,
            .uses = std::move(uses),
            .parts = std::move(parts),
            .keyNavigation = true};
}

std::string ReportFormatForm::Caption() const {
    switch (request) {
    case Request::Insert: return std::string(member_.addingCaption) + "  (New)";
    case Request::Change: return std::string(member_.changingCaption) + "  (" + POL.ReportTitle.clipped() + ")";
    // A delete shows only the title; insert and change prefix the member's caption.
    case Request::Delete: return "  (" + POL.ReportTitle.clipped() + ")";
    case Request::View: return "View Record";
    default: return {};
    }
}

void ReportFormatForm::PrimeFields() {
    // A new format is keyed to this report and, unless reduced, owned by the current user before
    // the report's own defaults are applied.
    POL.Report = member_.reportKey;
    if (!reduced_) POL.UserID = GLO.USERID.view();
    if (primeDefaults_) primeDefaults_();
}

// The rules of a format as it opens, once its record is primed or read.
Level ReportFormatForm::PrimeUpdate() {
    // The base primes or reads the record first; anything other than Benign stops here.
    const Level primed = DeclaredForm::PrimeUpdate();
    if (primed != Level::Benign) return primed;
    if (orientation_ && POL.Orientation.blank()) POL.Orientation = "P";
    // An arming left from an earlier format must not carry over.
    arming_.disarm();
    enableGroups();
    if (reduced_) return Level::Benign;
    // A format opened to view is printed as it stands: its defaults are not loaded into it.
    if (request == Request::View) form().control(control("?DEFAULTS")).disable = true;
    // A format stored without an owner takes the current user.
    if (POL.UserID.blank()) POL.UserID = GLO.USERID.view();
    // Only its owner changes a locked format; anyone may still print it as it stands.
    if (POL.Locked.value != 0 && !(POL.UserID == GLO.USERID.view()))
        ControlGroup(*this, {"?DISABLEGROUP"}).enable(false);
    // Only its owner (or a user with every right) hands a format to another or locks it.
    const std::optional<bool> mayTakeOver = mayTakeOverFormat();
    // Notify keeps the form from going on when the user's row could not be read.
    if (!mayTakeOver) return Level::Notify;  // the user's row could not be read (told)
    if (!*mayTakeOver) {
        for (const char* owner : {"?POL:UserID", "?POL:Locked"}) form().control(control(owner)).disable = true;
    }
    return Level::Benign;
}

void ReportFormatForm::enableGroups() {
    for (auto& [box, group] : groups_) {
        const ui::Control& select = form().control(box);
        // A group is enabled while its box's bound value is not "0". A box with no binding
        // disables its group.
        group.enable(select.binding && select.binding->get() != "0");
    }
}

Level ReportFormatForm::TakeAccepted() {
    const int c = accepted();
    // Arming happens only for a single accept, not while OK is accepting every control.
    if (categoryArmsOk_ && !form().acceptingAll()) {
        if (c == control("?POL:CatFrom")) arming_.arm(1);
        if (c == control("?POL:CatTo")) arming_.arm(2);
    }
    if (c == control("?OK") && request != Request::View) {
        // takeOk returns true when an armed OK moved the focus instead of saving. Otherwise the
        // modify date is stamped before the base saves.
        if (arming_.takeOk()) return Level::Notify;
        POL.ModifyDate = clock().today();
    } else if (!reduced_ && c == control("?DEFAULTS")) {
        loadDefaults();
        return Level::Notify;
    } else if (c == control("?PRINT")) {
        saveAndPrint();
        return Level::Notify;
    } else {
        // Accepting any select box re-runs enableGroups for every group.
        for (auto& [box, group] : groups_)
            if (box == c) enableGroups();
    }
    return DeclaredForm::TakeAccepted();
}

// A select box whose value the history key put back enables or disables its group as a click would.
Level ReportFormatForm::TakeEvent() {
    const ui::Event& event = form().event();
    // recalled is tested before the base takes the event, because the base puts the history value
    // back; the groups then follow that value.
    const bool recalled = event.code == ui::EventCode::AlertKey && event.key == historyKey;
    const Level taken = DeclaredForm::TakeEvent();
    if (recalled) enableGroups();
    return taken;
}

Level ReportFormatForm::TakeSelected() {
    // When pairs_ fills the selected To from its From, the screen is updated and the From's
    // description is copied beside the To.
    if (request != Request::View && pairs_.fill(field())) {
        form().update(field());
        for (const DescriptionFill& fill : descriptionFills_) {
            if (control(fill.to) != field()) continue;
            const int shown = control(fill.toDescription);
            form().change(shown, form().control(control(fill.fromDescription)).text);
            form().display(shown);
        }
    }
    return DeclaredForm::TakeSelected();
}

void ReportFormatForm::stackRadios(int option, int step) {
    const ui::Control& group = form().control(option);
    // The radios must be numbered right after the option control; the loop stops at the first
    // non-radio. For an option at x 8, y 100, width 130: the radios go at x 14, width 118, y 110,
    // 121, 132.
    const int x = group.x + 6, width = group.width - 12;
    int y = group.y + 10;
    for (int radio = option + 1; radio <= form().controlCount() && form().control(radio).type == ui::ControlType::Radio;
         ++radio, y += step) {
        ui::Control& placed = form().control(radio);
        placed.x = x;
        placed.y = y;
        placed.width = width;
        placed.height = 10;
    }
}

void ReportFormatForm::loadDefaults() {
    // Only the first button, Yes, goes on.
    if (ui::message("Are you sure you want to replace the displayed|limits with default limits?",
                    "Confirm Loading Default Limits",
                    member_.defaultsAskedAsWarning ? ui::MessageIcon::Exclamation : ui::MessageIcon::Question,
                    "&Yes|&No") != 1)
        return;
    // The screen's values are taken into POL first, so that the kept title is the one typed.
    form().update();
    const POLimitsRecord kept = POL;
    // The record is cleared but keeps its LimitID and title, so the save writes over the same row.
    // Report and owner are set as PrimeFields sets them, then the defaults are applied.
    POLimits.clear();
    POL.LimitID = kept.LimitID;
    POL.ReportTitle = kept.ReportTitle;
    POL.Report = member_.reportKey;
    POL.UserID = GLO.USERID.view();
    if (primeDefaults_) primeDefaults_();
    form().display();
    // The groups follow the select boxes the defaults set.
    enableGroups();
}

void ReportFormatForm::editLimitList(void (*editor)()) const {
    // The editor learns of a view through the global request.
    if (request == Request::View) globalRequest() = toByte(Request::View);
    editor();
}

// The format is written as shown and printed; the form stays open on it. A write that fails
// says so and nothing is printed. A format opened to view is printed as it is stored.
void ReportFormatForm::saveAndPrint() {
    form().update();
    // A failed save shows the thread's error and prints nothing.
    if (saveAhead() != Level::Benign) {
        ui::message(threadError().text + " Saving POLimits", "", ui::MessageIcon::Exclamation);
        return;
    }
    // shown keeps the saved values in case the row cannot be read back.
    const POLimitsRecord shown = POL;
    GLO.REPORTFILTER = std::to_string(shown.LimitID.get());
    (printOf_ ? printOf_() : print_)();
    restorePrintPreview();
    // The report read the formats through this thread's buffer: the form's row is read again.
    POLimits.clear();
    // The row is looked up by the id filteredLimitId gives.
    POL.LimitID = filteredLimitId();
    ReadStatus read;
    if (!read.took(POLimits.get(POLimitsRecord::KeyLimitID))) {
        // When warnOfFailedRead did not warn, a general message is shown; either way POL returns
        // to the saved values.
        if (!warnOfFailedRead(read))
            ui::message(threadError().text + " Getting POLimits", "", ui::MessageIcon::Exclamation);
        POL = shown;
    }
    form().display();
}

}  // namespace krv
