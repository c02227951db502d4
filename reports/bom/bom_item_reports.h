#pragma once
// The bill of materials' first two report types. The Bill of Materials prices every bundle
// of the format's selection (or every assembly) with its direct components and lists them
// as the format sorts them. The Item Scope of Supply prints, one page per item of the
// selection, the item's bundle tree five levels deep with rolled-up costs.
#include "reports/bom/bom_lines.h"
#include "reports/bom/bom_pages.h"

namespace krv {

// Each answers a failed read of the items or their components.
ReadStatus billOfMaterials(BomPages& pages, const BomLimits& limits);

// Which tree the item scope prints: each item exploded afresh (expanded as the format says),
// or the tree the item form lists, already in the shared bundle queues.
enum class ItemTree { Exploded, AsListed };

ReadStatus itemScopeOfSupply(BomPages& pages, const BomLimits& limits, ItemTree tree);

}  // namespace krv
