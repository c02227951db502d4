#pragma once
// The serial number reports' data pass, apart from their pages: every event that moved a
// serial number (purchases with their lot and vendor, adjustments and pick tickets of posted
// tickets, sales on posted receivables invoices), read once from the ticket lines and the
// receivables lines and grouped once by job (for the report by job) and item, each item's
// events by serial id and date. The reports then walk the groups in key order, so no list of
// events is read more than once whatever the number of items and jobs.
//
//     SerialEventPass pass(SerialLimits::ofFormat(false));
//     if (!pass.run(progress)) return;                       // the person cancelled
//     for (const auto& [item, events] : pass.jobs().at("")) ...
//     pass.repairExtendedQuantities();                       // after the scan, in one short write
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "records/in_master.h"
#include "reports/formats/limit_range.h"
#include "reports/formats/ticket_line_repairs.h"

namespace krv {

struct SerialLimits {
    TextRange items = {};
    TextRange categories = {};
    TextRange serials = {};  // 20 characters each way; longer numbers compare padded
    bool withInactive = false;
    bool byJob = false;  // the report by job: only events charged to a job, grouped by it
    TextRange jobs = {};

    // The limits of the format in POL, for the report by job or the other.
    static SerialLimits ofFormat(bool byJob);

    // Whether the item in INM is listed: in range, serial-numbered, of a listed category,
    // active unless inactive items are asked for.
    bool listsItem() const;
};

// The serial-number range a format holds: the first ten characters in its cost code field,
// the next ten in its equipment field.
std::string joinedSerial(std::string_view first, std::string_view rest);

struct SerialEvent {
    std::int32_t serialId = 0;
    std::string type = {};         // "Original Purchase", "Adjustment", "Pick Ticket", "A/R Invoice", ...
    std::string description = {};  // at most 70 characters
    long date = 0;
    Decimal amount = {};  // two places
};

// Item id: its events, by serial id and date (events of one date in the order read).
using ItemEvents = std::map<std::string, std::vector<SerialEvent>>;

class SerialEventPass {
public:
    explicit SerialEventPass(SerialLimits limits) : limits_(std::move(limits)) {}
    SerialEventPass(const SerialEventPass&) = delete;
    SerialEventPass& operator=(const SerialEventPass&) = delete;

    // Reads the events (INTkDet, INTicket, INBatch, INPurch, APVendor, ARDetail, ARInv, ARCust
    // open).
    // `progress(read, count)` is asked as lines are read and stops the pass on false; a
    // failed read ends it. The events are at hand only when the pass read every line.
    ReadStatus run(const std::function<bool(long long read, long long count)>& progress = {});

    // Job id (blank in the report that is not by job): its items' events.
    const std::map<std::string, ItemEvents>& jobs() const { return jobs_; }

    // Calls `listed(serialNo, event)` for each event of `items` that the report lists, item by
    // item in key order with the item in INM (its id, description, category and the marks
    // the limits test; the other fields blank): the item is on file and listed by the
    // limits, and the event's serial number is on file and in range.
    void forEachListed(const ItemEvents& items,
                       const std::function<void(const std::string& serialNo, const SerialEvent& event)>& listed);

    // The lines with a serial number whose extended quantity the pass found unfilled, and that
    // no other session may have open, get their quantity, in one short write after the pass
    // (not in the report by job, which writes nothing); a line changed meanwhile keeps the
    // change. False when a line could not be written; shown once.
    bool repairExtendedQuantities() { return repairs_.commit(); }
    std::size_t repairsPending() const { return repairs_.pending(); }

private:
    // Each false when `step` stopped the pass or a read failed (kept in `status`).
    bool readListedItems(ReadStatus& status);
    bool readTicketLines(const std::function<bool()>& step, ReadStatus& status);
    bool readReceivablesLines(const std::function<bool()>& step, ReadStatus& status);
    void readSerialNumbers(ReadStatus& status);
    void add(const std::string& job, const INMasterRecord& item, SerialEvent event);
    // The line in INTD (its ticket in INT when `ticketRead`) is no other session's to edit; a
    // failed read of its batch is kept in `status`.
    bool heldByNoOne(bool ticketRead, bool posted, const std::string& source, ReadStatus& status);
    // The name of the customer in ARI, blank when not on file; a failed read is kept in
    // `status`.
    const std::string& customerName(ReadStatus& status);
    void sortEvents();
    const INMasterRecord* listedItemRecord(const std::string& item) const;

    SerialLimits limits_;
    // Where an event kept goes: its job and item, then its serial id and date; events alike
    // in these stay in the order read (`read`, their place in `kept_`).
    struct EventPlace {
        std::uint32_t job;  // in jobNames_
        const INMasterRecord* item;
        std::int32_t serialId;
        long date;
        std::uint32_t read;
    };
    std::vector<SerialEvent> kept_;
    std::vector<EventPlace> places_;
    std::vector<std::string> jobNames_;
    std::unordered_map<std::string, std::uint32_t> jobPlaces_;  // job: its place in jobNames_
    std::map<std::string, ItemEvents> jobs_;
    TicketLineRepairs repairs_;
    std::unordered_map<std::int32_t, std::string> serialNumbers_;  // of the events kept that are on file
    // The items the limits list, read once with the fields the pass and the pages use.
    std::deque<INMasterRecord> listedItems_;
    std::unordered_map<std::string, const INMasterRecord*> listedItemIds_;  // id: its record
    std::unordered_map<std::uint16_t, bool> batchesFree_;  // batch: on file with nobody working in it
    std::unordered_map<std::int32_t, std::string> customerNames_;  // as read, blank when not on file
};

}  // namespace krv
