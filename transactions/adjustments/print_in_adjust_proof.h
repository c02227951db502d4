#pragma once
// "Inventory Adjustment Proof Listing": every unposted adjustment outside a batch, and from the
// adjustment batch window those of the batches it tagged (what its posting takes), one line
// each, with the value of each removal estimated from the item's open purchase lots by the
// company's costing method, and totals of quantity and value. It writes nothing. It runs in
// the report frame (preview or direct print by GLO.PRINTPREVIEW, PDF, e-mail, export); the
// caller puts the preview switch back after a direct print.
#include <cstdint>
#include <vector>

#include "frame/module_hooks.h"

// The adjustments outside any batch (the plain adjustment browse's listing).
KRVIN_EXPORT void PrintINAdjustProof();

namespace krv {

// The adjustments outside any batch, then those of `taggedBatches` (the tags of the window
// that asks, not those other windows of the session hold).
void printAdjustProof(std::vector<std::uint16_t> taggedBatches);

}  // namespace krv
