/*
 * Declares the single-list adjustments window. The shared adjustment list is ranged to the batch
 * id held in adjustmentBatchID. Insert, Change and Delete go through ask to the list steps. Other
 * buttons run the physical count, the proof listing, posting and the training video. After each
 * action the list is either reset from the buffer or sorted again, so it shows the rows as they
 * now stand.
 */
#include "transactions/adjustments/browse_in_adjust.h"

#include "frame/form/form.h"
#include "frame/print_mode_popup.h"
#include "platform/runtime/ui/keys.h"
#include "records/ticket_lines.h"
#include "suite/krvmisc.h"
#include "transactions/adjustments/adjustment_list_steps.h"
#include "transactions/adjustments/print_in_adjust_proof.h"
#include "transactions/adjustments/update_in_adjust.h"
#include "transactions/batches/launch_posting.h"
#include "transactions/counts/enter_inventory_count.h"

namespace krv {
namespace {

using namespace form;

class BrowseINAdjustWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    // The print mode popup is tied to the proof button's control and is added to the window once
    // it opens.
    BrowseINAdjustWindow() : DeclaredForm(declaration()), printMode_(form(), control("?Proof")) {}

    void Opening() override { addItem(printMode_); }

    // Clears the description global that the adjustment form fills, so no description remains
    // after the window closes.
    Level Kill() override {
        TransDescription.clear();
        return DeclaredForm::Kill();
    }

private:
    FormSpec declaration() {
        return {
            .procedure = "BrowseINAdjust",
            .caption = "Inventory Adjustments",
            .icon = "in.ico",
            .size = {0, 0, 420, 250},
            .helpPage = "html/IN_Adjustments.htm",
            .uses = {RelateINBatch, RelateINMaster, RelateINPurch, RelateNetUser, RelateUserFile, AccessUserLog,
                     AccessINTkDet},
            .parts = {
                groupBox("?Group2", "Unposted Adjustments").at(2, 2, 354, 206),
                adjustmentList("?List")
                    .at(4, 14, 350, 190)
                    .range(&INTicketRecord::BatchID, std::to_string(adjustmentBatchID))
                    .ask([this](Request request) { return ask(request); }),
                endGroupBox(),
                sendTo("?SendTo", [] { return std::string("Unposted Inventory Adjustments"); })
                    .tip("Send List Contents To...")
                    .at(360, 14, 55, 14),
                button("?PhysicalCount", "Retrieve Physical Count", [this] { physicalCount(); }).at(360, 32, 55, 24),
                button("?Insert", "&Insert", Action::Insert).at(360, 60, 55, 14),
                button("?Change", "&Change", Action::Change).at(360, 78, 55, 14),
                button("?Delete", "&Delete", Action::Delete).at(360, 96, 55, 14),
                button("?Training", {}, [this] { playTraining(); })
                    .icon("~training.ico")
                    .tip("Play training video")
                    .at(360, 114, 55, 14),
                button("?Close", "Close", Action::Close).at(360, 190, 55, 14),
                button("?Help", "Help", Action::Help).at(360, 208, 55, 14),
                groupBox("?Group1", "Adjustment Functions").at(2, 212, 192, 34),
                button("?Proof", "Print Proof Listing", [this] { proof(); }).at(4, 224, 90, 16),
                button("?Post", "Post Adjustments", [this] { post(); }).at(100, 224, 90, 16),
                endGroupBox(),
            }};
    }

    DeclaredBrowse& adjustments() { return browse("?List"); }

    // Insert adds adjustments to adjustmentBatchID. The callback resets the list from the buffer
    // after each added adjustment, and the list is sorted again once the run of forms ends. Change
    // and Delete first need the highlighted row read into INT.
    Response ask(Request request) {
        DeclaredBrowse& list = adjustments();
        if (request == Request::Insert) {
            insertAdjustments(adjustmentBatchID, [&list] { list.ResetFromBuffer(); });
            list.ResetSort();
            return Response::Completed;
        }
        if (list.UpdateViewRecord() != Level::Benign) return Response::Cancelled;
        const Response done = request == Request::Change ? changeAdjustment(INT.TicketID) : deleteAdjustment(INT.TicketID);
        // A completed change keeps the list on the changed row by resetting from the buffer. A
        // deletion or a cancelled change sorts the list again, since the row may be gone.
        if (done == Response::Completed && request == Request::Change) {
            list.ResetFromBuffer();
        } else {
            list.ResetSort();
        }
        return done;
    }

    // The list is sorted again afterwards, because the count may have turned into new adjustments.
    void physicalCount() {
        form().update();
        EnterInventoryCount();
        adjustments().ResetSort();
    }

    void proof() {
        PrintINAdjustProof();
        restorePrintPreview();
    }

    // The posting callback sorts the list again once posting is done, so posted adjustments leave
    // it.
    void post() {
        form().update();
        // The adjustments this window lists, those of no batch: no batch tagged elsewhere.
        LaunchPosting("Inventory Adjustments", PostingKind::adjustments, {}, [this] { adjustments().ResetSort(); });
    }

    void playTraining() {
        PLAYTRAINING("INAdjust");
        form().pressKey(ui::key::tab);
    }

    PrintModePopup printMode_;
};

}  // namespace
}  // namespace krv

// Runs the window on the stack and returns when the user closes it.
void BrowseINAdjust() {
    krv::BrowseINAdjustWindow procedure;
    procedure.Run();
}
