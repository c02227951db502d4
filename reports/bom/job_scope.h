#pragma once
// The job scope of supply, the bill of materials' third report type: for the format's job,
// every budgeted cost code with its item; a bundle on a cost code is walked four levels down
// with the cost code's quantity multiplied down the tree, priced at its members' preferred
// vendors, with a subtotal per bundle, the job's total and its budget. Sorted by bundle it
// prints the detailed tree ("Include Component Detail") or a summary of the bundles; sorted
// by component or vendor it hands its priced lines to those listings.
#include "reports/bom/bom_lines.h"
#include "reports/bom/bom_pages.h"

namespace krv {

// A failed read of the job's cost codes or of the components.
ReadStatus jobScopeOfSupply(BomPages& pages, const BomLimits& limits);

}  // namespace krv
