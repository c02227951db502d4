#include "reports/serial/serial_events.h"

#include <algorithm>
#include <unordered_set>

#include "frame/figure_tests.h"
#include "frame/row_lookup.h"
#include "items/serial_movements.h"
#include "platform/classlib/view_manager_fields.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_snapshot.h"
#include "platform/runtime/data/view.h"
#include "records/records.h"
#include "records/ticket_lines.h"

namespace krv {
namespace {

constexpr std::size_t descriptionWidth = 70;

constexpr const char* lineFields =
    "INTD:DetailID,INTD:TicketID,INTD:Type,INTD:LocationFrom,INTD:BinFrom,INTD:LocationTo,INTD:BinTo,INTD:JobID,"
    "INTD:CostCode,INTD:EquipmentID,INTD:CostCategory,INTD:ItemID,INTD:Quantity,INTD:ExtQuantity,"
    "INTD:NetSalesPrice,INTD:Account,INTD:SerialID,INTD:Source,INTD:SourceID,INTD:SourceInvoice,INT:TicketID,"
    "INT:BatchID,INT:Posted,INT:Date";

constexpr const char* saleFields =
    "ARD:InvoiceID,ARD:ItemID,ARD:ExtendedPrice,ARD:SerialID,ARI:InvoiceID,ARI:Posted,ARI:CustomerID,ARI:InvoiceNo,"
    "ARI:InvoiceDate,ARI:JobID";

// A posted line that neither payables nor receivables left: its date is its ticket's.
void describeTicketLine(SerialEvent& event) {
    SerialLineText text = serialLineText();
    event.type = std::move(text.type);
    event.description = std::move(text.description);
    event.date = INT.Date.get();
    event.amount = INTD.NetSalesPrice.get().rounded(2);
}

// A purchase takes its date and amount from the serial number's lot, and names its vendor; a
// lot or vendor not on file leaves them blank, one that could not be read is kept in `status`.
void describePurchase(SerialEvent& event, const Decimal& extended, bool byJob, ReadStatus& status) {
    INPU.SerialID = INTD.SerialID;
    INPU.ItemID = INTD.ItemID;
    lookUp(INPurch, INPurchRecord::KeySerialNo, status);
    APV.VendorID = static_cast<std::uint32_t>(INTD.SourceID.get());
    lookUp(APVendor, APVendorRecord::KeyVendorID, status);
    // The report by job lists every purchase charged to a job as it was first bought.
    event.type = !byJob && extended.sign() < 0 ? "Returned Purchase" : "Original Purchase";
    event.description =
        serialPartyText(INTD.SourceInvoice.view(), "Vendor", INTD.SourceID.get(), APV.VendorName.view());
    event.date = INPU.Date.get();
    event.amount = INPU.PurchaseAmount.get().rounded(2);
}

SerialEvent cut(SerialEvent event) {
    if (event.description.size() > descriptionWidth) event.description.resize(descriptionWidth);
    return event;
}

}  // namespace

std::string joinedSerial(std::string_view first, std::string_view rest) {
    std::string serial(first.substr(0, 10));
    serial.resize(10, ' ');
    return serial + std::string(rest.substr(0, 10));
}

SerialLimits SerialLimits::ofFormat(bool byJob) {
    const bool serials = POL.SelectedCostCodes.value != 0;
    return {.items = TextRange::of(POL.SelectedPONumbers.value == 1, POL.POFrom.view(), POL.POTo.view()),
            .categories = TextRange::of(POL.SelectedCat.value == 1, POL.CatFrom.view(), POL.CatTo.view()),
            .serials = TextRange::of(serials, joinedSerial(POL.CostCodeFrom.view(), POL.EqFrom.view()),
                                     joinedSerial(POL.CostCodeTo.view(), POL.EqTo.view())),
            .withInactive = POL.Unreconciled.value != 0,
            .byJob = byJob,
            .jobs = TextRange::of(byJob && POL.SelectedJobs.value != 0, POL.JobFrom.view(), POL.JobTo.view())};
}

bool SerialLimits::listsItem() const {
    return items.contains(INM.ItemID.view()) && INM.Serialized.value != 0 && categories.contains(INM.Category.view()) &&
           (withInactive || INM.Active.value != 0);
}

void SerialEventPass::add(const std::string& job, const INMasterRecord& item, SerialEvent event) {
    const auto [known, added] = jobPlaces_.try_emplace(job, static_cast<std::uint32_t>(jobNames_.size()));
    if (added) jobNames_.push_back(job);
    places_.push_back({.job = known->second,
                       .item = &item,
                       .serialId = event.serialId,
                       .date = event.date,
                       .read = static_cast<std::uint32_t>(kept_.size())});
    kept_.push_back(cut(std::move(event)));
}

// The serial-numbered items are read once, with only the fields the limits and the pages
// need, rather than each by its id as the lines name it.
bool SerialEventPass::readListedItems(ReadStatus& status) {
    Bindings names;
    bindFields(names, INMaster);
    View items(INMaster);
    if (!status.took(items.orderBy(INMasterRecord::KeyItemID)) ||
        !status.took(items.fields("INM:ItemID,INM:Description,INM:Category,INM:Serialized,INM:Active")) ||
        !status.took(items.filter("INM:Serialized <> 0", names)))
        return false;
    INMaster.clear();
    INM.ItemID = limits_.items.from();
    if (!status.took(items.setFromBuffers(1))) return false;
    while (status.took(items.next()) && !limits_.items.beyond(INM.ItemID.view()))
        if (limits_.listsItem()) listedItemIds_.emplace(INM.ItemID.clipped(), &listedItems_.emplace_back(INM));
    return !status.failed();
}

// A line of a ticket not on file is listed only when payables left it: their lines stand for
// a posted invoice and carry no ticket.
bool SerialEventPass::readTicketLines(const std::function<bool()>& step, ReadStatus& status) {
    Bindings names;
    bindFields(names, INTkDet);
    View lines(INTkDet);
    if (!status.took(lines.join(INTicket, INTicketRecord::KeyTicketID, {"INTD:TicketID"})) ||
        !status.took(lines.fields(lineFields)) || !status.took(lines.filter("INTD:SerialID <> 0", names)) ||
        !status.took(lines.set()))
        return false;
    while (status.took(lines.next())) {
        if (!step()) return false;
        const std::string source = INTD.Source.clipped();
        const bool ticketRead = INT.TicketID.get() != 0;
        const bool posted = ticketRead ? INT.Posted.value != 0 : source == "A/P";
        Decimal extended = INTD.ExtQuantity.get();
        if (isZeroFigure(extended)) {
            extended = INTD.Quantity.get();
            if (!limits_.byJob && !extended.isZero() && heldByNoOne(ticketRead, posted, source, status))
                status.add(repairs_.keep(extended));
            if (status.failed()) return false;
        }
        if (!posted || source == "A/R") continue;  // sales come from the receivables lines
        const std::string job = INTD.JobID.clipped();
        if (limits_.byJob && (job.empty() || !limits_.jobs.contains(job))) continue;
        const INMasterRecord* item = listedItemRecord(INTD.ItemID.clipped());
        if (!item) continue;  // never printed: not kept
        SerialEvent event{.serialId = INTD.SerialID.get()};
        if (source == "A/P")
            describePurchase(event, extended, limits_.byJob, status);
        else
            describeTicketLine(event);
        if (status.failed()) return false;
        add(limits_.byJob ? job : std::string(), *item, std::move(event));
    }
    return !status.failed();
}

// A line another session may have open in a form is left to it: only a posted ticket's line,
// a line that payables or receivables left without a ticket, and an unposted ticket's line
// whose batch nobody works in (or is not on file, so that nobody can) are repaired. An
// adjustment outside any batch, a component (whose line carries no ticket) and a ticket of a
// batch in use may be open elsewhere. A batch that could not be read is kept in `status`.
bool SerialEventPass::heldByNoOne(bool ticketRead, bool posted, const std::string& source, ReadStatus& status) {
    if (!ticketRead) return source == "A/P" || source == "A/R";
    if (posted) return true;
    const std::uint16_t batchId = INT.BatchID.get();
    if (batchId == adjustmentBatchID) return false;
    const auto [known, added] = batchesFree_.try_emplace(batchId, false);
    if (added) {
        INBatch.clear();
        INB.BatchID = batchId;
        known->second = lookUp(INBatch, INBatchRecord::KeyBatchID, status) ? INB.InUseBy.blank() : !status.failed();
    }
    return known->second;
}

// Invoices of one customer are many: each customer is read once.
const std::string& SerialEventPass::customerName(ReadStatus& status) {
    const auto [known, added] = customerNames_.try_emplace(ARI.CustomerID.get());
    if (added) {
        ARC.CustomerID = ARI.CustomerID;
        if (lookUp(ARCust, ARCustRecord::KeyCustomerID, status)) known->second = ARC.CustomerName.view();
    }
    return known->second;
}

bool SerialEventPass::readReceivablesLines(const std::function<bool()>& step, ReadStatus& status) {
    Bindings names;
    bindFields(names, ARDetail);
    View lines(ARDetail);
    if (!status.took(lines.join(ARInv, ARInvRecord::KeyInvoiceID, {"ARD:InvoiceID"})) ||
        !status.took(lines.fields(saleFields)) || !status.took(lines.filter("ARD:SerialID <> 0", names)) ||
        !status.took(lines.set()))
        return false;
    while (status.took(lines.next())) {
        if (!step()) return false;
        if (ARI.InvoiceID.get() == 0 || ARI.Posted.value == 0) continue;
        const std::string job = ARI.JobID.clipped();
        if (limits_.byJob && (job.empty() || !limits_.jobs.contains(job))) continue;
        const INMasterRecord* item = listedItemRecord(ARD.ItemID.clipped());
        if (!item) continue;
        SerialEvent event{.serialId = ARD.SerialID.get(),
                          .type = "A/R Invoice",
                          .description = serialPartyText(ARI.InvoiceNo.view(), "Customer", ARI.CustomerID.get(),
                                                         customerName(status)),
                          .date = ARI.InvoiceDate.get(),
                          .amount = ARD.ExtendedPrice.get().rounded(2)};
        if (status.failed()) return false;
        add(limits_.byJob ? job : std::string(), *item, std::move(event));
    }
    return !status.failed();
}

// The events kept, in the order read, go into their places in key order: by job and item,
// each item's by serial id and date.
void SerialEventPass::sortEvents() {
    const std::less<const INMasterRecord*> itemBefore;
    std::sort(places_.begin(), places_.end(), [&](const EventPlace& a, const EventPlace& b) {
        if (a.job != b.job) return a.job < b.job;
        if (a.item != b.item) return itemBefore(a.item, b.item);
        if (a.serialId != b.serialId) return a.serialId < b.serialId;
        return a.date != b.date ? a.date < b.date : a.read < b.read;
    });
    for (auto first = places_.begin(); first != places_.end();) {
        const auto last = std::find_if(first, places_.end(), [&](const EventPlace& place) {
            return place.job != first->job || place.item != first->item;
        });
        std::vector<SerialEvent>& events = jobs_[jobNames_[first->job]][first->item->ItemID.clipped()];
        events.reserve(static_cast<std::size_t>(last - first));
        for (auto place = first; place != last; ++place) events.push_back(std::move(kept_[place->read]));
        first = last;
    }
    kept_.clear();
    places_.clear();
}

// The serial numbers of the events kept, each read once while the pass's moment holds; a
// number not on file is left out, one that could not be read ends the reads (kept in
// `status`).
void SerialEventPass::readSerialNumbers(ReadStatus& status) {
    std::unordered_set<std::int32_t> asked;
    for (const auto& [job, items] : jobs_)
        for (const auto& [item, events] : items)
            for (const SerialEvent& event : events) {
                if (!asked.insert(event.serialId).second) continue;
                INS.SerialID = event.serialId;
                if (lookUp(INSerial, INSerialRecord::KeySerialID, status))
                    serialNumbers_.emplace(event.serialId, INS.SerialNo.clipped());
                if (status.failed()) return;
            }
}

void SerialEventPass::forEachListed(
    const ItemEvents& items, const std::function<void(const std::string& serialNo, const SerialEvent& event)>& listed) {
    for (const auto& [item, events] : items) {
        const INMasterRecord* listedItem = listedItemRecord(item);
        if (!listedItem) continue;
        INM = *listedItem;
        for (const SerialEvent& event : events) {
            const auto number = serialNumbers_.find(event.serialId);
            if (number != serialNumbers_.end() && limits_.serials.contains(number->second))
                listed(number->second, event);
        }
    }
}

const INMasterRecord* SerialEventPass::listedItemRecord(const std::string& item) const {
    const auto known = listedItemIds_.find(item);
    return known != listedItemIds_.end() ? known->second : nullptr;
}

ReadStatus SerialEventPass::run(const std::function<bool(long long read, long long count)>& progress) {
    // The lines and all they name are read at one moment, whoever posts meanwhile.
    ReadSnapshot moment;
    jobs_.clear();
    kept_.clear();
    places_.clear();
    jobNames_.clear();
    jobPlaces_.clear();
    serialNumbers_.clear();
    listedItemIds_.clear();
    listedItems_.clear();
    batchesFree_.clear();
    customerNames_.clear();
    repairs_ = {};
    const long long ticketLines = progress ? INTkDet.records() : 0;
    const long long count = progress ? ticketLines + ARDetail.records() : 0;
    long long read = 0;
    auto step = [&] { return !progress || progress(++read, count); };
    ReadStatus status;
    if (!readListedItems(status) || !readTicketLines(step, status)) return status;
    read = std::max(read, ticketLines);  // the lines without a serial number were passed over unread
    if (!readReceivablesLines(step, status)) return status;
    if (progress && !progress(count, count)) return status;
    sortEvents();
    readSerialNumbers(status);
    return status;
}

}  // namespace krv
