#pragma once
// The Bill of Materials' job scope and the Item Master Listing's data passes over the bench
// company, each in paired rounds next to hand-written SQLite code computing the same figures
// on `db`; returns the figures for their summaries and ratio lines:
//   ratio job_scope_data_pass X
//   ratio master_listing_data_pass X
// The company gets its bundles, vendors and a budgeted job the first time (kept after).
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/support/paired_rounds.h"

namespace krv::bench {

// False when a pass's figures differ from its reference's (said on stderr).
bool benchBomAndMasterPasses(sqlite3* db, const std::string& folder, std::vector<PairedRatio>& figures);

}  // namespace krv::bench
