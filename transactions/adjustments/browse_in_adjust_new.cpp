/*
 * Declares the batched adjustments window: a taggable batch list on top and the shared adjustment
 * list below it. The lower list is ranged to INB.BatchID, which followHighlightedBatch sets to the
 * highlighted batch after every event it does not take itself. Dragging an adjustment onto another
 * batch row moves it, or copies it with Ctrl held. The tags kept in tags_ decide which batches the
 * proof listing and posting take, and with shown_ which batches the list shows. Nearly every
 * action ends in resetBoth, so both lists show the files as they now stand.
 */
#include "transactions/adjustments/browse_in_adjust_new.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "frame/form/form.h"
#include "frame/print_mode_popup.h"
#include "frame/user_record.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/ticket_lines.h"
#include "transactions/adjustments/adjustment_batch_steps.h"
#include "transactions/adjustments/adjustment_list_steps.h"
#include "transactions/adjustments/print_in_adjust_proof.h"
#include "transactions/adjustments/update_in_adjust.h"
#include "transactions/batches/batch_form_calls.h"
#include "transactions/batches/batch_in_use.h"
#include "transactions/batches/batch_tags.h"
#include "transactions/batches/launch_posting.h"
#include "transactions/counts/enter_inventory_count.h"
#include "transactions/lines/transaction_rights.h"

namespace krv {
namespace {

using namespace form;

// Batch list columns are counted from 1: the tag mark first, then the batch number that batchInRow
// reads back.
constexpr int tagColumn = 1;     // of the batch list
constexpr int batchColumn = 2;

class BrowseINAdjustNewWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    // The lower list is the drag source and the batch list the drop target under the same id
    // "List". Space and the left mouse button are alert keys on the batch list, so TakeEvent sees
    // them before the list does.
    BrowseINAdjustNewWindow()
        : DeclaredForm(declaration()), batchList_(control("?BROWSE:1")), printMode_(form(), control("?PROOF")) {
        form().control(control("?LIST")).dragId = "List";
        ui::Control& batchList = form().control(batchList_);
        batchList.dropId = "List";
        batchList.dropCursor = "~drop.cur";
        batchList.alerts.alert(ui::key::space);
        batchList.alerts.alert(ui::key::mouseLeft);
    }

    void Opening() override {
        // The user row could not be read and the person has been told; the window withdraws before
        // tags or the popup are set up.
        if (userRowUnreadable()) return withdraw();  // told
        tags_.forget();
        addItem(printMode_);
    }

    // Events on the batch list that TakeEvent takes itself end here with Notify. Only other events
    // reach the declared form and then the follow step.
    Level TakeEvent() override {
        const ui::Event& e = event();
        if (e.control == batchList_ && e.code == ui::EventCode::Drop) {
            dropped(e.row, (e.modifiers & ui::key::ctrl) != 0);
            return Level::Notify;
        }
        if (e.control == batchList_ && e.code == ui::EventCode::PreAlertKey) {
            // A left click outside the tag column gets the list's own handling. For a click in the
            // tag column, and for space, allowDefault is not called.
            if (e.key == ui::key::mouseLeft && !tagColumnClicked()) form().allowDefault();
            return Level::Notify;
        }
        if (e.control == batchList_ && e.code == ui::EventCode::AlertKey) {
            // A click first selects the row under the mouse, so the tag toggles on the clicked
            // batch rather than the one highlighted before.
            if (e.key == ui::key::mouseLeft) batches().selectRow(form().list(batchList_).mouseDownRow);
            toggleTag();
            return Level::Notify;
        }
        const Level done = DeclaredForm::TakeEvent();
        followHighlightedBatch();
        return done;
    }

