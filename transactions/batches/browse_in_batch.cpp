/*
 * Browses pick-ticket batches: each row shows a tag icon, the batch number, an R for a repeating
 * batch and the description, in bold when the batch holds unposted tickets, and buttons tag, edit,
 * delete, reorder, proof-list and post batches. The ticket group is built first so its controls
 * can be placed in the declaration between ?GROUP2 and ?TRAINING, and it sees every event before
 * the browse does. The group talks back only through host callbacks that set pending flags; these
 * are handled at the start of the next event. GrowsToMaxHeight reads the batches before Opening
 * reports any failed read, and Opening must open the group before the first reload, because each
 * highlight change calls showBatch with the batch loaded into INB.
 */
#include "transactions/batches/browse_in_batch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/activity_log.h"
#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "frame/print_mode_popup.h"
#include "frame/window_height.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "suite/krvmisc.h"
#include "transactions/batches/batch_form_calls.h"
#include "transactions/batches/batch_numbers.h"
#include "transactions/batches/batch_reorder.h"
#include "transactions/batches/batch_tags.h"
#include "transactions/batches/batch_ticket_group.h"
#include "transactions/batches/launch_posting.h"
#include "transactions/batches/update_in_batch.h"
#include "transactions/lines/transaction_rights.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "transactions/tickets/print_in_ticket_proof.h"

namespace krv {
namespace {

using namespace form;

// The batch list grows the window for more rows than this.
constexpr std::size_t batchListRows = 7;

// Icon numbers are 1-based indexes into the list's icons set in Opening (1 unchecked, 2 checked);
// the style numbers are keys into the list's styles.
constexpr int tagIconOff = 1, tagIconOn = 2;
constexpr int normalStyle = 1, boldStyle = 2;

// One row of the batch list; `tagged` comes from the browse's tags and `unposted` picks the bold
// style.
struct BatchRow {
    std::uint16_t id = 0;
    bool tagged = false;
    bool unposted = false;  // holds at least one unposted ticket
    bool repeating = false;
    std::string description;
};

// The batches listed in the show mode given, in display order; none when a read failed (kept
// in `read`), rather than some of them or a batch's tickets taken for none.
std::vector<BatchRow> readBatchRows(const BatchTags& tags, ShowTags shown, ReadStatus& read) {
    std::vector<BatchRow> rows;
    // When the files cannot be opened, the list comes back empty and `read` is left as it was.
    if (openFiles({&INBatch, &INTicket}) != 0) return rows;
    // Every batch is collected in SortID order before any ticket is read, so the batch scan is
    // finished before the ticket file is positioned.
    std::vector<BatchRow> all;
    INBatch.clear();
    if (read.took(INBatch.setToStart(INBatchRecord::KeySortID)))
        while (read.took(INBatch.next()))
            all.push_back({INB.BatchID, tags.holds(INB.BatchID), false, INB.Repeating != 0, INB.Description.clipped()});
    clearError();
    for (BatchRow& row : all) {
        // The first failed ticket read ends the whole list.
        if (read.failed()) return {};
        // Batches that the current show mode hides get no ticket check and no row.
        if (!tags.shows(shown, row.id)) continue;
        row.unposted = hasUnpostedTickets(row.id, read);
        rows.push_back(row);
    }
    return read.failed() ? std::vector<BatchRow>{} : rows;
}

struct UnpostedTicket {
    std::uint32_t id = 0;
    std::string number;
};

// The batch's unposted tickets; a read that fails is kept in `read`.
std::vector<UnpostedTicket> unpostedTickets(std::uint16_t batchId, ReadStatus& read) {
    std::vector<UnpostedTicket> tickets;
    // Positions on the BatchID key; the loop ends at the first ticket of another batch, and posted
    // tickets are skipped.
    INTicket.clear();
    INT.BatchID = batchId;
    if (read.took(INTicket.set(INTicketRecord::KeyBatchID)))
        while (read.took(INTicket.next()) && INT.BatchID == batchId)
            if (INT.Posted == 0) tickets.push_back({INT.TicketID, INT.TicketNumber.str()});
    clearError();
    return tickets;
}

class BrowseINBatchWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    // The group has to exist before the base class is built because the declaration includes its
    // parts; the host lambdas keep `this` but only run after construction.
    BrowseINBatchWindow() : BrowseINBatchWindow(makeBatchTicketGroup(hostFor(this))) {}

