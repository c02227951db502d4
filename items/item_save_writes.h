#pragma once
// What saving the item in the INMaster buffer writes besides the item itself, in the same
// write transaction: a serial-tracked item's vendor lines lose their conversion factors
// (serial numbers are counted one by one, in the item's own unit), and the user activity
// log gets its row when the item was added or changed.
#include <string_view>

namespace krv {

// Sets to 0 the conversion factor of every vendor line of the item that has one; a line
// that cannot be written is reported and the others are still written.
void clearVendorConversions(std::string_view itemId);

// "Added item (BOLT) Hex bolt" or "Changed item (BOLT) Hex bolt", while logging is on.
void logItemSaved(bool added);

}  // namespace krv
