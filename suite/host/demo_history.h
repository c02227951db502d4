#pragma once
// A year of the demo company's history, as the suite's modules would have left it: posted
// adjustments and pick tickets with their ledger transactions, payable invoices with their
// purchase lines, receivable invoices with their sale lines (filed under posted tickets, some
// of whose periods only the ledger knows), purchase orders partly received,
// job budgets by cost code (one job's codes budget the bundle), and a serial-numbered item
// bought, sold and sent to a job; the stock on hand lies in the lots those movements left (an
// opening balance making up the rest) and each item's quantity on order is what its open
// orders await. The movement and sales reports have something to show on a fresh company.
//
// The months run back from today; a date's fiscal period is its month (the demo's periods
// 1 to 12 are named "Jan" to "Dec").
#include <array>

#include "platform/runtime/data/file.h"

namespace krv::host {

// The files the history is written to.
std::array<File*, 15> demoHistoryFiles();

// Writes the history in one write transaction, unless the company has tickets or payable
// invoices already (a company in use keeps its own). False with the thread's error set when
// it cannot be written.
bool addDemoHistory();

}  // namespace krv::host