    Level Init() override {
        tags_.forget();
        return DeclaredForm::Init();
    }

    // A batch marked while a ticket form ran is free again, even when the window closes
    // before its next event.
    Level Kill() override {
        releaseMarkedBatch();
        const Level rc = DeclaredForm::Kill();
        // Tags are forgotten only after the base Kill has run.
        tags_.forget();
        return rc;
    }

    // Before Opening, which tells a read that failed here.
    bool GrowsToMaxHeight() override {
        // Reset so a failure from an earlier opening is not reported again. More than 7 batches in
        // the file (for example 8) makes the window grow to its maximum height.
        openingRead_ = {};
        return batchIdsInFile(openingRead_).size() > batchListRows;
    }

    // A list that cannot be read opens no window.
    void Opening() override {
        // warnOfFailedRead reports the failure; the window is then withdrawn before any list
        // setup.
        if (warnOfFailedRead(openingRead_)) {
            withdraw();
            return;
        }
        ui::ListBox& list = form().list(control("?BROWSE:1"));
        list.icons = {"~checkoff.ico", "~checkon.ico"};
        list.styles[normalStyle] = {.fontName = "Segoe UI", .fontSize = 9, .fontWeight = 400};
        list.styles[boldStyle] = {.fontName = "Segoe UI", .fontSize = 9, .fontWeight = 700};
        ui::Control& batches = form().control(control("?BROWSE:1"));
        // These alerts send space, a left click and a right click with any mix of Shift and Ctrl
        // to TakeEvent as AlertKey events.
        batches.alerts.alert(ui::key::space);
        batches.alerts.alert(ui::key::mouseLeft);
        for (int held : {0, ui::key::shift, ui::key::ctrl, ui::key::ctrl | ui::key::shift})
            batches.alerts.alert(ui::key::mouseRight | held);   // "Paste" reads Shift and Ctrl
        // Tickets dragged from the group are dropped here; TakeEvent receives them as Drop events
        // on the batch list.
        batches.dropId = "List";
        batches.dropCursor = "~drop.cur";
        // The group's controls are the ones declared between ?GROUP2 and ?TRAINING, and
        // showHighlighted disables or hides exactly that range.
        firstGroupControl_ = control("?GROUP2") + 1;
        lastGroupControl_ = control("?TRAINING") - 1;
        // Must run before reload(1), because reload calls showHighlighted, which calls showBatch
        // on the group.
        const bool ticketsOpened = tickets_->opened(*this);
        addItem(printMode_);
        if (!ticketsOpened || !reload(1)) withdraw();
    }

    Level TakeEvent() override {
        // A batch release or list reload asked for by the group during the previous event is done
        // before this event is handled.
        releasePending();
        const ui::Event& e = event();
        if (tickets_->takeEvent(e)) return Level::Notify;  // the Insert key too, whatever has the focus
        if (e.control == batchList() && e.code == ui::EventCode::NewSelection) {
            showHighlighted();
            return Level::Notify;
        }
        if (e.control == batchList() && e.code == ui::EventCode::AlertKey) {
            if (e.key == ui::key::space) toggleTag();
            if (e.key == ui::key::mouseLeft) clickBatch();
            // The modifier bits are masked off to recognise the right click; the popup returns 1
            // when Paste was chosen, and the target is the row under the mouse (0 outside the
            // rows).
            if ((e.key & ~ui::key::modifierMask) == ui::key::mouseRight && ui::popup("Paste") == 1)
                tickets_->paste(batchInRow(list().mouseDownRow), e.key & ui::key::modifierMask);
            return Level::Notify;
        }
        if (e.control == batchList() && e.code == ui::EventCode::Drop) {
            tickets_->dropOn(batchInRow(e.row), e.modifiers);
            return Level::Notify;
        }
        // When focus comes back with GLO.POSTTYPE at posted, the flag is reset to 0 and every tag
        // is cleared, so this happens once for each posting.
        if (e.code == ui::EventCode::GainFocus && GLO.POSTTYPE == PostingKind::posted) {
            GLO.POSTTYPE = 0;
            untagAll();
        }
        return DeclaredForm::TakeEvent();
    }

