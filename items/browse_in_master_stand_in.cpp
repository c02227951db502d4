// Stands in for the item picker over the alias file until the item lists are built: the
// items by id, positioned on the id in the alias buffer; Select answers 1 with the item in
// the alias buffer, Close answers 2.
#include "items/browse_in_master.h"

#include "frame/form/form.h"

namespace krv {
namespace {

using namespace form;

class BrowseINMasterAliasStandIn : public DeclaredForm {
public:
    BrowseINMasterAliasStandIn()
        : DeclaredForm({.procedure = "BrowseINMasterAlias",
                        .caption = "Select From the Item File",
                        .size = {0, 0, 320, 200},
                        .parts = {list("?BROWSE:1", AccessINMasterAlias).at(4, 4, 250, 190)
                                      .column(&INMasterRecord::ItemID, "Item ID", 60)
                                      .column(&INMasterRecord::Description, "Description", 180)
                                      .sort(INMasterRecord::KeyItemID),
                                  button("?SELECT:2", "&Select", Action::Select).at(262, 4, 50, 14),
                                  button("?CLOSE", "Cl&ose", Action::Close).at(262, 180, 50, 14)}}) {}
};

}  // namespace
}  // namespace krv

void BrowseINMasterAlias() {
    krv::BrowseINMasterAliasStandIn procedure;
    procedure.Run();
}
