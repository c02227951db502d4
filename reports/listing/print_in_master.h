#pragma once
// The Inventory Listing: one line per item and price row (item id, description, quantity,
// price) for the items that pass the filter expression its caller puts in REPORTFILTER
// ("INM:Category = 'PIPE'"; blank lists every item). It asks whether to preview first, and
// offers the PDF and e-mail of the pages but no export. GLOBALRESPONSE: 2 when the question
// was cancelled or the filter could not be used, else as every report answers.
#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintINMaster();
