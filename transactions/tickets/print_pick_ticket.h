#pragma once
// The printed pick ticket: the ticket in the INTicket buffer with its lines and assemblies,
// under the company block and logo, through the report output sequence (no export).
#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintPickTicket();