    Level TakeCloseEvent() override {
        // Closing the window clears every tag.
        tags_.untagAll();
        return DeclaredForm::TakeCloseEvent();
    }

private:
    explicit BrowseINBatchWindow(std::unique_ptr<BatchTicketGroup> tickets)
        : DeclaredForm(declaration(*tickets)), tickets_(std::move(tickets)), printMode_(form(), control("?PROOF")) {}

    static TicketGroupHost hostFor(BrowseINBatchWindow* window) {
        // None of these callbacks works on the list directly: release and reload only set flags
        // that releasePending handles at the next event.
        return {.releaseAtNextEvent = [window](std::uint16_t id) { window->releasePending_ = id; },
                .reloadBatchesAtNextEvent = [window] { window->reloadPending_ = true; },
                .untagAll = [window] { window->untagAll(); },
                .tagged = [window](std::uint16_t id) { return window->tags_.holds(id); }};
    }

    FormSpec declaration(BatchTicketGroup& tickets) {
        std::vector<Part> parts = {
            groupBox("?GROUP1", "Batch Information").at(2, 2, 458, 114),
            rowsList("?BROWSE:1", rows_, "12C(2)*I@s1@40R(2)*Y~Batch~@n_6@8L(2)*Y@s1@150L(2)*Y~Description~@s25@")
                .at(4, 14, 270, 100)
                .striped(),
            button("?DASREVTAG", "&Rev tags", [this] { reverseTags(); }).at(280, 14, 55, 14),
            button("?DASSHOWTAG", showTagsText(ShowTags::All), [this] { nextShowTags(); }).at(340, 14, 55, 14),
            button("?INSERT:2", "Insert", [this] { insertBatch(); }).at(280, 32, 55, 14),
            button("?CHANGE:2", "Change", [this] { changeBatch(); }).at(340, 32, 55, 14),
            button("?DELETE:2", "Delete", [this] { deleteBatch(); }).at(400, 32, 55, 14),
            button("?DASTAG", "&Tag", [this] { toggleTag(); }).at(280, 50, 55, 14),
            button("?DASTAGALL", "Tag &All", [this] { tagAll(); }).at(340, 50, 55, 14),
            button("?DASUNTAGALL", "&Untag All", [this] { untagAll(); }).at(400, 50, 55, 14),
            button("?PROOF", "Proof List Tagged Batches", [this] { proofList(); }).at(280, 68, 106, 14),
            button("?POST", "Post Tagged Batches", [this] { post(); }).at(280, 86, 106, 14),
            button("?MOVEUP", "Up", [this] { move(BatchMove::UpOne); }).tip("Move batch up one").at(390, 68, 30, 14),
            button("?MOVETOP", "Top", [this] { move(BatchMove::ToTop); })
                .tip("Move batch to the top")
                .at(423, 68, 34, 14),
            button("?MOVEDOWN", "Down", [this] { move(BatchMove::DownOne); })
                .tip("Move batch down one")
                .at(390, 86, 30, 14),
            button("?MOVEBOTTOM", "Bottom", [this] { move(BatchMove::ToBottom); })
                .tip("Move batch to the bottom")
                .at(423, 86, 34, 14),
            endGroupBox(),
            groupBox("?GROUP2", "Tickets in Highlighted Batch").at(2, 120, 460, 126),
        };
        // The group's controls sit inside the ?GROUP2 box, below its title; Opening relies on this
        // order to find their range.
        for (Part& part : tickets.parts({4, 132, 456, 110})) parts.push_back(std::move(part));
        parts.push_back(endGroupBox());
        parts.push_back(button("?TRAINING", {}, [this] { playTraining(); }).icon("~training.ico").tip("Play training video").at(4, 250, 70, 14));
        parts.push_back(button("?CLOSE", "Close", [this] { closeWindow(); }).at(360, 250, 45, 14));
        parts.push_back(button("?HELP", "Help", Action::Help).at(410, 250, 45, 14));
        return {.procedure = "BrowseINBatch",
                .caption = "Inventory Pick Tickets",
                .size = {0, 0, 464, 270},
                .helpPage = "html/IN_Pick_Tickets.htm",
                .uses = {RelateGLFiscal, RelateINAsHd, RelateINBatch, RelateINItem, RelateINPurch, RelateNetUser,
                         RelateNotes, RelatePOLimits, RelateSystems, RelateUserFile, RelateUserLog, AccessGLTrans,
                         AccessINTicket, AccessINTkDet},
                .parts = std::move(parts)};
    }

