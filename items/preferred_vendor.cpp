#include "items/preferred_vendor.h"

#include "platform/classlib/levels.h"
#include "records/file_managers.h"

namespace krv {

namespace {

// Above every priority a line can hold, so that the first line always qualifies.
constexpr int noPriorityYet = 1000;

// The vendor id of the item's first line of the lowest priority; 0 without lines.
std::uint32_t preferredVendorId(std::string_view itemId) {
    std::uint32_t vendorId = 0;
    int lowest = noPriorityYet;
    INV.ItemID = itemId;
    if (AccessINVendor.SetKey(INV.KeyItemID) != Level::Benign) return 0;
    while (AccessINVendor.TryNext() == Level::Benign && INV.ItemID == itemId) {
        if (INV.Priority < lowest) {
            lowest = INV.Priority;
            vendorId = INV.VendorID;
        }
    }
    return vendorId;
}

}  // namespace

VendorChoice PreferredVendor(const INMasterRecord& item) {
    VendorChoice choice;
    std::string itemId = item.ItemID.clipped();
    AccessINVendor.Open();
    std::uint32_t vendorId = preferredVendorId(itemId);
    INV.ItemID = itemId;
    INV.VendorID = vendorId;
    if (vendorId == 0 || AccessINVendor.TryFetch(INV.KeyItemVendor) != Level::Benign) {
        choice.price = item.DefaultPurchasePrice.get();
    } else {
        choice.vendorId = vendorId;
        choice.price = INV.Price.get();
        choice.catalog = INV.Catalog;
        AccessAPVendor.Open();
        APV.VendorID = vendorId;
        if (AccessAPVendor.TryFetch(APV.KeyVendorID) == Level::Benign) choice.vendorName = APV.VendorName;
        AccessAPVendor.Close();
    }
    AccessINVendor.Close();
    return choice;
}

}  // namespace krv
