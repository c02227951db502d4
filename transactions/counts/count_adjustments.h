#pragma once
// Turns the counted rows into adjustments: one unposted ticket outside any batch with one
// "Add" or "Remove" line per row whose count differs from what was on hand, ready for the
// proof listing and posting.
//
// All of it is one short write over the ticket files, so a ticket is never left without its
// line nor a line without its ticket, and two users counting the same place at once never
// both adjust it: a place that another user's unposted adjustment reached since the rows
// were built is left alone and reported. So is a place whose quantity on hand another user
// changed since (a posting, a stock change): the count would adjust from a figure no longer
// true, so its row takes the quantity on hand now and keeps the count typed, for another OK
// to adjust from there. A row whose item has been deleted since is skipped and reported too,
// and so is a row that takes pieces of a serial-tracked item out of stock: which pieces left
// only their serial numbers tell, and the adjustment form asks for them.
// Only the rows that became adjustments are reset to a count of 0.
//
//   CountCreation made = createCountAdjustments(rows, [&](std::size_t done) { progress(done); });
//   for (const std::string& problem : made.problems) ui::message(problem);
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/data/read_status.h"

#include "transactions/counts/count_rows.h"

namespace krv {

struct CountCreation {
    int code = 0;                        // the runtime code when the write as a whole failed
    ReadStatus read;                     // the read that failed, when one did (nothing written then)
    int created = 0;
    std::vector<std::string> problems;   // one message per row left as it was
};

// `progress` is told after each row how many rows have been examined.
CountCreation createCountAdjustments(std::vector<CountRow>& rows, const std::function<void(std::size_t)>& progress);

}  // namespace krv
