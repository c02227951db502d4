#include "items/area_editor.h"

#include "frame/failed_read_warning.h"
#include "items/location_stock.h"
#include "items/owner_id_check.h"
#include "platform/classlib/browse_class.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"
#include "records/globals.h"
#include "records/in_bin.h"
#include "records/in_loc.h"
#include "records/short_write.h"

namespace krv {
namespace {

constexpr int binColumn = 1;

// A buffer of its own for looking for another area, so that the row being written stays as
// it is.
thread_local INBinRecord otherArea;
thread_local File areaCheck(&INBinRecord::declaration, &otherArea);

}  // namespace

Level AreaEditor::Edit(bool insert, int column) {
    if (!editable()) return Level::Notify;
    if (insert && !locationIdGiven()) return Level::Notify;
    if (Level rc = ListEditor::Edit(insert, column); rc != Level::Benign) return rc;
    originalBin_ = insert ? std::string() : INBN.BinID.clipped();
    return Level::Benign;
}

void AreaEditor::BeforeAction(int action) {
    ListEditor::BeforeAction(action);
    if (action != EIPAction::Cancel && !inserting()) keepStockedBin();
}

Level AreaEditor::Delete() {
    if (viewOnly || browse().UpdateViewRecord() != Level::Benign) return Level::Notify;
    ReadStatus read;
    const AreaStock stock = areaStock(INL.LocationID, INBN.BinID, read);
    if (warnOfFailedRead(read)) return Level::Notify;
    if (stock.rows == 0) return ListEditor::Delete();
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

// An area id names one area of a location: an id another area of the location has is
// refused in the form's own words (the check runs inside the write of the row). Areas that
// cannot be read refuse it with the record retrieval warning.
std::optional<BrowseEIPManager::Refusal> AreaEditor::RowRefusal() {
    if (openFiles({&areaCheck}) != 0) return std::nullopt;  // the write reports the file
    areaCheck.clear();
    otherArea.LocationID = INBN.LocationID;
    otherArea.BinID = INBN.BinID;
    ReadStatus read;
    const bool taken =
        read.took(areaCheck.get(INBinRecord::KeyLocBin)) && otherArea.RecordID.get() != INBN.RecordID.get();
    clearError();
    if (read.failed()) return Refusal{.column = binColumn, .read = read};
    if (!taken) return std::nullopt;
    return Refusal{"Area " + INBN.BinID.clipped() + " is at location " + INBN.LocationID.clipped() +
                       " already.|Give this area another id.",
                   "Duplicate Area", binColumn};
}

void AreaEditor::keepStockedBin() {
    const int binEditor = editorOf(binColumn).control();
    window().update(binEditor);
    if (INBN.BinID == originalBin_) return;
    // An area whose stock could not be read keeps its id too.
    ReadStatus read;
    if (areaStock(INL.LocationID, originalBin_, read).rows == 0 && !read.failed()) return;
    if (!warnOfFailedRead(read))
        ui::message(GLO.GNAME.clipped() +
                        " has determined that items are stored in this area||The area cannot be renamed until these "
                        "items are removed using Pick Tickets, Adjustments or AR Invoicing.",
                    "Unable to Rename Area", ui::MessageIcon::Exclamation);
    window().change(binEditor, originalBin_);
}

}  // namespace krv
