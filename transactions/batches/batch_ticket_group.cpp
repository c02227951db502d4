#include "transactions/batches/batch_ticket_group.h"

#include <optional>
#include <string>
#include <utility>

#include "frame/activity_log.h"
#include "frame/delete_question.h"
#include "frame/failed_read_warning.h"
#include "frame/form/form.h"
#include "frame/sibling_calls.h"
#include "frame/wait_cursor.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/list_rows.h"
#include "records/in_batch.h"
#include "records/in_ticket.h"
#include "records/short_write.h"
#include "transactions/batches/batch_in_use.h"
#include "transactions/batches/batch_tags.h"
#include "transactions/batches/ticket_transfer.h"
#include "transactions/lines/transaction_rights.h"
#include "transactions/lines/unposted_serials.h"
#include "transactions/lines/whole_ticket_removal.h"
#include "transactions/tickets/update_in_ticket.h"

namespace krv {
namespace {

using namespace form;

// The status icons of the ticket list, by their position in its icon list.
constexpr int noneFilledIcon = 1;
constexpr int allFilledIcon = 2;
constexpr int partlyFilledIcon = 3;

int statusIcon(std::uint8_t status) {
    if (status <= 1) return noneFilledIcon;
    return status == 2 ? partlyFilledIcon : allFilledIcon;
}

// Reads the ticket into INT; false when it is not there, or when the read failed (told).
bool fetchTicket(std::uint32_t ticket) {
    INTicket.clear();
    INT.TicketID = ticket;
    ReadStatus read;
    const bool found = openFiles({&INTicket}) == 0 && read.took(INTicket.get(INTicketRecord::KeyTicketID));
    clearError();
    warnOfFailedRead(read);
    return found;
}

// Reads the batch into INB; false when it is not there or the read failed (kept in `read`).
bool fetchBatchRow(std::uint16_t batch, ReadStatus& read) {
    INBatch.clear();
    INB.BatchID = batch;
    const bool found = openFiles({&INBatch}) == 0 && read.took(INBatch.get(INBatchRecord::KeyBatchID));
    clearError();
    return found;
}

// A move or copy chosen from the ticket list's popup, waiting for "Paste".
struct PendingTransfer {
    TicketTransfer kind = TicketTransfer::Move;
    std::vector<std::uint32_t> tickets;
};

TicketTransfer transferHeld(int modifiers) {
    return (modifiers & ui::key::ctrl) != 0 ? TicketTransfer::Copy : TicketTransfer::Move;
}

class TicketGroup : public BatchTicketGroup {
public:
    explicit TicketGroup(TicketGroupHost host) : host_(std::move(host)) {}

    std::vector<Part> parts(const Box& area) override {
        const int buttons = area.x + area.width - 50;
        return {rowsList("?LIST", rows_,
                         "14C(2)*I@n3@50L(2)|M*~Ticket No.~@s10@210L(2)|M*~Description~@s50@50L(2)|M*~Date~@d1b@")
                    .at(area.x, area.y, area.width - 55, area.height - 14)
                    .sortHeaders()
                    .striped(),
                prompt("?FILLEDLEGEND", "Filled").at(area.x, area.y + area.height - 10, 60, 10),
                prompt("?PARTIALLEGEND", "Partially Filled").at(area.x + 70, area.y + area.height - 10, 80, 10),
                button("?INSERT", "&Insert", [this] { insert(); }).at(buttons, area.y, 45, 14),
                button("?CHANGE", "&Change", [this] { change(); }).at(buttons, area.y + 18, 45, 14),
                button("?DELETE", "&Delete", [this] { remove(); }).at(buttons, area.y + 36, 45, 14),
                // Beside the list with the other ticket buttons, on two lines, clear of the rows.
                button("?SENDTO", "Send List Contents To...", [this] { sendTo(); }).at(buttons, area.y + 58, 45, 24)};
    }

    // The serials of every unposted line are gathered afresh, so that no line form offers
    // one of them again.
    bool opened(DeclaredForm& window) override {
        window_ = &window;
        ui::Control& list = window.form().control(window.control("?LIST"));
        list.list->icons = {"~checkoff.ico", "~full.ico", "~partial.ico"};
        window.form().control(window.control("?FILLEDLEGEND")).icon = "~full.ico";
        window.form().control(window.control("?PARTIALLEGEND")).icon = "~partial.ico";
        list.dragId = "List";
        list.alerts.alert(ui::key::mouseRight);
        window.form().alerts.alert(ui::key::insert);  // the ticket "&Insert", wherever the focus is
        WaitCursor waiting;
        return !warnOfFailedRead(collectUnpostedSerials());
    }

    void showBatch() override {
        batch_ = INB.BatchID;
        description_ = INB.Description.str();
        reload(1);
    }

