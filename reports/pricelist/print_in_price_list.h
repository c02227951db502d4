#pragma once
// The Complete Item Price Listing for the format REPORTFILTER names: each item of the
// format's ranges with its sales prices beside it, three to a line, further prices on lines
// indented as far as the item's cell is wide.
#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintINPriceList();