    // The batches the user tagged or worked in keep the user's stamp after the window closes:
    // the next user who touches one of them is asked first.
    Level Kill() override {
        TransDescription.clear();
        tags_.forget();
        return DeclaredForm::Kill();
    }

private:
    FormSpec declaration() {
        return {
            .procedure = "BrowseINAdjustNew",
            .caption = "Inventory Adjustments",
            .size = {0, 0, 460, 330},
            .helpPage = "html/IN_Adjustments.htm",
            .uses = {RelateINMaster, RelateINPurch, RelateNetUser, RelateUserFile, RelateGLFiscal, AccessUserLog,
                     AccessINTkDet},
            .parts = {
                groupBox("?GROUP2", "Unposted Adjustments Included in Highlighted Batch").at(2, 150, 394, 154),
                adjustmentList("?LIST")
                    .at(4, 162, 390, 140)
                    .range(&INTicketRecord::BatchID, &INBatchRecord::BatchID)
                    .ask([this](Request request) { return ask(request); }),
                endGroupBox(),
                sendTo("?SENDTO", [] { return std::string("Unposted Inventory Adjustments"); })
                    .tip("Send List Contents To...")
                    .at(400, 162, 55, 14),
                button("?PHYSICALCOUNT", "Retrieve Physical Count", [this] { physicalCount(); }).at(400, 180, 55, 24),
                button("?INSERT", "&Insert", Action::Insert).at(400, 208, 55, 14),
                button("?CHANGE", "&Change", Action::Change).at(400, 226, 55, 14),
                button("?DELETE", "&Delete", Action::Delete).at(400, 244, 55, 14),
                button("?PROOF", "Proof List Tagged Batches", [this] { proof(); }).at(4, 310, 110, 16),
                button("?POST", "Post Tagged Batches", [this] { post(); }).at(120, 310, 110, 16),
                groupBox("?GROUP1", "Batch Information").at(2, 2, 416, 144),
                list("?BROWSE:1", RelateINBatch)
                    .at(4, 14, 300, 130)
                    .column(tagText_, "", 8, "@s1")
                    .aligned('C')
                    .column(&INBatchRecord::BatchID, "Batch", 30, "@n_4")
                    .aligned('R')
                    .column(repeatText_, "", 8, "@s1")
                    .column(&INBatchRecord::Description, "Description", 150)
                    .bindName("TagStr", tagText_)
                    .bindName("RepeatString", repeatText_)
                    .sort(INBatchRecord::KeyBatchID)
                    .stepLocator(&INBatchRecord::BatchID)
                    .rowFilter([this] { return tags_.shows(shown_, INB.BatchID); })
                    .beforeRow([this] { tagText_ = tags_.holds(INB.BatchID) ? "*" : ""; }),
                button("?INSERT:2", "&Insert", [this] { showBatch(insertBatchByForm()); }).at(310, 14, 45, 14),
                button("?CHANGE:2", "&Change", [this] { showBatch(changeBatchByForm(highlightedBatch())); })
                    .at(310, 32, 45, 14),
                button("?DELETE:2", "&Delete", [this] { deleteBatchContents(); }).at(310, 50, 45, 14),
                button("?DASTAG", "&Tag", [this] { toggleTag(); }).at(310, 72, 45, 14),
                button("?DASTAGALL", "Tag &All", [this] { tagAll(); }).at(310, 90, 45, 14),
                button("?DASUNTAGALL", "&Untag All", [this] { untagAll(); }).at(310, 108, 45, 14),
                // Close and Help stand below the lists but come next in the Tab order, before
                // the two tag buttons that end the batch group.
                button("?CLOSE", "Close", Action::Close).at(400, 290, 55, 14),
                button("?HELP", "Help", Action::Help).at(400, 270, 55, 14),
                button("?DASREVTAG", "&Rev tags", [this] { reverseTags(); }).at(360, 72, 55, 14),
                button("?DASSHOWTAG", showTagsText(ShowTags::All), [this] { nextShowMode(); }).at(360, 90, 55, 14),
                endGroupBox(),
            }};
    }

    DeclaredBrowse& adjustments() { return browse("?LIST"); }
    DeclaredBrowse& batches() { return browse("?BROWSE:1"); }

    // The adjustment list shows the highlighted batch's adjustments: its range reads the batch
    // id in INB, which reading the batch list leaves at the last batch read.
    void followHighlightedBatch() {
        // Sorts the lower list again only when the highlight has moved. For example, when the
        // highlight moves from batch 3 to 7, INB.BatchID becomes 7 and the list reads batch 7's
        // adjustments.
        const std::uint16_t highlighted = batchInRow(batches().selectedRow());
        if (INB.BatchID == highlighted) return;
        INB.BatchID = highlighted;
        adjustments().ResetSort();
    }

