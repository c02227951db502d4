// Stands in for the item form until it lands: the item's id and description, written
// through the item file's relation manager by the request (a delete takes the item's prices,
// vendor lines, conversions, members, notes and photograph with it).
#include "items/update_in_master.h"

#include "frame/form/form.h"

namespace krv {
namespace {

using namespace form;

class UpdateINMasterStandIn : public DeclaredForm {
public:
    UpdateINMasterStandIn()
        : DeclaredForm({.procedure = "UpdateINMaster",
                        .caption = "Inventory Item Entry",
                        .size = {0, 0, 320, 80},
                        .file = RelateINMaster,
                        .parts = {
                            entry(&INMasterRecord::ItemID, "Item ID").promptAt(8, 4, 50, 10).at(60, 4, 70, 12)
                                .fixedWhenChanged().upper().identity(INMasterRecord::KeyItemID),
                            entry(&INMasterRecord::Description, "Description").promptAt(8, 20, 50, 10)
                                .at(60, 20, 240, 12),
                            button("?OK", "OK", Action::Ok).at(200, 60, 45, 14),
                            button("?CANCEL", "Cancel", Action::Cancel).at(250, 60, 45, 14),
                        }}) {}

    void PrimeFields() override { INM.Active = 1; }
};

}  // namespace
}  // namespace krv

void UpdateINMaster() {
    krv::UpdateINMasterStandIn procedure;
    procedure.Run();
}