    bool takeEvent(const ui::Event& event) override {
        if (event.code == ui::EventCode::AlertKey && event.key == ui::key::insert) {
            press("?INSERT");
            return true;
        }
        if (event.control != window_->control("?LIST")) return false;
        if (event.code == ui::EventCode::AlertKey && event.key == ui::key::mouseRight) {
            showPopup();
            return true;
        }
        if (event.code == ui::EventCode::Accepted) {  // a double click
            press("?CHANGE");
            return true;
        }
        return false;
    }

    void dropOn(std::uint16_t target, int modifiers) override {
        if (target == 0 || target == batch_ || !listOpenToUser()) return;
        transfer(transferHeld(modifiers), ticketsHeld(modifiers), target);
    }

    void paste(std::uint16_t underMouse, int modifiers) override {
        if (pending_) transfer(pending_->kind, pending_->tickets, batch_);
        else if (underMouse != 0 && listOpenToUser())
            transfer(transferHeld(modifiers), ticketsHeld(modifiers), underMouse);
    }

private:
    // The browse disables the list for another user's secured batch: its tickets stay put.
    bool listOpenToUser() {
        const ui::Control& tickets = window_->form().control(window_->control("?LIST"));
        return !tickets.disable && !tickets.hide;
    }

    std::vector<std::uint32_t> ticketsHeld(int modifiers) {
        if ((modifiers & ui::key::shift) != 0) return tickets_;
        const std::uint32_t ticket = highlightedTicket();
        return ticket == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{ticket};
    }

    // Whether the person could press the button now.
    bool pressable(const char* button) {
        const ui::Window& window = window_->form();
        const int c = window_->control(button);
        return window.isVisible(c) && window.isEnabled(c);
    }

    // The button as the person would press it: not while it is hidden or disabled.
    void press(const char* button) {
        if (pressable(button)) window_->form().post(ui::EventCode::Accepted, window_->control(button));
    }

    // The ticket buttons and the send-to button (under its own text, as every list's popup
    // shows it), then the transfers; a transfer writes nothing until "Paste" on the batch list.
    void showPopup() {
        const std::string sendTo = window_->form().control(window_->control("?SENDTO")).text;
        std::string menu;
        for (auto [button, item] :
             {std::pair{"?INSERT", std::string("&Insert|")}, std::pair{"?CHANGE", std::string("&Change|")},
              std::pair{"?DELETE", std::string("&Delete|-|")}, std::pair{"?SENDTO", sendTo + "|-|"}})
            menu += (pressable(button) ? "" : "~") + item;
        menu +=
            "Move Highlighted\tDrag+Drop|Move All\tDrag+Shift+Drop|Copy Highlighted\tDrag+Ctrl+Drop|"
            "Copy All\tDrag+Ctrl+Shift+Drop";
        switch (ui::popup(menu)) {
        case 1: press("?INSERT"); break;
        case 2: press("?CHANGE"); break;
        case 3: press("?DELETE"); break;
        case 4: press("?SENDTO"); break;
        case 5: pending_ = PendingTransfer{TicketTransfer::Move, ticketsHeld(0)}; break;
        case 6: pending_ = PendingTransfer{TicketTransfer::Move, ticketsHeld(ui::key::shift)}; break;
        case 7: pending_ = PendingTransfer{TicketTransfer::Copy, ticketsHeld(0)}; break;
        case 8: pending_ = PendingTransfer{TicketTransfer::Copy, ticketsHeld(ui::key::shift)}; break;
        default: break;
        }
    }

    // A failed transfer reports itself; either way the window is read again, every tag and
    // in-use mark of the tagged batches is dropped and nothing stays pending.
    void transfer(TicketTransfer kind, const std::vector<std::uint32_t>& tickets, std::uint16_t target) {
        if (!tickets.empty()) {
            WaitCursor waiting;
            transferTickets(kind, tickets, target);
        }
        pending_.reset();
        host_.untagAll();
    }

    ui::ListBox& list() { return window_->form().list(window_->control("?LIST")); }

    std::uint32_t highlightedTicket() {
        const std::size_t row = window_->ownRow("?LIST", list().selected);
        return row >= 1 && row <= tickets_.size() ? tickets_[row - 1] : 0;
    }

    // The unposted tickets of the batch, in ticket order, with row `row` highlighted; none
    // after a read that fails (told), rather than some of them.
    void reload(int row) {
        rows_.clear();
        tickets_.clear();
        INTicket.clear();
        INT.BatchID = batch_;
        ReadStatus read;
        if (batch_ != 0 && openFiles({&INTicket}) == 0 && read.took(INTicket.set(INTicketRecord::KeyBatchID))) {
            while (read.took(INTicket.next()) && INT.BatchID == batch_) {
                if (INT.Posted != 0) continue;
                tickets_.push_back(INT.TicketID);
                rows_.add({std::to_string(INT.Status), std::to_string(statusIcon(INT.Status)), INT.TicketNumber.clipped(),
                           INT.Description.clipped(), std::to_string(INT.Date.get())});
            }
        }
        clearError();
        if (warnOfFailedRead(read)) {
            rows_.clear();
            tickets_.clear();
        }
        list().selected = tickets_.empty() ? 0 : std::clamp(row, 1, static_cast<int>(tickets_.size()));
        window_->form().control(window_->control("?SENDTO")).disable =
            tickets_.empty() || window_->form().control(window_->control("?LIST")).disable;
        window_->form().display();
    }

