#pragma once
// The three ways a bill of materials lists its priced lines: by bundle (each bundle's lines
// under its header, with its subtotal, and a grand total over several bundles), by component
// (each component item with the bundles it belongs to) and by vendor (each vendor's items,
// an item bought for several bundles once with the summed quantity and amount). A listing
// that looks an item up stops at a read that fails and hands it back, so that the report
// stops rather than print the item as missing.
#include <optional>

#include "platform/runtime/data/read_status.h"
#include "records/vocabularies.h"
#include "reports/bom/bom_lines.h"
#include "reports/bom/bom_pages.h"

namespace krv {

// Lines in the order they were added; a masked line is counted but not printed.
ReadStatus bundleListing(BomPages& pages, const BomLineQueue& lines);
// Lines by item; the members that are bundles themselves are left out. No export rows.
ReadStatus componentListing(BomPages& pages, BomLineQueue lines);
// Lines by vendor id (`byName` false) or vendor name, then item; the lines without vendor
// last under their own header. No export rows.
void vendorListing(BomPages& pages, BomLineQueue lines, bool byName);

// The listing `sorting` names; none lists nothing.
ReadStatus listLines(BomPages& pages, const BomLineQueue& lines, std::optional<BomSorting> sorting);

}  // namespace krv
