#pragma once
// The Bill of Materials report for the format REPORTFILTER names: a bill of materials of the
// selected bundles (or assemblies), an item scope of supply (one page per item), or a job
// scope of supply, each after "Set Report Title" has let the user change its title.
#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintBillOfMaterials();

namespace krv {

// The report as the item form prints it (a temporary format in REPORTFILTER): reached from
// the item's form, not the reports menu; `treeAsListed` prints the tree the form lists.
void printBillOfMaterialsForItemForm(bool treeAsListed);

}  // namespace krv
