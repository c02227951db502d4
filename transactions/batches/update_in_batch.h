#pragma once
// The form of one pick-ticket batch: its number, owner, description, security, default
// detail type, repetitive insert, repeating and frequency. Run by the batch browse with
// request 1, 2, 3 (delete without a window, after the browse removed the batch's tickets)
// or 6, the batch in the INBatch buffer and, for a change, the other batches' numbers in
// QBATCHID (batch_numbers.h). Another user's secured batch is shown with every control but
// Cancel and Help disabled; a batch holding unposted tickets keeps its number.
#include "frame/module_hooks.h"

KRVIN_EXPORT void UpdateINBatch();
