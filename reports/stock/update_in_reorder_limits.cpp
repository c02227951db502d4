#include "reports/stock/update_in_reorder_limits.h"

#include "frame/form/form.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/stock/print_in_reorder.h"

namespace krv {
namespace {

using namespace form;

class UpdateINReorderLimitsWindow : public ReportFormatForm {
public:
    UpdateINReorderLimitsWindow()
        : ReportFormatForm({
              .member = reportMember("IN Reorder"),
              .print = PrintINReorder,
              .size = {0, 0, 260, 200},
              .limits = {
                  check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(160, 22, 80, 12),
                  check("?POL:SelectedPONumbers", POL.SelectedPONumbers, "Select Items").at(8, 40, 80, 12),
                  itemEntry(&POLimitsRecord::POFrom, "From", "?CALLLOOKUP").promptAt(16, 54, 20, 10)
                      .at(40, 54, 80, 12).lookupButtonAt(122, 54, 12, 12),
                  itemEntry(&POLimitsRecord::POTo, "To", "?CALLLOOKUP:2").promptAt(138, 54, 12, 10)
                      .at(152, 54, 80, 12).lookupButtonAt(234, 54, 12, 12),
                  check("?POL:SelectedCat", POL.SelectedCat, "Select Categories").at(8, 74, 80, 12),
                  categoryCombo(&POLimitsRecord::CatFrom, "From").promptAt(16, 88, 20, 10).at(40, 88, 90, 12),
                  categoryCombo(&POLimitsRecord::CatTo, "To").promptAt(138, 88, 12, 10).at(152, 88, 90, 12),
              },
              .groups = {{"?POL:SelectedPONumbers", {"?POL:POFrom", "?CALLLOOKUP", "?POL:POTo", "?CALLLOOKUP:2"}},
                         {"?POL:SelectedCat", {"?POL:CatFrom", "?POL:CatTo"}}},
              .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}},
              .armingTargets = {"?POL:CatTo", "?OK"},
              .uses = {RelateINMaster},
          }) {}

};

}  // namespace
}  // namespace krv

void UpdateINReorderLimits() {
    krv::UpdateINReorderLimitsWindow procedure;
    procedure.Run();
}
