#pragma once
// "Update the INTkDet File": one line of a pick ticket, taking an item from a source location
// and area to another location, a job and cost code, a piece of equipment and cost category,
// or a GL account. The caller primes the ticket in INTicket, its batch in INBatch and, to
// change, delete or view, the line in INTkDet. Run with request 1, 2, 3 or 6.
#include "frame/module_hooks.h"

KRVIN_EXPORT void UpdateINTkDet();
