#pragma once
// A read of one row by key for a report or a window that shows what the row says: when no
// row matches, the buffer is left cleared, so that the previous row's description, name,
// cost or category never passes for this one.
//
//     APV.VendorID = INV.VendorID;
//     fetchOrClear(APVendor, APVendorRecord::KeyVendorID);   // APV.VendorName blank on a miss
#include "platform/runtime/data/file.h"

namespace krv {

// Fetches the row `key` finds from the fields set in the buffer; true when it was found.
// Otherwise the buffer is cleared, and the thread's error tells a read failure (anything but
// 35) from a plain miss.
bool fetchOrClear(File& file, const KeyRef& key);

}  // namespace krv
