#pragma once
// The form of one component of an assembly or bundle item: the member item (typed, or picked
// from the item picker over the alias file), its quantity per unit of the parent and its unit
// label. The member's description and selling unit are shown when it is found. A member that
// is itself a bundle may go in as one member ("Add Item", refused with "Recursive Conflict"
// when it is in the shared set RQ of the edited item and the bundles above it) or by its parts
// ("Add Parts": the parts not in RQ go into the shared parts queue CQ, GetPartsMessage asks
// about them, and the form closes without writing; the caller adds the parts when
// AddPartsAnswer is 1). OK refuses a member that is not on file.
// The caller primes the parent item in INMaster, RQ, and, to change, delete or view, the
// component in INAsmbly. Run with request 1, 2, 3 or 6.
#include "frame/module_hooks.h"

KRVIN_EXPORT void UpdateINAsmbly();
