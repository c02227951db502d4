#pragma once
// What saving the item in the INMaster buffer writes besides the item itself, in the same
// write transaction: a serial-tracked item's vendor lines lose their conversion factors
// (serial numbers are counted one by one, in the item's own unit), and the user activity
// log gets its row when the item was added or changed.
#include <string>
#include <string_view>
#include <vector>

namespace krv {

// Failures met while the save's transaction is open, shown once it has ended, so that no
// message waits for the user while other stations wait to write.
class SaveReports {
public:
    // The runtime's error text followed by `what` (" Saving INVendor").
    void addError(std::string_view what);
    // Shows each report in turn, and forgets them.
    void show();

private:
    std::vector<std::string> texts_;
};

// Sets to 0 the conversion factor of every vendor line of the item that has one; a line
// that cannot be written is reported and the others are still written.
void clearVendorConversions(std::string_view itemId, SaveReports& reports);

// "Added item (BOLT) Hex bolt" or "Changed item (BOLT) Hex bolt", while logging is on.
void logItemSaved(bool added);

}  // namespace krv
