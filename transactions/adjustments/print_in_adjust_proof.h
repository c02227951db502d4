#pragma once
// "Inventory Adjustment Proof Listing": every unposted adjustment outside a batch and in the
// tagged batches (what posting adjustments takes), one line each, with the value of each removal estimated from the item's open purchase lots by the
// company's costing method, and totals of quantity and value. It writes nothing. It runs in
// the report frame (preview or direct print by GLO.PRINTPREVIEW, PDF, e-mail, export); the
// caller puts the preview switch back after a direct print.
#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintINAdjustProof();
