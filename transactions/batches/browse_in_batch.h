#pragma once
// "Inventory Pick Tickets": the pick-ticket batches, listed in their display order, and the
// unposted tickets of the highlighted one. A user tags batches (claiming them through their
// in-use marks), proof-lists and posts the tagged ones, adds, changes, reorders and deletes
// batches; another user's secured batch is listed but cannot be tagged, deleted or changed,
// and its tickets are shown read-only (security 1) or not at all (security 2).
#include "frame/module_hooks.h"

KRVIN_EXPORT void BrowseINBatch();
