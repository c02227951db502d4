/*
 * Lists the items and, from three buttons, runs the conversion, vendor price or component update
 * procedure on the highlighted item, then shows a line counting that item's rows in the three
 * files. Before each procedure, `open` re-reads the highlighted row. It puts that item's id alone
 * in the bundle request queue and sets the global request to Insert. `rowsOf` does the counting,
 * and `ItemParts` is the procedure that runs the window.
 */
#include "tests/items/web_host/item_parts_window.h"

#include <string>

#include "frame/form/form.h"
#include "items/update_in_asmbly.h"
#include "items/update_in_cnvrt.h"
#include "items/update_in_vendor.h"
#include "records/bundle_queues.h"

namespace krv::test {
namespace {

using namespace form;

// The rows of `file` whose item id (read by `itemOf` from the file's buffer) is `itemId`.
template <class ItemOf>
int rowsOf(FileManager& file, const KeyRef& key, const std::string& itemId, ItemOf itemOf) {
    // Counting stops at the first row with another item id, so the key must order rows by item id
    // first.
    int rows = 0;
    file.Open();
    file.PrimeRecord();
    // Sets the buffer's item id so that `SetKey` positions on that item's rows.
    itemOf() = itemId;
    if (file.SetKey(key).found())
        while (file.TryNext().found() && itemOf().clipped() == itemId) ++rows;
    file.Close();
    return rows;
}

class ItemPartsWindow : public DeclaredForm {
public:
    ItemPartsWindow() : DeclaredForm(declaration()) {}

private:
    FormSpec declaration() {
        return {.procedure = "ItemParts",
                .caption = "Item Parts",
                .size = {0, 0, 320, 200},
                .parts = {list("?BROWSE", RelateINMaster).at(4, 4, 240, 160)
                              .column(&INMasterRecord::ItemID, "Item ID", 60)
                              .column(&INMasterRecord::Description, "Description", 170)
                              .sort(INMasterRecord::KeyItemID),
                          show("?SUMMARY", summary_, "@s60").at(4, 170, 240, 10),
                          button("?CONVERSION", "Conversion", [this] { open(UpdateINCnvrt); }).at(250, 4, 64, 14),
                          button("?VENDOR", "Vendor Price", [this] { open(UpdateINVendor); }).at(250, 22, 64, 14),
                          button("?COMPONENT", "Component", [this] { open(UpdateINAsmbly); }).at(250, 40, 64, 14),
                          button("?CLOSE", "Close", Action::Close).at(250, 180, 64, 14)}};
    }

    // Adds a row through `procedure` for the highlighted item, which is the only item a
    // new component may not be.
    void open(void (*procedure)()) {
        // If the row cannot be read again as it stands, nothing is queued and no procedure runs.
        if (browse("?BROWSE").UpdateViewRecord() != Level::Benign) return;
        {
            // The inner block releases the queue lock before `procedure()` runs.
            auto bundles = lockBundleQueues();
            // Emptying the queue first leaves the highlighted item as its only row.
            bundles->RQ.free();
            bundles->RQ.buffer().RQITEMID = INM.ItemID;
            bundles->RQ.add();
        }
        // The id is copied before the procedure runs, so the counts use the item that was queued.
        const std::string itemId = INM.ItemID.clipped();
        GLO.GLOBALREQUEST = toByte(Request::Insert);
        procedure();
        // For example, an item BOLT with two conversion rows and no others reads "BOLT: 2
        // conversions, 0 vendor lines, 0 components".
        summary_ = itemId + ": " +
                   std::to_string(rowsOf(AccessINCnvrt, INC.KeyItemUnit, itemId, []() -> auto& { return INC.ItemID; })) +
                   " conversions, " +
                   std::to_string(rowsOf(AccessINVendor, INV.KeyItemID, itemId, []() -> auto& { return INV.ItemID; })) +
                   " vendor lines, " +
                   std::to_string(rowsOf(AccessINAsmbly, INA.KeyItemID, itemId, []() -> auto& { return INA.ItemID; })) +
                   " components";
        // Redraws the window so the summary control shows the new `summary_`.
        form().display();
    }

    FixedString<60> summary_;
};

}  // namespace

void ItemParts() {
    ItemPartsWindow procedure;
    procedure.Run();
}

}  // namespace krv::test
