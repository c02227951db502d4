#pragma once
// The one item list behind BrowseINMaster, BrowseINMasterAlias and BrowseINVendor
// (browse_in_master.h), which differ as ItemBrowseKind says.
#include <cstdint>
#include <string_view>

namespace krv {

enum class ItemBrowseKind {
    Catalogue,   // BrowseINMaster: the item file, with search, duplication and training
    Alias,       // BrowseINMasterAlias: the item file read through INMasterAlias
    Vendor,      // BrowseINVendor: the items one vendor supplies (REPORTFILTER "Vendor" and its id)
};

// The vendor a REPORTFILTER of "Vendor" and the vendor's number in characters 8 to 17 names;
// 0 for any other text, and for a number that does not read.
std::uint32_t filterVendorOf(std::string_view reportFilter);

// Runs the list of `kind` on the calling thread; the answer is in GLOBALRESPONSE.
void runItemBrowse(ItemBrowseKind kind);

}  // namespace krv
