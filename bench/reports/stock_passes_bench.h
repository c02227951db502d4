#pragma once
// The stock reports' data passes (Inventory Valuation, Inventory Stock Status) over the bench
// company, each in paired rounds next to hand-written SQLite code computing the same figures
// on `db`; adds each figure for the summary and ratio lines.
#include <sqlite3.h>

#include <vector>

#include "bench/support/paired_rounds.h"

namespace krv::bench {

// False when a pass's figures differ from its reference's (said on stderr).
bool benchStockPasses(sqlite3* db, std::vector<PairedRatio>& figures);

}  // namespace krv::bench
