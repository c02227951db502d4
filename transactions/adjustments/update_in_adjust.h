#pragma once
// The adjustment form: one line that adds stock to, or removes it from, one location and area
// of one item, offset to a GL account, a job and cost code, or a piece of equipment and cost
// category. A removal is compared with the stock of its place; a serial-tracked removal picks
// one of the serial numbers lying there, an addition names a new one. OK stores the line, its
// serial number and its lot hold, each in one short write, so a retried OK changes nothing
// more. The caller primes the header in INTicket and, to change or delete, the line in INTkDet.
// Run with request 1 (insert), 2 (change), 3 (delete: the line goes at once, its hold with it)
// or 6 (view: OK only closes).
#include <cstdint>

#include "frame/module_hooks.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

// Shared with the adjustment browses: the form fills the header's description and date, the
// browse writes them into the header after a completed form; the browse sets RepeatInsertFlag
// to open the form again after each new adjustment, and the form clears it when given up.
extern thread_local FixedString<50> TransDescription;
extern thread_local std::int32_t TransactionDate;
extern thread_local std::uint8_t RepeatInsertFlag;

// INT becomes the adjustment header `ticketId` as its caller read it (the row INTicket read
// last), while it is still stored so; else 89 (records/held_row.h). The form checks it at OK,
// before the line is saved, and the browse writes the header through it.
[[nodiscard]] int adjustmentHeaderAsRead(std::uint32_t ticketId);

}  // namespace krv

KRVIN_EXPORT void UpdateINAdjust();
