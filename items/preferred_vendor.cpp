#include "items/preferred_vendor.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/classlib/levels.h"
#include "records/file_managers.h"

namespace krv {

namespace {

// Above every priority a line can hold, so that the first line always qualifies.
constexpr int noPriorityYet = 1000;

// A vendor's first line for the item: the one a lookup by item and vendor finds.
struct VendorLine {
    std::uint32_t vendorId = 0;
    PackedDecimal<31, 15> price;
    FixedString<20> catalog;
};

// Of the item's vendor lines in key order (read narrowly, a lookup costs little more than its
// few fields): the first line of the vendor of the first line of the lowest priority; none
// without lines, or when that line names no vendor.
std::optional<VendorLine> preferredLine(std::string_view itemId) {
    if (AccessINVendor.UseFile() != Level::Benign) return std::nullopt;
    std::vector<VendorLine> firstLines;
    std::uint32_t vendorId = 0;
    int lowest = noPriorityYet;
    INV.ItemID = itemId;
    if (AccessINVendor.file().set(INVendorRecord::KeyItemID, &INVendorRecord::VendorID, &INVendorRecord::Priority,
                                  &INVendorRecord::Price, &INVendorRecord::Catalog) != 0)
        return std::nullopt;
    while (AccessINVendor.file().next() == 0 && INV.ItemID == itemId) {
        const bool seen = std::any_of(firstLines.begin(), firstLines.end(),
                                      [](const VendorLine& line) { return line.vendorId == INV.VendorID; });
        if (!seen) firstLines.push_back({INV.VendorID, INV.Price, INV.Catalog});
        if (INV.Priority < lowest) {
            lowest = INV.Priority;
            vendorId = INV.VendorID;
        }
    }
    if (vendorId == 0) return std::nullopt;
    for (const VendorLine& line : firstLines)
        if (line.vendorId == vendorId) return line;
    return std::nullopt;
}

// The vendor's name, blank when the vendor is not on file.
FixedString<50> vendorName(std::uint32_t vendorId) {
    if (AccessAPVendor.UseFile() != Level::Benign) return {};
    APV.VendorID = vendorId;
    if (AccessAPVendor.file().set(APVendorRecord::KeyVendorID, &APVendorRecord::VendorName) != 0 ||
        AccessAPVendor.file().next() != 0 || APV.VendorID != vendorId)
        return {};
    return APV.VendorName;
}

}  // namespace

VendorChoice PreferredVendor(const INMasterRecord& item) {
    VendorChoice choice;
    AccessINVendor.Open();
    const std::optional<VendorLine> line = preferredLine(item.ItemID.clipped());
    if (!line) {
        choice.price = item.DefaultPurchasePrice.get();
    } else {
        choice.vendorId = line->vendorId;
        choice.price = line->price.get();
        choice.catalog = line->catalog;
        AccessAPVendor.Open();
        choice.vendorName = vendorName(line->vendorId);
        AccessAPVendor.Close();
    }
    AccessINVendor.Close();
    return choice;
}

}  // namespace krv
