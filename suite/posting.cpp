// POSTINGCONTROL: the suite's posting of inventory tickets, the module's own stand-in (stock
// and purchase lots only, no general-ledger entries). POSTTYPE 13 posts the unposted
// adjustments outside batches and those of the batches tagged in TAGQUE, 11 the unposted
// pick and assembly tickets of the tagged batches. Everything is posted in one transaction:
// POSTTYPE becomes 99 when it committed having posted a ticket (a posting that found nothing
// ready leaves it as it was), and a failure rolls everything back, says what failed (the file
// and the driver's reason, as the record retrieval warning does) and leaves POSTTYPE as it
// was; a read that fails is such a failure, never a row not on file. Only a ticket with a
// number too large for its field is left out alone, and named. A user without the item right
// is refused. Once kept, the posting names the tickets it left for later, whole or in part,
// and the places it took below zero.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/error_reason.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/transaction_step.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/company_costing.h"
#include "records/globals.h"
#include "records/in_as_hd.h"
#include "records/in_asmbly.h"
#include "records/in_batch.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/in_purch.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "records/stock_rows.h"
#include "records/systems.h"
#include "records/ticket_lines.h"
#include "records/user_file.h"
#include "records/write_refusal.h"
#include "suite/call_log.h"
#include "suite/krvmisc.h"
#include "suite/session.h"
#include "suite/ticket_posting.h"

namespace {

using krv::suite::PostingNotes;
using krv::suite::PostingStep;

std::vector<std::uint16_t> taggedBatches() {
    std::vector<std::uint16_t> batches;
    GLO.TAGQUE.locked([&](auto& queue) {
        for (const TagQueueRow& row : queue.rows()) batches.push_back(static_cast<std::uint16_t>(row.ID));
    });
    return batches;
}

// Pick tickets and assembly tickets are posted as pick tickets, the rest as adjustments.
bool ofKind(const INTicketRecord& ticket, std::uint8_t kind) {
    const bool pickTicket =
        krv::holds(ticket.Type, krv::TicketType::Pick) || krv::holds(ticket.Type, krv::TicketType::Assembly);
    return pickTicket == (kind == krv::PostingKind::pickTickets);
}

// The unposted tickets of `batch` that this posting takes, in ticket order. They are read
// through the posted flag, so the batch's posted history is never read, and only for their
// numbers and types: each is read whole by its number when it is posted.
PostingStep collectTickets(std::uint16_t batch, std::uint8_t kind, std::vector<std::uint32_t>& tickets) {
    const std::size_t first = tickets.size();
    INTicket.clear();
    INT.Posted = 0;
    INT.BatchID = batch;
    krv::ReadStatus read;
    if (read.took(INTicket.set(INTicketRecord::KeyPosted, &INTicketRecord::TicketID, &INTicketRecord::Type)))
        while (read.took(INTicket.next()) && INT.Posted == 0 && INT.BatchID == batch)
            if (ofKind(INT, kind)) tickets.push_back(INT.TicketID);
    if (read.failed()) return krv::suite::failedRead(read);
    std::sort(tickets.begin() + static_cast<std::ptrdiff_t>(first), tickets.end());
    return {};
}

PostingStep markBatchesPosted(const std::vector<std::uint16_t>& batches) {
    for (std::uint16_t batch : batches) {
        INBatch.clear();
        INB.BatchID = batch;
        krv::ReadStatus read;
        if (!read.took(INBatch.get(INBatchRecord::KeyBatchID))) {
            if (read.failed()) return krv::suite::failedRead(read);
            continue;  // a batch deleted since it was tagged
        }
        INB.DateLastPosting = krv::clock().today();
        if (int code = INBatch.put()) return {code, " Saving INBatch"};
    }
    return {};
}

// Posts each ticket as a step of its own: a ticket that would bring a number into a field
// too narrow for it (older data, saved before its lines were checked) is left unposted, with
// every change it made undone, and named in `leftOut`; the others post. Any other failure
// fails the whole posting. `posted` counts the tickets marked posted.
PostingStep postTickets(std::uint8_t kind, PostingNotes& notes, std::vector<std::string>& leftOut, int& posted) {
    std::vector<std::uint16_t> tagged = taggedBatches();  // each once, whatever the queue holds twice
    std::sort(tagged.begin(), tagged.end());
    tagged.erase(std::unique(tagged.begin(), tagged.end()), tagged.end());
    std::vector<std::uint16_t> batches = tagged;
    if (kind == krv::PostingKind::adjustments) batches.insert(batches.begin(), krv::adjustmentBatchID);
    std::vector<std::uint32_t> tickets;
    for (std::uint16_t batch : batches)
        if (PostingStep step = collectTickets(batch, kind, tickets); step.code) return step;
    krv::ReadStatus methodRead;
    const std::optional<krv::CostingMethod> method = krv::readCostingMethod(methodRead);
    if (methodRead.failed()) return krv::suite::failedRead(methodRead);
    for (std::uint32_t ticket : tickets) {
        PostingStep step;
        std::string name;
        bool ticketPosted = false;
        const PostingNotes before = notes;
        const int code = krv::transactionStep([&] {
            INTicket.clear();
            INT.TicketID = ticket;
            krv::ReadStatus read;
            if (const int code = INTicket.get(INTicketRecord::KeyTicketID); !read.took(code)) {
                step = read.failed() ? krv::suite::failedRead(read) : PostingStep{code, " Reading INTicket"};
            } else {
                name = krv::suite::ticketName();
                step = krv::suite::postTicket(method, notes, ticketPosted);
            }
            return step.code;
        });
        if (code == 0) {
            posted += ticketPosted ? 1 : 0;
            continue;
        }
        notes = before;  // the ticket's changes were undone, and so are its notes
        if (!krv::writeRefused()) return step.code != 0 ? step : PostingStep{code, " Posting"};
        leftOut.push_back(name + ": " + krv::threadError().text);
    }
    return markBatchesPosted(tagged);
}

// The tickets posting left unposted, one line each.
void tellLeftOut(const std::vector<std::string>& leftOut) {
    if (leftOut.empty()) return;
    std::string text = "These tickets were not posted; the others were:";
    for (const std::string& ticket : leftOut) text += "|" + ticket;
    krv::ui::message(text, "Tickets Not Posted", krv::ui::MessageIcon::Exclamation);
}

// One sentence per place the posting took below zero, as its stock now stands; a failed read
// is kept in `read` (the places are not all there then).
std::vector<std::string> belowZero(const PostingNotes& notes, krv::ReadStatus& read) {
    std::vector<std::string> places;
    for (const auto& [item, location, area] : notes.takenFrom) {
        if (!read.took(krv::fetchStockRow({item, location, area}))) {
            if (read.failed()) break;
            continue;
        }
        const krv::Decimal onHand = INI.QuantityOnHand;
        if (onHand.sign() >= 0) continue;
        std::string sentence = item;
        sentence += " at location " + location;
        sentence += ", area " + area;
        sentence += " is below zero: " + onHand.toString() + " on hand.";
        places.push_back(std::move(sentence));
    }
    krv::clearError();
    return places;
}

// What the person is told of a posting that stopped: a write the rules refused says why; any
// other failure names the file and the driver's reason as the record retrieval warning does,
// followed by the step that failed unless a read of the posting's own failed.
std::string failureText(const PostingStep& failed) {
    const krv::ThreadError& error = krv::threadError();
    if (krv::writeRefused()) return error.text;
    const std::string step = failed.code != 0 ? failed.operation : " Posting";
    std::string text = "Error: (" + krv::errorReason(error) + ")";
    if (error.fileName.empty())
        text += step;
    else
        text += " attempting to access a record from the " + error.fileName + " file" +
                (failed.readFailed ? "" : " (" + step.substr(1) + ")");
    return text + ".  Nothing was posted.";
}

void tell(const PostingNotes& notes, const std::vector<std::string>& negative) {
    if (notes.waiting.empty() && negative.empty()) return;
    std::string text;
    for (const std::string& line : notes.waiting) text += (text.empty() ? "" : "|") + line;
    for (const std::string& line : negative) text += (text.empty() ? "" : "|") + line;
    krv::ui::message(text, negative.empty() ? "Posting Notes" : "Stock Below Zero",
                     negative.empty() ? krv::ui::MessageIcon::Information : krv::ui::MessageIcon::Exclamation);
}

}  // namespace