    // The batch list is read first, which leaves INB at the last batch read. The follow step then
    // puts the highlighted batch back into INB, and the final sort runs even when the follow step
    // found nothing to change.
    void resetBoth() {
        batches().ResetSort();
        followHighlightedBatch();
        adjustments().ResetSort();
    }

    Response ask(Request request) {
        DeclaredBrowse& list = adjustments();
        Response done = Response::Cancelled;
        if (request == Request::Insert) {
            // New adjustments go into the highlighted batch, where this window shows them and
            // the proof listing and posting of the tagged batches find them.
            const std::uint16_t batch = highlightedBatch();
            // batchInRow gives 0 when the batch list has no rows, so there is nowhere to put a
            // header.
            if (batch == 0) {
                ui::message("There is no batch to add the adjustment to.|Add a batch first with Insert beside the "
                            "batch list.", "No Batch", ui::MessageIcon::Exclamation);
                return Response::Cancelled;
            }
            insertAdjustments(batch, [this] { resetBoth(); });  // shown behind the form for the next
            done = Response::Completed;
        } else if (request == Request::Delete) {
            if (list.UpdateViewRecord() == Level::Benign) done = deleteAdjustment(INT.TicketID);
        } else {
            // The claim follows the change whatever the change's outcome, and only for a user
            // whose right lets Change stand as Change.
            if (list.UpdateViewRecord() == Level::Benign) done = changeAdjustment(INT.TicketID);
            // Also with no adjustment listed the user works in the batch; one who may only look
            // leaves its mark as it is.
            if (grantedRequest(UserRight::Transactions, Request::Change) == Request::Change) claimHighlightedBatch();
        }
        // Both lists are read again after every request, including a cancelled one.
        resetBoth();
        return done;
    }

    // A batch tagged here is the user's already; another's asks first. False when cancelled.
    bool claimHighlightedBatch() {
        const std::uint16_t batch = highlightedBatch();
        if (batch == 0) return false;
        // An untagged batch goes through tags_.claim, which may ask the person and gives the
        // result. A tagged one is stamped directly; a stamp that fails is shown, and the batch
        // still counts as claimed.
        if (!tags_.holds(batch)) return tags_.claim(batch);
        if (claimBatch(batch, true).outcome != BatchClaimOutcome::Claimed) ui::message(threadError().text + " Saving INBatch");
        return true;
    }

    std::uint16_t highlightedBatch() { return batchInRow(batches().selectedRow()); }

    // The batch list shows batch `id` (0: as it was) highlighted, and its adjustments below.
    void showBatch(std::uint16_t id) {
        // A batch form gives 0 when nothing was saved. Otherwise the batch is read into INB and
        // the list is positioned on it before both lists are reset.
        if (id != 0 && fetchBatch(id)) batches().ResetFromBuffer();
        resetBoth();
    }

    // --- tags -----------------------------------------------------------------------------

    bool tagColumnClicked() {
        // True only when the mouse went down on a row cell of the tag column, not on the header.
        const ui::ListBox& rows = form().list(batchList_);
        return rows.mouseDownZone == ui::ListZone::Row && rows.mouseDownColumn == tagColumn;
    }

    void toggleTag() {
        const std::uint16_t batch = highlightedBatch();
        // toggle reports whether the tag changed; only then are both lists read again.
        if (batch != 0 && tags_.toggle(batch)) resetBoth();
    }

    void tagAll() {
        std::vector<std::uint16_t> listed;
        const ui::ListBox& rows = form().list(batchList_);
        // Collects the batch number of each row the list box holds, counted from 1, for tagAll.
        for (std::size_t row = 1; row <= rows.rowCount(); ++row) listed.push_back(batchInRow(static_cast<int>(row)));
        if (tags_.tagAll(listed)) resetBoth();
    }

    void untagAll() {
        tags_.untagAll();
        resetBoth();
    }

