/*
 * Checks a ticket line before it is stored: the item must be on file, a pick line needs a positive
 * quantity, and a place that is given must be on file. Except for a bundle on a pick line, the
 * numbers that posting would bring must also fit their fields. A failed read's code is passed
 * through; any other failed check returns a titled refusal from refuseWrite. placeOf chooses which
 * single place of the line is checked, depending on its kind.
 */
#include "records/line_rules.h"

#include <string>

#include "records/in_bin.h"
#include "records/in_loc.h"
#include "records/in_master.h"
#include "records/line_capacity.h"
#include "records/row_reading.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "records/vocabularies.h"
#include "records/write_refusal.h"

namespace krv {
namespace {

struct Place {
    const FixedString<10>& location;
    const FixedString<10>& area;
};

// The place a line takes stock from or, for an addition, brings it to.
Place placeOf(const INTkDetRecord& line) {
    // Any kind other than an addition is checked at its source place.
    if (lineKind(line) == LineKind::Addition) return {line.LocationTo, line.BinTo};
    return {line.LocationFrom, line.BinFrom};
}

// A place left blank is one still to be chosen (posting waits for it); a place given is on file.
int refuseUnknownPlace(const Place& place) {
    int code = 0;
    if (place.location.blank()) return 0;
    // rowOnFile leaves code nonzero when a read fails. A zero code with no row means the location
    // is absent.
    if (!rowOnFile(INLoc, INL, INLocRecord::KeyLocationID, [&] { INL.LocationID = place.location; }, code))
        return code ? code
                    : refuseWrite("Location Not Found", "Location " + place.location.clipped() + " is not on file.");
    // The area is looked up together with its location, so the same area name at another location
    // does not count.
    if (place.area.blank()) return 0;
    if (!rowOnFile(INBin, INBN, INBinRecord::KeyLocBin,
                   [&] {
                       INBN.LocationID = place.location;
                       INBN.BinID = place.area;
                   },
                   code))
        return code ? code
                    : refuseWrite("Area Not Found", "Area " + place.area.clipped() + " is not on file at location " +
                                                        place.location.clipped() + ".");
    return 0;
}

}  // namespace

int refuseUnsoundLine(const INTkDetRecord& line) {
    if (int code = openFiles({&INMasterAlias, &INLoc, &INBin})) return code;
    bool found = false, bundle = false;
    const int read = examineRow(INMasterAlias, INM1, INMasterRecord::KeyItemID, [&] { INM1.ItemID = line.ItemID; },
                                [&](const INMasterRecord& item) {
                                    found = true;
                                    // Kept for the pick case below, where a bundle's own
                                    // quantities are not checked.
                                    bundle = holds(item.AssemblyType, AssemblyType::Bundle);
                                    return 0;
                                });
    if (read) return read;
    if (!found) return refuseWrite("Item Not Found", "Item " + line.ItemID.clipped() + " is not on file.");
    const LineKind kind = lineKind(line);
    // Only pick lines have a zero or negative quantity refused; other kinds pass with either sign.
    const Decimal quantity = line.Quantity;
    if (kind == LineKind::Pick && quantity <= Decimal(0))
        return refuseWrite("Invalid Quantity", "The quantity of a line must be above 0; nothing was saved.");
    if (int code = refuseUnknownPlace(placeOf(line))) return code;
    if (kind == LineKind::Pick && bundle) return 0;  // its members move, each checked when posted
    return refuseOverflowingLine(line);
}

}  // namespace krv
