#pragma once
// "Update the INTkDet File" for one component line of an assembly: the caller primes the
// ticket in INTicket, the assembly header in INAsHd, the batch in INBatch and, to change,
// delete or view, the line in INTkDet. Run with request 1, 2, 3 or 6.
#include "frame/module_hooks.h"

KRVIN_EXPORT void UpdateINTkDetA();