void POSTINGCONTROL() {
    std::string handed = "POSTTYPE " + std::to_string(GLO.POSTTYPE) + ", TAGQUE";
    for (std::uint16_t batch : taggedBatches()) handed += " " + std::to_string(batch);
    krv::suite::logCall("KRVMISC:POSTINGCONTROL", handed);

    const std::uint8_t kind = GLO.POSTTYPE;
    if (kind != krv::PostingKind::adjustments && kind != krv::PostingKind::pickTickets) return;
    // Posting moves the items' stock: whoever calls it, a user without the item right may not.
    if (!krv::suite::loadCurrentUser() || USR.ItemRights.value == 0) {
        krv::ui::beep(0x30);
        krv::ui::message("Your user access level is insufficient to post changes to the Item File.", "Access Denied",
                         krv::ui::MessageIcon::Exclamation);
        return;
    }
    PostingStep failed;
    std::vector<std::string> leftOut;
    PostingNotes notes;
    std::vector<std::string> negative;
    std::string why;  // what stopped the posting
    int posted = 0;
    const int code = krv::inWriteTransaction(
        {&INTicket, &INTkDet, &INAsHd, &INAsmbly, &INPurch, &INItem, &INMasterAlias, &INBatch, &Systems}, [&] {
            leftOut.clear();
            notes = {};
            posted = 0;
            failed = postTickets(kind, notes, leftOut, posted);
            krv::ReadStatus stockRead;
            if (failed.code == 0) negative = belowZero(notes, stockRead);
            if (stockRead.failed()) failed = krv::suite::failedRead(stockRead);
            if (failed.code != 0) why = failureText(failed);  // the rollback leaves no error to tell
            return failed.code;
        });
    if (code != 0) {
        krv::ui::message(failed.code != 0 ? why : failureText(failed), "Posting Failed",
                         krv::ui::MessageIcon::Exclamation);
        return;
    }
    // The batch windows keep their tags for the next try after a posting that posted nothing.
    if (posted > 0) GLO.POSTTYPE = krv::PostingKind::posted;
    tellLeftOut(leftOut);
    tell(notes, negative);
}
