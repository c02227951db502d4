/*
 * Asks which printing format the user wants. Unless the user cancels, it fills the POL
 * report-limit buffer for a one-item bill of materials and prints through a temporary format.
 * ItemFormBuffersKept guards the item form's buffers while the print runs.
 */
#include "items/item_bill_of_materials.h"

#include <string>

#include "frame/neighbour_services.h"
#include "items/item_form_printing.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

// The message's button numbers, in the order of its button list. Cancel, or any other result,
// returns false.
enum Choice { Expanded = 1, Contracted = 2, ListBox = 3 };

}  // namespace

bool printItemBillOfMaterials(const std::function<void()>& shareListedTree) {
    const int choice =
        ui::message("Please indicate whether you wish to print the report fully expanded, |fully contracted, or "
                    "acccording to the list box above.",
                    "Select a Printing Format", ui::MessageIcon::Question, "&Expanded|&Contracted|&List Box|Cancel");
    if (choice != Expanded && choice != Contracted && choice != ListBox) return false;
    const std::string itemId = INM.ItemID.clipped();
    ItemFormBuffersKept kept;
    printThroughTemporaryFormat(
        [&] {
            POL.Report = "IN Bill of Materials";
            POL.ReportTitle = choice == ListBox ? "Bill of Materials from Item Entry 2" : "Bill of Materials from Item Entry";
            POL.Sequence = stored(BomReport::ItemScope);
            POL.SelectedPONumbers = 1;
            // From and to are the same id, so the report covers only this item.
            POL.POFrom = itemId;
            POL.POTo = itemId;
            POL.SortDetail = stored(BomSorting::ByBundle);
            POL.Orientation = "L";
            POL.FullyReconciled = choice == Expanded ? 1 : 0;
            POL.Unreconciled = 1;  // the item's own tree, whether the item is active or not
        },
        [&] {
            // Only the list-box choice shares the form's tree; the other two choices leave the
            // report to build its own.
            if (choice == ListBox) shareListedTree();
            printItemFormBillOfMaterials(choice == ListBox);
        });
    return true;
}

}  // namespace krv
