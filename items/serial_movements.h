#pragma once
// The movements that carried an item's serial numbers, read once for the serial number
// history: purchases and returns on vendor invoices, adjustments and pick tickets of posted
// tickets, and sales on receivables invoices, posted or still in a batch. Lines of unposted
// tickets, sales on unposted invoices and lines without a serial number are left out.
//
//     ReadStatus read;
//     SerialHistory history = serialHistoryOf("DRILL", read);
//     if (read.failed()) ...                                  // nothing: a history is never shown short
//     for (const SerialMovement& m : history.movements) ...   // newest first
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

struct SerialMovement {
    std::uint32_t serialId = 0;
    std::string type;          // "Original Purchase", "Pick Ticket", "A/R Invoice", ...
    std::string description;   // at most 70 characters
    long date = 0;
    Decimal amount;            // two places; a sale's is the value of one unit
};

struct SerialNumber {
    std::string number;
    std::uint32_t id = 0;
};

struct SerialHistory {
    std::vector<SerialMovement> movements;   // newest first; lines of one date in the order read
    std::vector<SerialNumber> numbers;       // each serial number moved, by number
};

// Reads the history of `itemId`; the files it reads must be open. A read that fails is kept
// in `read` and the history is then empty.
SerialHistory serialHistoryOf(std::string_view itemId, ReadStatus& read);

// What the ticket line in INTD says of its serial number when neither payables nor
// receivables left it: "Adjustment" and "Added to Loc: MAIN Area: A1", "Pick Ticket" and
// "Moved from Loc: ... to Job: J-1 Code: 100M", and so on.
struct SerialLineText {
    std::string type;
    std::string description;
};
SerialLineText serialLineText();

// The party of a purchase or a sale: "Inv: P-1 Vendor (7)Pipe Supply", without the invoice
// part when `invoice` is blank.
std::string serialPartyText(std::string_view invoice, std::string_view party, std::int64_t id, std::string_view name);

}  // namespace krv
