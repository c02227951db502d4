/*
 * Declares the form entries of a stock-taking line's source location and area, each with auto
 * entry, history, a lookup into its file with a browse picker, and a description shown beside it.
 */
#include "transactions/lines/source_place.h"

#include "items/area_pickers.h"
#include "items/browse_in_loc.h"
#include "records/globals.h"
#include "records/in_bin.h"
#include "records/in_loc.h"
#include "records/in_tk_det.h"

namespace krv {

using namespace form;

FieldPart sourceLocation(std::string description) {
    return entry(&INTkDetRecord::LocationFrom, "Location")
        .autoEntry()
        .history()
        .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, BrowseINLoc)
        .describedBy(&INLocRecord::Description, std::move(description));
}

// The area is looked up only among INBin rows of the line's LocationFrom, and JOBFIELD and
// REPORTFILTER are tied to the line's location and item.
FieldPart sourceArea(std::string description) {
    return entry(&INTkDetRecord::BinFrom, "Area")
        .autoEntry()
        .history()
        .lookup(INBin, INBinRecord::KeyLocBin, &INBinRecord::BinID, BrowseINBinQ)
        .within(&INBinRecord::LocationID, &INTkDetRecord::LocationFrom)
        .global(GLO.JOBFIELD, &INTkDetRecord::LocationFrom)
        .global(GLO.REPORTFILTER, &INTkDetRecord::ItemID)
        .describedBy(&INBinRecord::Description, std::move(description));
}

}  // namespace krv
