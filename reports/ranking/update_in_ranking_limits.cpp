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
    POL.FullyReconciled = 1;
    POL.Sequence = stored(RankBy::UnitPrice);
}

FormatFormSpec rankingForm() {
    FormatFormSpec spec{
        .member = reportMember("IN Ranking Report"),
        .print = PrintINRanking,
        .size = {0, 0, 330, 330},
        .limits =
            {
                check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(250, 22, 70, 12).history(),
                check("?POL:SelectedCat", POL.SelectedCat, "Select Categories").at(8, 86, 80, 12).history(),
                categoryCombo(&POLimitsRecord::CatFrom, "From").promptAt(16, 100, 20, 10).at(40, 100, 100, 12),
                categoryCombo(&POLimitsRecord::CatTo, "To").promptAt(150, 100, 12, 10).at(164, 100, 100, 12),
                check("?POL:PartiallyReconciled", POL.PartiallyReconciled, "Sort by Category")
                    .at(8, 116, 90, 12)
                    .history(),
            },
        .groups = {{"?POL:SelectedCat", {"?POL:CatFrom", "?POL:CatTo"}}},
        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"},
                        {"?POL:VendorFrom", "?POL:VendorTo"},
                        {"?POL:CatFrom", "?POL:CatTo"}},
        .armingTargets = {"?POL:CatTo", "?POL:SelectedVendors"},
        .categoryArmsOk = true,
        .uses = {RelateINMasterAlias, RelateGLFiscal},
        .primeDefaults = rankingDefaults,
    };
    spec.add(fiscalPeriodRange({.select = &POLimitsRecord::SelectedVendors,
                                .from = &POLimitsRecord::VendorFrom,
                                .to = &POLimitsRecord::VendorTo,
                                .picture = "@n_6b",
                                .y = 134}));
    spec.limits.insert(
        spec.limits.end(),
        {
            prompt("?GROUP5", "Dates").at(8, 166, 60, 10),
            entry(&POLimitsRecord::DateFrom, "From", "@d1b").promptAt(16, 180, 20, 10).at(40, 180, 60, 12).history(),
            calendarButton("?POPCALENDAR", "?POL:DateFrom", POL.DateFrom).at(102, 180, 12, 12),
            entry(&POLimitsRecord::DateTo, "To", "@d1b").promptAt(120, 180, 12, 10).at(134, 180, 60, 12).history(),
            calendarButton("?POPCALENDAR:2", "?POL:DateTo", POL.DateTo).at(196, 180, 12, 12),
            check("?POL:SelectedDates", POL.SelectedDates, "Select Dates").at(216, 180, 70, 12).history(),
            option(&POLimitsRecord::Sequence, "Rank by:",
                   radiosOf({RankBy::UnitPrice, RankBy::UnitCost, RankBy::TargetProfit, RankBy::TargetMargin,
                             RankBy::UnitsSold, RankBy::GrossRevenue, RankBy::CostOfGoodsSold, RankBy::GrossProfit,
                             RankBy::GrossMargin, RankBy::MarginVariance}))
                .at(220, 40, 100, 124)
                .history(),
        });
    return rangeFirst(std::move(spec), aliasItemRange(40));
}

class UpdateINRankingLimitsWindow : public ReportFormatForm {
public:
    UpdateINRankingLimitsWindow() : ReportFormatForm(rankingForm()) {}

    void Opening() override {
        fitFiscalPeriodSpins(*this, control(&POLimitsRecord::VendorFrom), control(&POLimitsRecord::VendorTo));
        stackRadios(control(&POLimitsRecord::Sequence));
        // The report always prints on a landscape page: the format has no orientation to choose.
        const int orientation = control(&POLimitsRecord::Orientation);
        for (int n = orientation;
             n == orientation || (n <= form().controlCount() && form().control(n).type == ui::ControlType::Radio); ++n)
            form().control(n).hide = true;
    }
};

}  // namespace
}  // namespace krv

void UpdateINRankingLimits() {
    krv::UpdateINRankingLimitsWindow procedure;
    procedure.Run();
}