    // --- the batch list ---------------------------------------------------------------

    int batchList() { return control("?BROWSE:1"); }
    ui::ListBox& list() { return form().list(batchList()); }

    std::uint16_t batchInRow(int row) {
        // Rows are 1-based: with 3 batches, row 2 gives batches_[1].id, while row 0 or row 4 gives
        // 0 (no batch).
        return row >= 1 && static_cast<std::size_t>(row) <= batches_.size() ? batches_[row - 1].id : 0;
    }
    std::uint16_t highlighted() { return batchInRow(list().selected); }

    // Reads the batches again with row `row` highlighted (the last when fewer remain); false,
    // the list empty, when a read failed (told).
    bool reload(int row) {
        ReadStatus read;
        batches_ = readBatchRows(tags_, shown_, read);
        // Rows are rebuilt even after a failed read, which leaves the list empty.
        const bool listed = !warnOfFailedRead(read);
        rows_.clear();
        for (const BatchRow& batch : batches_) {
            const std::string style = std::to_string(batch.unposted ? boldStyle : normalStyle);
            // Eight columns follow the list's format: tag mark, icon number, batch number, style,
            // R for repeating, style, description, style.
            rows_.add({batch.tagged ? "*" : "", std::to_string(batch.tagged ? tagIconOn : tagIconOff),
                       std::to_string(batch.id), style, batch.repeating ? "R" : "", style, batch.description, style});
        }
        // Clamped to the rows that remain: with 5 batches, row 9 becomes 5; with no batches,
        // nothing is selected.
        list().selected = batches_.empty() ? 0 : std::clamp(row, 1, static_cast<int>(batches_.size()));
        form().display(batchList());
        showHighlighted();
        return listed;
    }

    void reloadOn(std::uint16_t batchId) {
        // When the batch is not listed (for example the show mode hides it), the highlight stays
        // on the clamped row.
        reload(list().selected);
        for (std::size_t n = 0; n < batches_.size(); ++n)
            if (batches_[n].id == batchId) {
                list().selected = static_cast<int>(n) + 1;
                showHighlighted();
            }
    }

    // The ticket group follows the highlighted batch and what the user may do with it.
    void showHighlighted() {
        fetchBatch(highlighted());
        // With no batch (BatchID 0) the group is open; otherwise batchOpenToUser decides.
        const bool open = INB.BatchID == 0 || batchOpenToUser(INB);
        std::string title = "Tickets in Highlighted Batch";
        if (!open)
            title += (INB.Secure == 1 ? " can only be modified by user " : " can only be viewed by user ") + INB.UserID.str();
        form().control(control("?GROUP2")).text = title;
        for (int c = firstGroupControl_; c <= lastGroupControl_; ++c) {
            ui::Control& groupControl = form().control(c);
            groupControl.disable = !open;
            // A batch of security 1 that is closed to the user disables every group control;
            // security 2 or higher also hides the group's lists.
            if (groupControl.type == ui::ControlType::List) groupControl.hide = !open && INB.Secure >= 2;
        }
        form().display();
        // Last, so the group reads the INB that fetchBatch just loaded.
        tickets_->showBatch();
    }

