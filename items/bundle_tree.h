#pragma once
// The bundle tree of an item, kept in the shared bundle queues (records/bundle_queues.h).
//
// BUILDSOURCEQ explodes the item in the thread's INMaster buffer: AQ is refilled from the
// whole component file, and when the item is a bundle SQ gets one priced row per member
// occurrence down to five levels (members that are bundles are exploded in turn, assemblies
// are not), sorted so that every row follows its parent; then the bundle's total is set and
// DQ rebuilt. The low byte of GLOBALREPORTLIMIT is every row's starting expanded state.
//
// BUILDDISPLAYQ rebuilds DQ from SQ: one indented, striped row per row not hidden inside a
// contracted bundle. To expand or contract a row, change its SQEXPANDED (found through
// DQSQRECORDID) and run BUILDDISPLAYQ again.
//
// Both hold the bundle queues' lock while they run.
#include "frame/module_hooks.h"
#include "platform/runtime/data/read_status.h"
#include "records/bundle_queues.h"

KRVIN_EXPORT void BUILDSOURCEQ();
KRVIN_EXPORT void BUILDDISPLAYQ();

namespace krv {

// BUILDSOURCEQ's explosion of the item in INMaster into `bundles` (held locked by the
// caller), without showing a failure: a failed read of the components, the members or their
// vendors leaves the queues empty and is answered instead. BUILDSOURCEQ shows it as the
// record retrieval error.
ReadStatus explodeItem(BundleQueues& bundles);

// A priceless bundle row takes the sum of its direct members' extended prices, and that sum
// divided by its quantity as its unit price; levels 4 to 1 in turn, so that a sub-bundle's
// sum reaches its parent. A price too wide for its field is a price, not none: the row keeps
// it and carries the overflow into its parent's sum. SQ must be in tree order.
void BundleCostRollup(Queue<SQRow>& sq);

// The member id of `row` at `level` (1 to 5) of its path.
const FixedString<15>& levelItem(const SQRow& row, int level);

}  // namespace krv
