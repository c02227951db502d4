/*
 * Edits one saved serial number report format through a ReportFormatForm built from a spec of item
 * and category ranges, an inactive box, the report type, and serial-number and job ranges. The
 * serial range is typed into SerialEntries, which live beside POL rather than in it. PrimeUpdate
 * joins each bound from POL's cost code and equipment fields, and keepSerialRange splits them back
 * before OK or Print hands control to the family. The report type letter in SortDetail decides
 * whether Select Jobs and the job range can be used. That is checked again after the type, the
 * jobs box or Defaults is accepted.
 */
#include "reports/serial/update_in_serial_limits.h"

#include "frame/form/form.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/serial/browse_in_serial_limits.h"
#include "reports/serial/serial_events.h"
#include "suite/krvjc.h"

namespace krv {
namespace {

using namespace form;

// Named once here because both the spec and showReportType refer to the jobs box and the jobs
// group.
constexpr ControlName selectJobs{"?POL:SelectedJobs"};
constexpr ControlName jobGroup{"?JOBGROUP"};

// The serial-number range as typed. A format keeps 20 characters of each bound, so the
// entries take no more.
struct SerialEntries {
    // Held on the window, not in POL: keepSerialRange copies them into POL's split fields.
    FixedString<20> serialFrom;
    FixedString<20> serialTo;
};

// From and To job entries differ only in member, prompt and lookup button; both look the job up in
// JCHeader by KeyJobID.
FieldPart jobEntry(FixedString<10> POLimitsRecord::*member, std::string prompt, std::string button) {
    return entry(member, std::move(prompt))
        .lookup(JCHeader, JCHeaderRecord::KeyJobID, &JCHeaderRecord::JobID, BROWSEJCHEADER)
        .lookupButton(std::move(button))
        .history()
        .autoEntry();
}

// Defaults put the report type back to the tracking report.
void serialDefaults() { POL.SortDetail = "T"; }

// SerialEntries is listed first among the bases, so it is constructed before ReportFormatForm
// receives a spec that binds to its entries.
class UpdateINSerialLimitsWindow : private SerialEntries, public ReportFormatForm {
public:
    UpdateINSerialLimitsWindow() : ReportFormatForm(spec(*this)) { stackRadios(control(&POLimitsRecord::SortDetail)); }

    // The family primes first; any level but Benign is returned untouched. A blank type becomes T,
    // and a tracking format has its jobs box cleared, since the jobs are disabled there.
    Level PrimeUpdate() override {
        const Level primed = ReportFormatForm::PrimeUpdate();
        if (primed != Level::Benign) return primed;
        if (POL.SortDetail.blank()) POL.SortDetail = "T";
        if (POL.SortDetail == "T") POL.SelectedJobs = 0;
        // On insert both entries start empty; otherwise each is rejoined from the two fields
        // keepSerialRange splits it into.
        serialFrom =
            request == Request::Insert ? std::string() : joinedSerial(POL.CostCodeFrom.view(), POL.EqFrom.view());
        serialTo = request == Request::Insert ? std::string() : joinedSerial(POL.CostCodeTo.view(), POL.EqTo.view());
        // The form is redisplayed after the entries are set, so it shows them, and only then are
        // the job controls enabled or disabled.
        form().display();
        showReportType();
        return Level::Benign;
    }

