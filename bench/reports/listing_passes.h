#pragma once
// The listings' data passes over the bench company, each next to hand-written SQLite C code
// computing the same figures in paired rounds (paired_rounds.h): the Inventory Location
// Listing with every location and its areas ("location_listing_data_pass"), and the Inventory
// Listing with no filter ("inventory_listing_data_pass"); the goal of each is at most 2.
//
//     std::vector<PairedRatio> figures;
//     if (!measureListingPasses(db, figures)) return 1;   // the two sides disagree (said on stderr)
#include <sqlite3.h>

#include <vector>

#include "bench/support/paired_rounds.h"

namespace krv::bench {

// INLoc, INBin, INMaster and INPrice are open on the calling thread; `db` reads the same
// company database.
bool measureListingPasses(sqlite3* db, std::vector<PairedRatio>& figures);

}  // namespace krv::bench
