/*
 * Runs the add and change form of a pick-ticket batch. PrimeFields chooses the new batch's number.
 * PrimeUpdate records the number the form opened with, maps the stored security byte to its
 * drop-list text, and disables what the person may not change. TakeCompleted turns the chosen text
 * back into the byte and checks the number against the file. Then, in one short write, it moves a
 * renumbered batch's unposted tickets, gives a new batch the sort id after every other batch, and
 * saves the batch. A failed read shows its own warning and stops the step instead of showing a
 * save message.
 */
#include "transactions/batches/update_in_batch.h"

#include <array>
#include <limits>
#include <optional>
#include <string>

#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "records/vocabularies.h"
#include "transactions/batches/batch_numbers.h"
#include "transactions/batches/batch_tags.h"
#include "transactions/lines/transaction_rights.h"

namespace krv {
namespace {

using namespace form;

// The index of each text is the value stored in INB.Secure; takeSecurity maps a chosen text back
// to its index.
const std::array<std::string, 3> securityTexts = {"Allow access to other users", "Disallow access to other users",
                                                   "Hide from other users"};

// Builds the entry for the byte member, then turns it into a check box with no picture.
FieldPart checkBox(Byte INBatchRecord::*member, std::string text) {
    FieldPart part = entry(member, std::move(text));
    part.kind = FieldKind::Check;
    part.picture.clear();
    return part;
}

// Everything but Cancel and Help: what another user's secured batch keeps from the person.
constexpr ControlName disableGroup{"?DISABLEGROUP"};

class UpdateINBatchWindow : public DeclaredForm {
public:
    using WindowManager::Run;

    UpdateINBatchWindow() : DeclaredForm(declaration()) {}

    // The new batch has the number the file reserved for it, unless that names no batch or
    // the adjustments outside any batch (past 65535 the numbering wraps to 0): then the
    // first number no batch holds. Its place in the list is taken when it is saved.
    void PrimeFields() override {
        // The file's reservation is cancelled for either number; adjustmentBatchID steps to the
        // next number, while 0 searches for the first free one and records any failed read in
        // primeRead_.
        if (INB.BatchID == 0u || INB.BatchID == adjustmentBatchID) {
            updateFile()->Me().CancelAutoInc();
            INB.BatchID = INB.BatchID == adjustmentBatchID ? adjustmentBatchID + 1 : firstFreeBatchId(primeRead_);
        }
        // Kept so TakeCompleted can tell whether the person typed a different number over it.
        reservedNumber_ = INB.BatchID;
        INB.UserID = GLO.USERID;
        INB.ReInsert = 1;
    }

    // A read that fails while the form is prepared closes it before the person types.
    Level PrimeUpdate() override {
        // Cleared first, so only a read failing during this preparation is warned of.
        primeRead_ = {};
        const Level rc = DeclaredForm::PrimeUpdate();
        if (warnOfFailedRead(primeRead_)) return Level::Notify;
        if (rc != Level::Benign) return rc;
        // For an insert, 0 means there are no tickets to carry over; for a change, it is the
        // number whose unposted tickets follow a renumbered batch.
        openedNumber_ = request == Request::Insert ? 0 : INB.BatchID.get();
        const std::size_t secure = INB.Secure;
        // A stored value past 2 falls back to the first text; for example, Secure 5 shows "Allow
        // access to other users".
        security_ = securityTexts[secure < securityTexts.size() ? secure : 0];
        // The group box encloses every part from Batch ID through OK, so disabling it leaves only
        // Cancel and Help usable.
        if (!batchOpenToUser(INB)) {
            form().control(control(disableGroup)).disable = true;
        } else if (request == Request::Change) {
            ReadStatus read;
            // While the batch holds unposted tickets, the Batch ID field is disabled; a read that
            // fails here closes the form.
            const bool unposted = hasUnpostedTickets(openedNumber_, read);
            if (warnOfFailedRead(read)) return Level::Notify;
            form().control(control("?INB:BatchID")).disable = unposted;
        }
        return rc;
    }

