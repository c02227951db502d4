#pragma once
// "Insert All Component Items?": asks whether the parts of a bundle, listed from the shared
// parts queue CQ (records/bundle_queues.h), go in one by one instead of the bundle. "&Yes" sets
// AddPartsAnswer to 1; "&No" or closing the window leaves it as the caller set it.
//
//     { auto bundles = lockBundleQueues(); bundles->AddPartsAnswer = 0; /* fill CQ */ }
//     GetPartsMessage();
//     if (lockBundleQueues()->AddPartsAnswer == 1) ...
#include "frame/module_hooks.h"

KRVIN_EXPORT void GetPartsMessage();