    Level TakeAccepted() override {
        const int c = accepted();
        // The screen is taken into the fields and the serial range split into POL before the
        // family's handling runs, so that handling sees the range in POL.
        if (c == control("?OK") || c == control("?PRINT")) {
            form().update();
            keepSerialRange();
        }
        const Level taken = ReportFormatForm::TakeAccepted();
        // The family's defaults cannot reach the entries, which are not POL fields, so they are
        // emptied and shown here.
        if (c == control("?DEFAULTS")) {
            serialFrom = std::string();
            serialTo = std::string();
            form().display();
        }
        // The family enables a group by its box alone: the jobs also need the report by job.
        if (c == control(selectJobs) || c == control("?DEFAULTS")) showReportType();
        return taken;
    }

private:
    static FormatFormSpec spec(SerialEntries& entries) {
        FormatFormSpec spec{
            .member = reportMember("IN Serial"),
            .print = nullptr,
            .printOf = serialReportOf,
            .size = {0, 0, 330, 296},
            .uses = {RelateINMaster, AccessJCHeader},
            .primeDefaults = serialDefaults,
        };
        spec.add(itemRange(40));
        spec.add(categoryRange(74));
        spec.limits.push_back(
            check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(200, 22, 80, 12).history());
        spec.limits.push_back(
            option(&POLimitsRecord::SortDetail, "ReportType",
                   {{"T", "Serial Number Tracking Report"}, {"J", "Serialized Items Applied to Jobs"}})
                .at(8, 112, 200, 34)
                .history()
                .onAccepted(&UpdateINSerialLimitsWindow::reportTypeAccepted));
        // The serial entries bind to the window's SerialEntries with a 20-character picture,
        // matching what keepSerialRange can store.
        spec.add(groupedRange({.select = check("?POL:SelectedCostCodes", POL.SelectedCostCodes, "Select Serial Numbers")
                                             .at(8, 150, 100, 12)
                                             .history(),
                               .selectBox = "?POL:SelectedCostCodes",
                               .group = "?SERIALGROUP",
                               .caption = "Serial Numbers",
                               .y = 150,
                               .width = 282,
                               .held = {entry("?SerialFrom", entries.serialFrom, "From", "@s20")
                                            .promptAt(16, 170, 20, 10)
                                            .at(40, 170, 110, 12)
                                            .history()
                                            .autoEntry(),
                                        entry("?SerialTo", entries.serialTo, "To", "@s20")
                                            .promptAt(156, 170, 12, 10)
                                            .at(170, 170, 110, 12)
                                            .history()
                                            .autoEntry()}}));
        spec.add(
            groupedRange({.select = check(selectJobs, POL.SelectedJobs, "Select Jobs").at(8, 188, 80, 12).history(),
                          .selectBox = std::string(selectJobs.useName),
                          .group = std::string(jobGroup.useName),
                          .caption = "Jobs",
                          .y = 188,
                          .held = {jobEntry(&POLimitsRecord::JobFrom, "From", "?CALLLOOKUP:3")
                                       .promptAt(16, 208, 20, 10)
                                       .at(40, 208, 60, 12)
                                       .lookupButtonAt(102, 208, 12, 12),
                                   jobEntry(&POLimitsRecord::JobTo, "To", "?CALLLOOKUP:4")
                                       .promptAt(138, 208, 12, 10)
                                       .at(152, 208, 60, 12)
                                       .lookupButtonAt(214, 208, 12, 12)}}));
        // Only the item, serial and job To take their From: a category To keeps what it holds.
        spec.toFromPairs = {{"?POL:POFrom", "?POL:POTo"}, {"?SerialFrom", "?SerialTo"}, {"?POL:JobFrom", "?POL:JobTo"}};
        return spec;
    }

    // The type is not looked at while the window accepts everything before saving.
    void reportTypeAccepted() {
        // Skipping it while everything is accepted avoids toggling controls in the middle of that
        // pass.
        if (!form().acceptingAll()) showReportType();
    }

    // Select Jobs and the job range only for the report by job; the box keeps its value. A
    // format locked to another user stays as the family left it.
    void showReportType() {
        if (!form().isEnabled(control(&POLimitsRecord::ReportTitle))) return;
        // Any letter other than T counts as the report by job.
        const bool byJob = !(POL.SortDetail == "T");
        ControlGroup(*this, {selectJobs.useName}).enable(byJob);
        // The job range needs both the report by job and a checked box; unchecking the box
        // disables the range but keeps what it holds.
        ControlGroup(*this, {jobGroup.useName}).enable(byJob && POL.SelectedJobs.value == 1);
    }

    // The format keeps each bound's first ten characters in its cost code field and the
    // next ten in its equipment field.
    void keepSerialRange() {
        // For a 14-character bound A1B2C3D4E5F6G7, the cost code gets A1B2C3D4E5 and the equipment
        // field gets F6G7.
        POL.CostCodeFrom = std::string(serialFrom.view().substr(0, 10));
        POL.EqFrom = std::string(serialFrom.view().substr(10));
        POL.CostCodeTo = std::string(serialTo.view().substr(0, 10));
        POL.EqTo = std::string(serialTo.view().substr(10));
    }
};

}  // namespace
}  // namespace krv

// Builds the format window and runs it.
void UpdateINSerialLimits() {
    krv::UpdateINSerialLimitsWindow procedure;
    procedure.Run();
}
