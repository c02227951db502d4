#include "items/item_bill_of_materials.h"

#include <string>

#include "frame/neighbour_services.h"
#include "items/item_report_buffers.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"
#include "records/globals.h"

namespace krv {
namespace {

enum Choice { Expanded = 1, Contracted = 2, ListBox = 3 };

constexpr const char* listBoxTitle = "Bill of Materials from Item Entry 2";
constexpr const char* treeTitle = "Bill of Materials from Item Entry";

void reportFailure(const std::string& operation) {
    ui::message(threadError().text + operation, "Bill of Materials", ui::MessageIcon::Exclamation);
}

// Writes the format that prints `itemId` as chosen; 0 when it could not be written.
std::uint32_t insertFormat(const std::string& itemId, int choice) {
    AccessPOLimits.Open();
    AccessPOLimits.PrimeRecord();
    std::uint32_t id = 0;
    if (AccessPOLimits.TryPrimeAutoInc() != Level::Benign) {
        reportFailure(" Numbering POLimits");
    } else {
        POL.Report = "IN Bill of Materials";
        POL.ReportTitle = choice == ListBox ? listBoxTitle : treeTitle;
        POL.Sequence = "2";
        POL.SelectedPONumbers = 1;
        POL.POFrom = itemId;
        POL.POTo = itemId;
        POL.SortDetail = "B";
        POL.Orientation = "L";
        POL.FullyReconciled = choice == Expanded ? 1 : 0;
        if (AccessPOLimits.TryInsert() == Level::Benign) id = POL.LimitID;
        else {
            reportFailure(" Inserting POLimits");
            AccessPOLimits.CancelAutoInc();
        }
    }
    AccessPOLimits.Close();
    return id;
}

// Removes the format `id`, and nothing else: the report may have left another one in the
// buffer.
void deleteFormat(std::uint32_t id) {
    AccessPOLimits.Open();
    AccessPOLimits.PrimeRecord();
    POL.LimitID = id;
    if (AccessPOLimits.TryFetch(POLimitsRecord::KeyLimitID) != Level::Benign ||
        AccessPOLimits.TryDeleteRecord() != Level::Benign)
        reportFailure(" Deleting POLimits");
    AccessPOLimits.Close();
}

}  // namespace

bool printItemBillOfMaterials() {
    const int choice =
        ui::message("Please indicate whether you wish to print the report fully expanded, |fully contracted, or "
                    "acccording to the list box above.",
                    "Select a Printing Format", ui::MessageIcon::Question, "&Expanded|&Contracted|&List Box|Cancel");
    if (choice != Expanded && choice != Contracted && choice != ListBox) return false;
    const std::string itemId = INM.ItemID.clipped();
    runKeepingItemForm([&] {
        const std::uint32_t format = insertFormat(itemId, choice);
        if (format == 0) return;
        GLO.REPORTFILTER = std::to_string(format);
        PrintBillOfMaterials();
        deleteFormat(format);
    });
    return true;
}

}  // namespace krv