    void reverseTags() {
        tags_.reverse();
        resetBoth();
    }

    void nextShowMode() {
        // Cycles the show mode. The button's text and tip both take the new mode's label, and the
        // reset re-applies the row filter.
        shown_ = nextShowTags(shown_);
        ui::Control& button = form().control(control("?DASSHOWTAG"));
        button.text = button.tip = showTagsText(shown_);
        resetBoth();
    }

    // The batch number shown in row `row` of the batch list, 0 for no row.
    std::uint16_t batchInRow(int row) {
        // Reads the number from the batch cell's text. strtoul skips leading spaces, so "  12"
        // gives 12, and text with no digits gives 0, which is the same as no row.
        const ui::ListBox& rows = form().list(control("?BROWSE:1"));
        if (row < 1 || row > static_cast<int>(rows.rowCount())) return 0;
        return static_cast<std::uint16_t>(std::strtoul(rows.cell(static_cast<std::size_t>(row), batchColumn).text.c_str(),
                                                       nullptr, 10));
    }

    // Dropping on an empty area, or on the batch being shown, does nothing. The dragged adjustment
    // is the highlighted row of the lower list, read into INT. The step results are not checked,
    // since both steps show their own failures; untagging afterwards also resets both lists.
    void dropped(int row, bool copy) {
        const std::uint16_t target = batchInRow(row);
        const std::uint16_t highlighted = batchInRow(batches().selectedRow());
        if (target == 0 || target == highlighted || !changeAllowed(UserRight::Transactions, adjustmentFile)) return;
        if (adjustments().UpdateViewRecord() != Level::Benign) return;
        const std::uint32_t ticket = INT.TicketID;
        if (copy) {
            (void)copyAdjustment(ticket, target);
        } else {
            (void)moveAdjustment(ticket, target);
        }
        untagAll();
    }

    // letGoBeforeEmptying may stop the emptying. Answer 1, Adjustments, keeps the batch row;
    // answer 2, Batch, removes it too; Cancel or closing the message gives neither and returns.
    void deleteBatchContents() {
        const std::uint16_t batch = highlightedBatch();
        if (batch == 0 || !changeAllowed(UserRight::Transactions, adjustmentFile) || !tags_.letGoBeforeEmptying(batch))
            return;
        const int answer = ui::message(
            "This will delete any unposted adjustments|contained in the highlighted Batch.  If you |desire, it can also "
            "delete the batch itself.||Do you wish to delete just the adjustments, or |both the adjustments and the "
            "batch?",
            "Confirm Log Batch Delete", ui::MessageIcon::Question, "&Adjustments|&Batch|&Cancel");
        if (answer != 1 && answer != 2) return;
        (void)emptyBatch(batch, answer == 2 ? BatchRow::Remove : BatchRow::Keep);
        resetBoth();
    }

    // Both lists are reset because the count may add adjustments to any batch.
    void physicalCount() {
        form().update();
        EnterInventoryCount();
        resetBoth();
    }

    // Prints only the tagged batches; with none tagged, what prints is left to printAdjustProof.
    void proof() {
        printAdjustProof(tags_.batches());
        restorePrintPreview();
    }

    // The tagged batches go to posting, and the callback resets both lists once posting finishes.
    void post() {
        form().update();
        LaunchPosting("Inventory Adjustments", PostingKind::adjustments, tags_.batches(), [this] { resetBoth(); });
    }

    // The batch list's control number, used to pick its events out in TakeEvent.
    int batchList_;
    BatchTags tags_{adjustmentBatchRules()};
    // The show mode that the batch list's row filter passes to tags_.shows, starting with all
    // batches.
    ShowTags shown_ = ShowTags::All;
    // Set to "*" just before each batch row is drawn when that batch is tagged, and to blank
    // otherwise.
    FixedString<1> tagText_;
    FixedString<1> repeatText_;   // a column that stays blank
    PrintModePopup printMode_;
};

}  // namespace
}  // namespace krv

// Runs the window on the stack and returns when the user closes it.
void BrowseINAdjustNew() {
    krv::BrowseINAdjustNewWindow procedure;
    procedure.Run();
}
