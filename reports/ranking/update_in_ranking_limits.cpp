/*
 * Builds and runs the form for one saved Inventory Ranking format. rankingForm fills a
 * FormatFormSpec with the item, inactive, category, sort, fiscal period and date controls and the
 * ten-way ranking choice, each bound to a POL field that RankingLimits::ofFormat reads back. The
 * window only adds an Opening step that fits the period spins and stacks the radios.
 */
#include "reports/ranking/update_in_ranking_limits.h"

#include "frame/form/date_entry.h"
#include "frame/form/form.h"
#include "frame/form/vocabulary_choices.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/ranking/print_in_ranking.h"

namespace krv {
namespace {

using namespace form;

// A new format ranks by unit price at price level 1.
void rankingDefaults() {
    // Price level 1 goes into FullyReconciled, the field ofFormat reads as the price level.
    POL.FullyReconciled = 1;
    // Sequence holds the stored measure, the same field the Rank by option edits.
    POL.Sequence = stored(RankBy::UnitPrice);
}

FormatFormSpec rankingForm() {
    FormatFormSpec spec{
        .member = reportMember("IN Ranking Report"),
        .print = PrintINRanking,
        .size = {0, 0, 434, 300},
        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"},
                        {"?POL:VendorFrom", "?POL:VendorTo"},
                        {"?POL:CatFrom", "?POL:CatTo"}},
        .armingTargets = {"?POL:CatTo", "?POL:SelectedVendors"},
        .categoryArmsOk = true,
        .uses = {RelateINMasterAlias, RelateGLFiscal},
        .primeDefaults = rankingDefaults,
        // The report always prints on a landscape page: the format has no orientation to choose.
        .orientation = false,
    };
    spec.add(aliasItemRange(40));
    // Kept in Unreconciled; ofFormat takes 1 as including inactive items.
    spec.limits.push_back(
        check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(250, 22, 70, 12).history());
    spec.add(categoryRange(92));
    // The Sort by Category choice is kept in PartiallyReconciled.
    spec.limits.push_back(
        check("?POL:PartiallyReconciled", POL.PartiallyReconciled, "Sort by Category").at(8, 128, 90, 12).history());
    // The fiscal period range lives in SelectedVendors, VendorFrom and VendorTo, which ofFormat
    // reads as the tickets' periods.
    spec.add(fiscalPeriodRange({.select = &POLimitsRecord::SelectedVendors,
                                .from = &POLimitsRecord::VendorFrom,
                                .to = &POLimitsRecord::VendorTo,
                                .picture = "@n_6b",
                                .y = 142,
                                .group = "?FISCALGROUP"}));
    // The Rank by radios list the measures in the same order as the switch in rankingMeasure.
    spec.limits.insert(
        spec.limits.end(),
        {
            groupBox("?GROUP5", "Dates").at(8, 180, 284, 24),
            dateSpin(&POLimitsRecord::DateFrom, "From").promptAt(16, 190, 20, 10).at(40, 190, 60, 12).history(),
            calendarButton("?POPCALENDAR", "?POL:DateFrom", POL.DateFrom).at(102, 190, 12, 12),
            dateSpin(&POLimitsRecord::DateTo, "To").promptAt(120, 190, 12, 10).at(134, 190, 60, 12).history(),
            calendarButton("?POPCALENDAR:2", "?POL:DateTo", POL.DateTo).at(196, 190, 12, 12),
            check("?POL:SelectedDates", POL.SelectedDates, "Select Dates").at(216, 190, 70, 12).history(),
            endGroupBox(),
            option(&POLimitsRecord::Sequence, "Rank by:",
                   radiosOf({RankBy::UnitPrice, RankBy::UnitCost, RankBy::TargetProfit, RankBy::TargetMargin,
                             RankBy::UnitsSold, RankBy::GrossRevenue, RankBy::CostOfGoodsSold, RankBy::GrossProfit,
                             RankBy::GrossMargin, RankBy::MarginVariance}))
                .at(326, 40, 100, 124)
                .history(),
        });
    return spec;
}

class UpdateINRankingLimitsWindow : public ReportFormatForm {
public:
    UpdateINRankingLimitsWindow() : ReportFormatForm(rankingForm()) {}

    void Opening() override {
        // Runs as the window opens, after the controls exist, so both steps can reach them.
        fitFiscalPeriodSpins(*this, control(&POLimitsRecord::VendorFrom), control(&POLimitsRecord::VendorTo));
        stackRadios(control(&POLimitsRecord::Sequence));
    }
};

}  // namespace
}  // namespace krv

void UpdateINRankingLimits() {
    krv::UpdateINRankingLimitsWindow procedure;
    procedure.Run();
}
