#pragma once
// "Create Adjustments from Physical Inventory Count": the stock of every tracked item per
// location and area, a count typed for each row, and the differences turned into unposted
// adjustments outside any batch (transactions/count_adjustments.h). The rows are the
// window's own, so two users counting at once never see each other's counts.
#include "frame/module_hooks.h"

KRVIN_EXPORT void EnterInventoryCount();
