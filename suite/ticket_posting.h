#pragma once
// Posts one ticket: every stock movement of its lines and assemblies, as the suite's posting
// does it inside its transaction. The ticket is the row read last into INT; INTicket,
// INTkDet, INAsHd, INAsmbly, INPurch, INItem and INMasterAlias are open.
//
// Additions add on hand at their place and a new purchase lot; removals, pick lines and
// component lines take on hand at their source and consume the lots that lie there (a serial
// line its own lot, the others in the costing method's order), valued from what they
// consumed; what the lots there do not cover is valued at the item's own cost and kept as a
// lot of nothing used beyond it, and a line of negative quantity gives its stock back to the
// lot a removal there would take next (at that lot's cost, its used quantity lowered, below 0
// if need be), so that the lots at every place add up to its stock. Pick and
// component lines release their commitment; pick lines sent to a location add stock there
// with a lot at the cost they left with, and built assemblies a lot at what their components
// cost. A pick line of a bundle takes its members' stock instead of its own, each from the
// member's own place, and sends them on as the line says. Lines without a source are stamped
// "INV" (adjustments) or "TIK" (pick and component lines); the ticket is marked posted. A
// ticket with neither lines nor assemblies is one whose first line is still being entered:
// it stays unposted. A pick or assembly ticket posts what was tagged as filled
// (suite/filled_part.h). Every change of on hand moves the item's own total with it
// (records/stock_rows.h). A quantity, amount or value a field cannot hold is refused
// (records/stored_numbers.h), never stored as something else; so are stock moved at a blank
// location or area, a line of a serial-tracked item without its serial number, and one whose
// piece has left stock or is held by another line (records/write_refusal.h): the ticket then
// waits, named to the user. A line of no quantity moves nothing. A read that fails stops the
// posting (failedRead): an item, member, line or assembly that cannot be read is never taken
// for one not on file. What an addition or a built assembly brings in at a cost is the item's
// last cost, and its average cost weighs what was on hand against what came in.
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/data/read_status.h"
#include "records/vocabularies.h"

namespace krv::suite {

struct PostingStep {
    int code = 0;             // the runtime code of the failed read or write, 0 when posted
    std::string operation;    // what failed: " Saving INItem", " Saving INPurch", ...
    bool readFailed = false;  // a read failed, whose file and driver's reason the thread's error holds
};

// The step that stops the posting at `read`, a read that failed: the thread's error becomes
// its failure, so that the person is told which file could not be read and why.
PostingStep failedRead(const ReadStatus& read);

// What the user is told once the posting is kept: the tickets left whole or in part for later,
// and the places whose stock the posting took from.
struct PostingNotes {
    std::vector<std::string> waiting;  // one sentence per ticket not posted or posted in part
    std::set<std::tuple<std::string, std::string, std::string>> takenFrom;  // item, location, area
};

// `posted` tells whether the ticket was marked posted (whole or in part): a ticket nothing of
// which was tagged as filled, or whose first line is still being entered, waits.
PostingStep postTicket(std::optional<CostingMethod> costingMethod, PostingNotes& notes, bool& posted);

// The ticket in INT as the user knows it: "Pick ticket 1001", "Assembly ticket 1002" or
// "Adjustment ticket 51", by its number (its id when it has none).
std::string ticketName();

}  // namespace krv::suite