    void releaseMarkedBatch() {
        if (releasePending_ == 0) return;
        // A nonzero result reports the thread error text to the user.
        if (releaseUntagged(releasePending_) != 0) ui::message(threadError().text + " Saving INBatch");
        // Cleared even when saving failed, so the release is not tried again.
        releasePending_ = 0;
    }

    void releasePending() {
        releaseMarkedBatch();
        if (reloadPending_) {
            reloadPending_ = false;
            reload(list().selected);
        }
    }

    // Acts only on a mouse-down inside a row; a click in column 1 (the tag icon) toggles that
    // batch's tag, and a click anywhere else just shows the batch.
    void clickBatch() {
        const ui::ListBox& l = list();
        if (l.mouseDownZone != ui::ListZone::Row || l.mouseDownRow < 1) return;
        list().selected = l.mouseDownRow;
        if (l.mouseDownColumn == 1) toggleTag();
        else showHighlighted();
    }

    // --- tags -------------------------------------------------------------------------
    // The list is read again after a tag changed; a stop (a refusal, a failed read told) leaves
    // it as it stands.

    void toggleTag() {
        // toggle returns false when it refused, and the list is then left unchanged.
        if (highlighted() != 0 && tags_.toggle(highlighted())) reload(list().selected);
    }

    void tagAll() {
        std::vector<std::uint16_t> listed;
        // Tag All covers only the batches the current show mode lists.
        for (const BatchRow& batch : batches_) listed.push_back(batch.id);
        if (tags_.tagAll(listed)) reload(list().selected);
    }

    void untagAll() {
        tags_.untagAll();
        reload(list().selected);
    }

    void reverseTags() {
        if (tags_.reverse()) reload(list().selected);
    }

    void nextShowTags() {
        shown_ = krv::nextShowTags(shown_);
        ui::Control& button = form().control(control("?DASSHOWTAG"));
        // The button's caption and its tip both name the new show mode.
        button.text = button.tip = showTagsText(shown_);
        reload(list().selected);
    }

    // --- batches ----------------------------------------------------------------------
    // The list is read again after the batch form saved, not after a stop it told.

    void insertBatch() {
        // A zero result means the form stopped without saving.
        if (const std::uint16_t added = insertBatchByForm()) reloadOn(added);
    }

    void changeBatch() {
        const std::uint16_t id = highlighted();
        if (id == 0) return;
        const std::uint16_t changed = changeBatchByForm(id);
        // Reloads only when the form returned a batch and its response was Completed.
        if (changed != 0 && globalResponse() == toByte(Response::Completed)) reloadOn(changed);
    }

    void deleteBatch() {
        const std::uint16_t id = highlighted();
        // Needs a highlighted batch, the right to change transactions in the pick-ticket file, and
        // a successful fetch of the batch into INB.
        if (id == 0 || !changeAllowed(UserRight::Transactions, pickTicketFile) || !fetchBatch(id)) return;
        if (!batchOpenToUser(INB)) {
            ui::message("This batch can only be deleted by user " + INB.UserID.clipped() + ".", "Unable to Delete Batch",
                        ui::MessageIcon::Information);
            return;
        }
        if (!tags_.proceedDespiteHolder(INB)) return;
        const int choice = ui::message(
            "This will delete any unposted Pick Tickets contained in the highlighted Batch.  If you desire, it can also "
            "delete the batch itself.||Do you wish to delete just the pick tickets, or both the pick tickets and the batch?",
            "Confirm Pick Ticket Batch Delete", ui::MessageIcon::Question, "&Pick Tickets|&Batch|&Cancel");
        // Choice 1 removes only the tickets, choice 2 also removes the batch, and Cancel or
        // closing the message does nothing.
        if (choice != 1 && choice != 2) return;
        ReadStatus read;
        // Every ticket is read before any is removed, so a failed read removes nothing.
        const std::vector<UnpostedTicket> tickets = unpostedTickets(id, read);
        if (warnOfFailedRead(read)) return;  // nothing removed
        const bool removed = removeTickets(tickets);
        // The batch is deleted only when every ticket went; INB is fetched again before the delete
        // request is sent through UpdateINBatch.
        if (removed && choice == 2 && fetchBatch(id)) {
            logUserActivity("IN Pick Tickets",
                            "Deleted pick ticket batch (" + std::to_string(id) + ") " + INB.Description.clipped());
            globalRequest() = toByte(Request::Delete);
            UpdateINBatch();
        }
        // Reloads even after a partial removal so the bold style and the rows match the file.
        reload(list().selected);
    }