    // A number the field cannot hold is refused with a message.
    Level TakeEvent() override {
        // The field refused what was typed, so the person gets a message naming the range instead
        // of the base handling of the event.
        if (event().code == ui::EventCode::Rejected && event().control == control("?INB:BatchID")) {
            refuseNumber();
            return Level::Notify;
        }
        return DeclaredForm::TakeEvent();
    }

    // The number is checked against the file as it is now; the tickets follow the batch in
    // the same write as the batch, so a refused save moves none of them.
    Level TakeCompleted() override {
        if (request != Request::Insert && request != Request::Change) return DeclaredForm::TakeCompleted();
        // Copies the drop-list choice into INB.Secure before the save.
        takeSecurity();
        const std::uint16_t number = INB.BatchID;
        ReadStatus read;
        // openedNumber_ lets a changed batch keep its own number; an empty refusal means the
        // number may be used.
        const std::string refusal = batchNumberRefusal(number, openedNumber_, read);
        if (warnOfFailedRead(read)) return Level::Notify;
        if (!refusal.empty()) {
            ui::message(refusal, "Invalid Batch ID", ui::MessageIcon::Exclamation);
            form().select(control("?INB:BatchID"));
            return Level::Notify;
        }
        // A number typed over the one reserved for the new batch is the one it gets.
        if (request == Request::Insert && number != reservedNumber_) updateFile()->Me().CancelAutoInc();
        Level rc = Level::Benign;
        // These flags, set inside the write, decide which single message follows it; ran tells
        // whether the write's body started at all.
        bool ran = false, movesFailed = false, noSortId = false;
        const int code = inWriteTransaction({&INBatch, &INTicket}, [&] {
            ran = true;
            // Cleared at the body's start, so after the write only failures from inside it are
            // reported.
            read = {};
            // Only a change that renumbers the batch moves tickets; for example, batch 12 changed
            // to 15 moves 12's unposted tickets to 15 before the batch is saved.
            if (openedNumber_ != 0 && number != openedNumber_) {
                // The batch buffer is kept aside across the move and restored, so the save writes
                // the form's batch and not what the move left there.
                const INBatchRecord batch = INB;
                const int moved = moveUnpostedTickets(openedNumber_, number, read);
                INB = batch;
                if (moved) {
                    movesFailed = true;
                    return moved;
                }
            }
            // After every batch another user added meanwhile.
            if (request == Request::Insert) {
                // No value means no sort id after the last one is left; returning -1 aborts the
                // write, so nothing is saved.
                const std::optional<std::uint32_t> sortId = nextBatchSortId(read);
                if (read.failed()) return read.failure().code;
                if (!sortId) {
                    noSortId = true;
                    return -1;
                }
                INB.SortID = *sortId;
            }
            // The base save runs inside the write; any response other than Completed returns -1,
            // so the ticket moves are undone with it.
            rc = DeclaredForm::TakeCompleted();
            return response == Response::Completed ? 0 : -1;
        });
        // The failed read has already been warned of, so the error left by the aborted write is
        // cleared instead of shown.
        if (warnOfFailedRead(read)) {
            clearError();  // nothing was written
            return Level::Notify;
        }
        // Only one message is shown; a body that ran but ended with a response other than
        // Completed gets no message here.
        if (noSortId)
            ui::message(noSortIdAfterLast("The new batch cannot be added"), "Cannot Add Batch",
                        ui::MessageIcon::Exclamation);
        else if (movesFailed)
            ui::message(threadError().text + " Saving INTicket");
        else if (code != 0 && (!ran || response == Response::Completed)) ui::message(threadError().text + " Saving INBatch");
        // Any failure clears the thread's error and returns Notify rather than the base's level.
        if (code != 0) {
            clearError();
            return Level::Notify;
        }
        return rc;
    }

private:
    // The parts between groupBox(disableGroup) and endGroupBox are what PrimeUpdate disables for
    // another user's secured batch.
    FormSpec declaration() {
        return {
            .procedure = "UpdateINBatch",
            .captions = {.insert = "Adding a Batch", .change = "Changing a Batch"},
            .size = {0, 0, 260, 190},
            .helpPage = "html/AS_Batch_Management.htm#ap_insert_or_change_a_batch_screen",
            .file = RelateINBatch,
            .uses = {RelateINTicket},
            .parts = {
                groupBox(disableGroup, ""),
                entry(&INBatchRecord::BatchID, "Batch ID", "@n6b").promptAt(8, 6, 70, 10).at(84, 6, 40, 12).history(),
                entry(&INBatchRecord::UserID, "User ID")
                    .promptAt(8, 22, 70, 10)
                    .at(84, 22, 50, 12)
                    .history()
                    .autoEntry(),
                entry(&INBatchRecord::Description, "Description")
                    .promptAt(8, 38, 70, 10)
                    .at(84, 38, 160, 12)
                    .history()
                    .letterCase()
                    .autoEntry(),
                prompt("?LOC:Secure:Prompt", "Security").at(8, 54, 70, 10),
                dropList("?LOC:Secure", security_, "@s30", {securityTexts.begin(), securityTexts.end()})
                    .onAccepted(&UpdateINBatchWindow::takeSecurity)
                    .at(84, 54, 120, 12),
                dropList(&INBatchRecord::DefaultDetailType, "Default Detail Type",
                         storedWords({DestinationType::Job, DestinationType::GLAccount, DestinationType::Equipment}))
                    .promptAt(8, 70, 70, 10)
                    .at(84, 70, 80, 12)
                    .history(),
                checkBox(&INBatchRecord::ReInsert, "Repetitive Insert").at(84, 86, 100, 12).history(),
                checkBox(&INBatchRecord::Repeating, "Repeating Batch").at(84, 100, 100, 12).history(),
                spin(&INBatchRecord::Frequency, "Frequency", "@n2b", 0, 99)
                    .promptAt(8, 116, 70, 10)
                    .at(84, 116, 30, 12)
                    .history(),
                prompt("?DAYS", "Days").at(118, 116, 30, 10),
                prompt("?DATELASTPOSTING:PROMPT", "Date of Last Posting").at(8, 132, 74, 10),
                show("?INB:DateLastPosting", INB.DateLastPosting, "@d1b").at(84, 132, 60, 10),
                button("?OK", "OK", Action::Ok).at(104, 170, 45, 14),
                endGroupBox(),
                button("?CANCEL", "Cancel", Action::Cancel).at(154, 170, 45, 14),
                button("?HELP", "Help", Action::Help).at(204, 170, 45, 14),
            }};
    }

