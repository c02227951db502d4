#pragma once
// The pick ticket's distribution list: one indented list of what a pick ticket moves, its own
// lines and then the assemblies listed on it (INAH.Listed), each a header row above its
// component lines while it is expanded. The rows are rebuilt from the files after every
// change; the "Tag as Filled" marks live in the rows until the ticket form's OK stores them.
//
//   if (warnOfFailedRead(BuildDistributionList())) ...   // for the ticket in INT; no rows
//   for (const DistributionRow& row : distributionQueue()) ...
//   LineFillCount lines = storeLineMarks();          // at OK, inside its write transaction
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "records/in_tk_det.h"

namespace krv {

enum class DistributionRowType : std::uint8_t { Line = 0, AssemblyHeader = 1, Component = 2 };

struct DistributionRow {
    bool marked = false;       // "*" (icon 2) when marked filled, blank (icon 1) otherwise
    std::string plusMinus;     // "-" on an expanded assembly header, "+" on a collapsed one
    std::string itemId;
    std::string description;   // a component's begins with two blanks
    Decimal quantity;
    std::string from;          // "Inventory" for a bundle's line; blank on assembly rows
    std::string to;
    DistributionRowType type = DistributionRowType::Line;
    std::uint32_t detailId = 0;    // INTD.DetailID of a line or component row
    std::uint32_t assemblyId = 0;  // INAH.RecordID of a header row
    Decimal sort;                  // the rows' order: a header sorts just above its components
    INTkDetRecord asRead{};        // a line or component row's line as it was read
};

// The distribution rows of this session's ticket form (one ticket form at a time per session).
std::vector<DistributionRow>& distributionQueue();

// Empties the queue and fills it for the ticket in the INTicket buffer: its lines (with their
// stored marks), then each listed assembly, its components below it while it is expanded;
// sorted, nothing highlighted. A read that fails leaves the queue empty and is returned for
// the caller to tell.
ReadStatus BuildDistributionList();

struct LineFillCount {
    int filled = 0;  // lines of the ticket whose INTD.Filled is set after the store
    int total = 0;   // lines of the ticket (component lines not counted)
    int code = 0;    // the runtime code of a failed read or write, 0 when all went through
    ReadStatus read;  // the read that failed, when one did
};

// OK's store of the marks: each line of the ticket in INT whose row's mark the user changed
// gets INTD.Filled 1 when its row is marked and 0 when not, written only when it changes; a
// line without a row, or whose mark the user left as read, keeps its stored mark (another
// user may have tagged it since). A row whose line another user has deleted refuses the
// store (records/posted_tickets.h). Runs inside the caller's write transaction.
LineFillCount storeLineMarks();

}  // namespace krv
