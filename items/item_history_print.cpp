/*
 * Asks whether to print the item's history now or to pick among saved history limits. Print Now
 * fills a temporary format covering only the item in the INMaster buffer and runs reports.print
 * through it; View Limits opens reports.browseFormats. ItemFormBuffersKept is built before either
 * path, so it lives until the chosen procedure returns.
 */
#include "items/item_history_print.h"

#include "items/item_form_printing.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"

namespace krv {
namespace {

// Matches the button order in "&Print Now|&View Limits", with 0 for a box closed without a choice.
enum PrintChoice { closed = 0, printNow = 1, viewLimits = 2 };

// The format of the item's whole history: every kind of movement, active items only.
void fillHistoryFormat(const std::string& itemId) {
    // Both ends of the range are the same item id, so the format selects that one item.
    POL.Report = "IN History List";
    POL.ReportTitle = "History List From Item Entry";
    POL.SelectedPONumbers = 1;
    POL.POFrom = itemId;
    POL.POTo = itemId;
    POL.SortDetail = "I";
    POL.SelectedRef = 1;
    POL.SelectedCostCodes = 1;
    POL.SelectedEquipment = 1;
    POL.PartiallyReconciled = 1;
    POL.FullyReconciled = 1;
    POL.Orientation = "P";
}

}  // namespace

void printItemHistory(const HistoryReports& reports) {
    const std::string itemId = INM.ItemID.clipped();
    const int choice = ui::message("Please indicate whether you wish to print a History Report for Item|" + itemId +
                                       " now, or select from a list of History Report limits.",
                                   "Select a Printing Procedure", ui::MessageIcon::Question, "&Print Now|&View Limits");
    // Closing the box prints nothing and opens nothing.
    if (choice == closed) return;
    ItemFormBuffersKept kept;
    if (choice == viewLimits) {
        GLO.GLOBALREPORTLIMIT = 0;   // the formats' browse starts from no chosen favourite
        reports.browseFormats();
    } else {
        // Any choice other than View Limits lands here. The format is filled from the captured id
        // inside the callback, not before the call.
        printThroughTemporaryFormat([&itemId] { fillHistoryFormat(itemId); }, reports.print);
    }
}

}  // namespace krv
