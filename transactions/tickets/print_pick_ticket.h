#pragma once
// The printed pick ticket: the ticket in the INTicket buffer with its lines and assemblies,
// under the company block and logo, through the report output sequence (no export).
#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintPickTicket();

namespace krv {
// The same print; false when the run stopped at a failure, which it told.
bool printPickTicket();
}  // namespace krv