    // Shows the typed text clipped, names the range 1 to 65535, and puts the cursor back on the
    // field.
    void refuseNumber() {
        const int entry = control("?INB:BatchID");
        ui::message("Batch ID " + clip(form().control(entry).text) + " is not a batch number; please enter a number from 1 to " +
                        std::to_string(std::numeric_limits<std::uint16_t>::max()) + ".",
                    "Invalid Batch ID", ui::MessageIcon::Exclamation);
        form().select(entry);
    }

    // A text matching none of the three leaves INB.Secure unchanged.
    void takeSecurity() {
        for (std::size_t n = 0; n < securityTexts.size(); ++n)
            if (security_ == securityTexts[n]) INB.Secure = static_cast<std::uint8_t>(n);
    }

    // The drop list's buffer; PrimeUpdate sets it from INB.Secure.
    std::string security_ = securityTexts[0];
    // 0 for an insert; for a change, the batch's number when the form opened.
    std::uint16_t openedNumber_ = 0;
    std::uint16_t reservedNumber_ = 0;
    ReadStatus primeRead_;  // the reads of PrimeFields
};

}  // namespace
}  // namespace krv

// Nothing opens when requestAllowed refuses the Transactions right for the pick-ticket file.
void UpdateINBatch() {
    if (!krv::requestAllowed(krv::UserRight::Transactions, krv::pickTicketFile)) return;
    krv::UpdateINBatchWindow procedure;
    procedure.Run();
}
