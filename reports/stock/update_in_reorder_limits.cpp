#include "reports/stock/update_in_reorder_limits.h"

#include "frame/form/checked_entry.h"
#include "frame/form/form.h"
#include "items/browse_in_master.h"
#include "reports/formats/report_format_form.h"
#include "reports/stock/print_in_reorder.h"

namespace krv {
namespace {

using namespace form;

// An item picked for the item entry holding `value`, the entry's value offered first.
void pickItem(FixedString<20>& value) {
    INM.ItemID = value.view();
    if (runPicker(BrowseINMaster)) value = INM.ItemID.view();
}

DropListPart categoryCombo(FixedString<50> POLimitsRecord::*member, std::string prompt) {
    return dropList(member, std::move(prompt))
        .over(RelateDropList, DropListRecord::KeyFieldName, &DropListRecord::StringVal)
        .range(&DropListRecord::FieldName, "INM Category")
        .typedText();
}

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
                  entry(&POLimitsRecord::POFrom, "From").promptAt(16, 54, 20, 10).at(40, 54, 80, 12)
                      .history().autoEntry(),
                  lookupButton("?CALLLOOKUP", "?POL:POFrom", [] { pickItem(POL.POFrom); }).at(122, 54, 12, 12),
                  entry(&POLimitsRecord::POTo, "To").promptAt(138, 54, 12, 10).at(152, 54, 80, 12)
                      .history().autoEntry(),
                  lookupButton("?CALLLOOKUP:2", "?POL:POTo", [] { pickItem(POL.POTo); }).at(234, 54, 12, 12),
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

private:
    // An item id that no item has opens the item picker on it.
    Level limitAccepted(int c) override {
        if (c == control("?POL:POFrom") &&
            !lookedUp(*this, "?POL:POFrom", POL.POFrom, INMaster, INMasterRecord::KeyItemID, INM.ItemID, BrowseINMaster))
            return Level::Notify;
        if (c == control("?POL:POTo") &&
            !lookedUp(*this, "?POL:POTo", POL.POTo, INMaster, INMasterRecord::KeyItemID, INM.ItemID, BrowseINMaster))
            return Level::Notify;
        return Level::Benign;
    }
};

}  // namespace
}  // namespace krv

void UpdateINReorderLimits() {
    krv::UpdateINReorderLimitsWindow procedure;
    procedure.Run();
}
