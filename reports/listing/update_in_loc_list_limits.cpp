/*
 * Defines the form for one saved Inventory Location Listing format and runs it. All of its work is
 * declared in the ReportFormatForm settings: the saved member, PrintINLocList as the print action,
 * the limit controls and their positions, and the record relations the form uses.
 */
#include "reports/listing/update_in_loc_list_limits.h"

#include "frame/form/form.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/listing/print_in_loc_list.h"

namespace krv {
namespace {

using namespace form;

class UpdateINLocListLimitsWindow : public ReportFormatForm {
public:
    // The Select Locations check is tied to the location group box through `groups`, and the From
    // and To entries are paired through `toFromPairs`. Their lookup buttons call lookups 3 and 4.
    // The Include Areas choice is stored in POL.SelectedPONumbers.
    UpdateINLocListLimitsWindow()
        : ReportFormatForm({
              .member = reportMember("IN Location"),
              .print = PrintINLocList,
              .size = {0, 0, 260, 150},
              .limits =
                  {
                      check("?POL:SelectedCostCodes", POL.SelectedCostCodes, "Select Locations")
                          .at(8, 24, 80, 12)
                          .history(),
                      groupBox("?LOCATIONGROUP", "Locations").at(8, 38, 240, 26),
                      locationEntry(&POLimitsRecord::CostCodeFrom, "From", "?CALLLOOKUP:3")
                          .promptAt(16, 48, 20, 10)
                          .at(40, 48, 70, 12)
                          .lookupButtonAt(112, 48, 12, 12),
                      locationEntry(&POLimitsRecord::CostCodeTo, "To", "?CALLLOOKUP:4")
                          .promptAt(138, 48, 12, 10)
                          .at(152, 48, 70, 12)
                          .lookupButtonAt(224, 48, 12, 12),
                      endGroupBox(),
                      check("?POL:SelectedPONumbers", POL.SelectedPONumbers, "Include Areas")
                          .at(8, 68, 80, 12)
                          .history(),
                  },
              .groups = {{"?POL:SelectedCostCodes", {"?LOCATIONGROUP"}}},
              .toFromPairs = {{"?POL:CostCodeFrom", "?POL:CostCodeTo"}},
              .uses = {RelateINLoc, RelateINMaster},
              .reduced = true,
          }) {}
};

}  // namespace
}  // namespace krv

void UpdateINLocListLimits() {
    krv::UpdateINLocListLimitsWindow procedure;
    procedure.Run();
}
