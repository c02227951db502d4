#pragma once
// The form of one saved format of a report: its title, owner and lock, the report's own
// limit groups and options, and the orientation, with Load Defaults and Save and Print. A
// report's form is this form with its limit parts, groups and From-To pairs; what the family
// cannot say, the report says in hooks on its own parts. A report whose formats have no owner
// asks for the reduced form, without the owner, the lock and Load Defaults.
//
//     class UpdateINReorderLimitsWindow : public ReportFormatForm {
//         UpdateINReorderLimitsWindow() : ReportFormatForm({.member = reportMember("IN Reorder"), ...}) {}
//     };
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/form/control_group.h"
#include "frame/form/declared_form.h"
#include "frame/form/ok_arming.h"
#include "frame/form/to_from_fill.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_browse.h"
#include "reports/formats/report_members.h"

namespace krv {

// A check box and the controls it enables while it is ticked.
struct LimitGroup {
    std::string selectBox;
    std::vector<std::string> controls;
};

struct FormatFormSpec {
    // Puts a range's controls after the limits so far and its box's group after the groups.
    void add(RangeBlock range);

    const ReportMember& member;
    ReportProcedure print;                  // the report Save and Print runs
    ReportChoice printOf = nullptr;         // set instead of `print`: chooses it from the format in POL
    std::string printText = "Save and &Print";  // the text of its button
    form::Box size = {};
    std::string icon = {};                       // the window's icon; blank for none
    std::vector<form::Part> limits = {};         // after the owner and lock, before the orientation
    std::vector<form::Part> trailing = {};       // after the buttons: left open on a locked format
    std::vector<LimitGroup> groups = {};
    std::vector<std::pair<std::string, std::string>> toFromPairs = {};   // From and To entries
    std::vector<DescriptionFill> descriptionFills = {};
    std::vector<std::string> armingTargets = {}; // where an armed OK moves the focus (1, 2, ...)
    // A category accepted while the person edits arms the next OK: it moves on to the first
    // target from the From category, to the second from the To, instead of saving.
    bool categoryArmsOk = false;
    std::vector<form::FileUse> uses = {};        // the limits' lookup files
    std::function<void()> primeDefaults = {};    // the report's own values of a new format and of
                                                 // Load Defaults, after its key and owner
    // The reduced form: no owner, lock or Load Defaults. A format made in it has no owner and
    // opens for a change whatever its lock.
    bool reduced = false;
    // Whether the format chooses its page's orientation; a report that always prints one way
    // leaves the stored orientation as it is.
    bool orientation = true;
};

// `spec` with the range's controls ahead of every limit it states, and its box's group added.
FormatFormSpec rangeFirst(FormatFormSpec spec, RangeBlock range);

class ReportFormatForm : public form::DeclaredForm {
public:
    explicit ReportFormatForm(FormatFormSpec spec);

    std::string Caption() const override;
    void PrimeFields() override;
    Level PrimeUpdate() override;
    Level TakeAccepted() override;
    Level TakeEvent() override;
    Level TakeSelected() override;

protected:
    form::OkArming& arming() { return arming_; }
    // The radios of the option group `option` one under the other inside it, `step` apart.
    void stackRadios(int option, int step = 11);
    // Runs the suite's editor of the format's list limits (UPDATELIMLIST, BROWSELIMLISTUD),
    // set up by the caller; a format opened to view shows them to view.
    void editLimitList(void (*editor)()) const;

private:
    static form::FormSpec declaration(const FormatFormSpec& spec);
    void enableGroups();
    void loadDefaults();
    void saveAndPrint();

    const ReportMember& member_;
    ReportProcedure print_;
    ReportChoice printOf_;
    std::function<void()> primeDefaults_;
    bool reduced_;
    bool categoryArmsOk_;
    std::vector<LimitGroup> groupSpecs_;
    std::vector<std::pair<int, form::ControlGroup>> groups_;   // select box, its controls
    bool orientation_;
    form::ToFromFill pairs_;
    std::vector<DescriptionFill> descriptionFills_;
    form::OkArming arming_;
};

}  // namespace krv