    // Removes the tickets, each whole; stops at one that cannot be removed.
    static bool removeTickets(const std::vector<UnpostedTicket>& tickets) {
        ui::setCursor("Wait");
        bool removed = true;
        for (const UnpostedTicket& ticket : tickets) {
            // On the first failure the loop stops; tickets already removed stay removed and stay
            // logged.
            if (removeWholeTicket(ticket.id, TicketHeader::Remove) != 0) {
                removed = false;
                break;
            }
            logUserActivity("IN Pick Tickets", "Deleted pick ticket " + ticket.number);
        }
        ui::setCursor("");
        return removed;
    }

    void move(BatchMove direction) {
        const std::uint16_t id = highlighted();
        if (id == 0 || !changeAllowed(UserRight::Transactions, pickTicketFile) || !fetchBatch(id)) return;
        // The batch is moved by its SortID, and the highlight follows it to its new row; focus
        // goes back to the list whether or not it moved.
        if (moveBatch(INB.SortID, direction)) reloadOn(id);
        form().select(batchList());
    }

    // --- proof, posting, training ------------------------------------------------------

    bool anyTagged(const char* purpose) const {
        // Warns and returns false when nothing is tagged, so proofing and posting never run on an
        // empty set.
        if (!tags_.batches().empty()) return true;
        ui::beep(0x30);
        ui::message("You have not tagged any batches for " + std::string(purpose) + ".", "No Tagged Batches",
                    ui::MessageIcon::Exclamation);
        return false;
    }

    // A direct print chosen on the button's popup lasts for this one press, listing or not.
    void proofList() {
        if (anyTagged("Proof Listing")) printTicketProof(tags_.batches());
        restorePrintPreview();
    }

    void post() {
        // Posting runs on the tagged batches and reloads the list through the callback it is
        // given.
        PostTaggedPickTickets(tags_.batches(), [this] { reload(list().selected); });
    }

    void closeWindow() {
        // Opened for selection, Close counts as Cancelled; opened in any other way, it counts as
        // Completed.
        response = request == Request::Select ? Response::Cancelled : Response::Completed;
        form().post(ui::EventCode::CloseWindow);
    }

    void playTraining() {
        PLAYTRAINING("INPick");
        // After the video, Tab is pressed on the form to move the focus on.
        form().pressKey(ui::key::tab);
    }

    // Holds the tags under the pick-ticket batch rules; they are forgotten in Init and Kill and
    // cleared on close.
    BatchTags tags_{pickTicketBatchRules()};
    std::unique_ptr<BatchTicketGroup> tickets_;
    PrintModePopup printMode_;   // on the proof button
    ui::TextRows rows_;
    std::vector<BatchRow> batches_;
    ShowTags shown_ = ShowTags::All;
    // Filled by GrowsToMaxHeight and reported in Opening.
    ReadStatus openingRead_;  // the read that sized the window
    // 0 means no batch is waiting to have its in-use mark cleared.
    std::uint16_t releasePending_ = 0;
    bool reloadPending_ = false;
    // Inclusive range of the group's control numbers, set in Opening.
    int firstGroupControl_ = 0, lastGroupControl_ = 0;
};

}  // namespace
}  // namespace krv

// Entry point: builds the browse and runs it.
void BrowseINBatch() {
    krv::BrowseINBatchWindow procedure;
    procedure.Run();
}
