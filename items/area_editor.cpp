#include "items/area_editor.h"

#include "platform/classlib/browse_class.h"

#include "items/location_id_check.h"
#include "items/location_stock.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"
#include "records/globals.h"
#include "records/in_bin.h"
#include "records/in_loc.h"

namespace krv {

void AreaEditor::Init(BrowseClass& browse, RelationManager& relation) {
    BrowseEIPManager::Init(browse, relation);
    browse_ = &browse;
    binEditor_.Init(1, INBN.BinID, "@s10");
    descriptionEditor_.Init(2, INBN.Description, "@s60");
    AddEditor(binEditor_);
    AddEditor(descriptionEditor_);
    markIdentityKey(INBN.KeyLocBin, binEditor_.column());
    enterAction = EIPAction::Remain;
    tabAction = EIPAction::Remain;
    arrowAction = EIPAction::Remain | EIPAction::RetainColumn;
    focusLossAction = EIPAction::Default;
    deleteAction = EIPAction::Always;
}

int AreaEditor::Edit(bool insert, int column) {
    // Nothing to edit while the form only shows the location or another tab hides the list.
    if (viewOnly || !window_.isVisible(browse_->listControl())) return Level::Notify;
    if (insert && !locationIdGiven()) return Level::Notify;
    if (int rc = BrowseEIPManager::Edit(insert, column)) return rc;
    originalBin_ = insert ? std::string() : INBN.BinID.clipped();
    return Level::Benign;
}

void AreaEditor::PrimeRecord() {
    BrowseEIPManager::PrimeRecord();
    INBN.LocationID = INL.LocationID;
}

void AreaEditor::BeforeAction(int action) {
    if (action == EIPAction::Cancel) return;
    const bool onBin = editColumn() == binEditor_.column();
    const EditEntryClass& edited = onBin ? binEditor_ : descriptionEditor_;
    autoEntry_.Update(onBin ? "EIP:INBN:BinID" : "EIP:INBN:Description", window_.control(edited.control()).text);
    if (!inserting()) keepStockedBin();
}

int AreaEditor::Delete() {
    if (viewOnly || browse_->UpdateViewRecord() != Level::Benign) return Level::Notify;
    const AreaStock stock = areaStock(INL.LocationID, INBN.BinID);
    if (stock.rows == 0) return BrowseEIPManager::Delete();
    const std::string text =
        stock.rows > 1
            ? " has determined that the following items are stored in this area at the quantities indicated:||" +
                  stock.items +
                  "||The area cannot be deleted until these items are removed using Pick Tickets, Adjustments or AR "
                  "Invoicing."
            : " has determined that the following item is stored in this area at the quantity indicated:||" +
                  stock.items +
                  "||The area cannot be deleted until this item is removed using Pick Tickets, Adjustments or AR "
                  "Invoicing.";
    ui::message(GLO.GNAME.clipped() + text, "Unable to Delete Area", ui::MessageIcon::Exclamation);
    return Level::Notify;
}

void AreaEditor::keepStockedBin() {
    window_.update(binEditor_.control());
    if (INBN.BinID == originalBin_ || areaStock(INL.LocationID, originalBin_).rows == 0) return;
    ui::message(GLO.GNAME.clipped() +
                    " has determined that items are stored in this area||The area cannot be renamed until these "
                    "items are removed using Pick Tickets, Adjustments or AR Invoicing.",
                "Unable to Rename Area", ui::MessageIcon::Exclamation);
    window_.change(binEditor_.control(), originalBin_);
}

}  // namespace krv
