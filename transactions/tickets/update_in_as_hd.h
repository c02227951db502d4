#pragma once
// "Update the INAsHd File": one assembly to build on an assembly ticket, with its component
// lines. The caller primes the ticket in INTicket, its batch in INBatch and, to change, delete
// or view, the header in INAsHd. Run with request 1, 2, 3 (the header and its components go
// without a question) or 6.
#include "frame/module_hooks.h"

KRVIN_EXPORT void UpdateINAsHd();