    // The batch is marked the user's while a ticket form runs; the mark goes at the next event
    // of the browse unless the user has tagged the batch, whose tag holds it.
    void markWhileEditing(bool tagged) {
        if (claimBatch(batch_, true).outcome == BatchClaimOutcome::Failed)
            ui::message(threadError().text + " Saving INBatch");
        if (!tagged) host_.releaseAtNextEvent(batch_);
    }

    // Runs the ticket form with `request` for the ticket in INT, the batch in INB; the list
    // is read again afterwards. A read of the batch that fails runs no form (told).
    void runTicketForm(Request request) {
        ReadStatus read;
        (void)fetchBatchRow(batch_, read);
        if (warnOfFailedRead(read)) return;
        globalRequest() = toByte(request);
        UpdateINTicket();
        reload(list().selected);
        host_.reloadBatchesAtNextEvent();
    }

    void insert() {
        if (!changeAllowed(UserRight::Transactions, pickTicketFile)) return;
        ReadStatus read;
        const bool found = batch_ != 0 && fetchBatchRow(batch_, read);
        if (warnOfFailedRead(read)) return;
        if (!found) {
            ui::beep(0x30);
            ui::message("You cannot enter pick tickets unless a valid batch is created and highlighted.",
                        "Missing Pick Ticket Batch", ui::MessageIcon::Exclamation);
            return;
        }
        const bool tagged = host_.tagged(batch_);
        if (!tagged && !INB.InUseBy.blank() && INB.InUseBy != GLO.USERID &&
            ui::message("This batch is flagged as being in use by another user.|If you are certain there are no other "
                        "users entering |or posting in this batch, you may select Proceed.",
                        "Batch In Use", ui::MessageIcon::Exclamation, "&Cancel|&Proceed") != 2)
            return;
        markWhileEditing(tagged);
        INTicket.clear();
        INT.BatchID = batch_;
        if (INTicket.reserve() != 0) {
            ui::message(threadError().text + " Autoincrementing INTicket");
            return;
        }
        runTicketForm(Request::Insert);
        if (INTicket.hasReservation() && INTicket.cancelReserve() != 0)
            ui::message(threadError().text + " Deleting INTicket");
        if (!tickets_.empty()) list().selected = window_->shownRow("?LIST", tickets_.size());   // the ticket added
    }

    // A change or delete of a ticket of a batch another signed-on user holds is asked first,
    // unless the user has tagged the batch.
    bool claimedFor(std::uint32_t ticket) {
        if (ticket == 0 || batch_ == 0) return false;
        const bool tagged = host_.tagged(batch_);
        if (!tagged && !BatchTags(pickTicketBatchRules()).claim(batch_)) return false;
        markWhileEditing(tagged);
        return true;
    }

    // A user who may only look sees the ticket: the batch's mark stays whoever's it is.
    void change() {
        const std::uint32_t ticket = highlightedTicket();
        const Request request = grantedRequest(UserRight::Transactions, Request::Change);
        if (request == Request::None) return;  // the user's row could not be read (told)
        if (request != Request::View && !claimedFor(ticket)) return;
        if (ticket == 0 || !fetchTicket(ticket)) return;
        runTicketForm(request);
    }

    // The ticket goes whole (its lines and components reversed and released, its assemblies
    // and notes), then the ticket form removes its header without asking again.
    void remove() {
        const std::uint32_t ticket = highlightedTicket();
        if (!changeAllowed(UserRight::Transactions, pickTicketFile) || !claimedFor(ticket)) return;
        if (!deleteConfirmed()) return;
        if (!fetchTicket(ticket)) return;
        const std::string number = INT.TicketNumber.str();
        if (removeWholeTicket(ticket, TicketHeader::Keep) != 0) return;
        logUserActivity("IN Pick Tickets", "Deleted pick ticket " + number);
        if (!fetchTicket(ticket)) return;
        runTicketForm(Request::Delete);
    }

    void sendTo() {
        sendListTo(window_->form(), window_->control("?LIST"),
                   "Unposted Pick Tickets in Batch (" + std::to_string(batch_) + ") " + description_);
    }

    TicketGroupHost host_;
    DeclaredForm* window_ = nullptr;
    ui::TextRows rows_;
    std::vector<std::uint32_t> tickets_;   // the TicketID of each row
    std::uint16_t batch_ = 0;
    std::string description_;              // the batch's, 25 characters as stored
    std::optional<PendingTransfer> pending_;
};

}  // namespace

std::unique_ptr<BatchTicketGroup> makeBatchTicketGroup(TicketGroupHost host) {
    return std::make_unique<TicketGroup>(std::move(host));
}

}  // namespace krv
