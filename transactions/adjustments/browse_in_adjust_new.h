#pragma once
// "Inventory Adjustments" in batches: the batches above, the adjustments of the highlighted
// batch below. A user adds, changes and deletes adjustments through the adjustment form,
// moves an adjustment to another batch by dropping it on the batch (Ctrl: copies it there),
// empties a batch of its unposted tickets (and on request deletes the batch), tags batches,
// and proof-lists and posts the adjustments outside batches with those of the tagged batches.
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINAdjustNew();
