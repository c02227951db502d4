#pragma once
// The Item Master Listing's data pass, apart from its pages: the items of a format's item and
// category ranges in id order, active or not, with or without stock, supplied by the vendors
// the format names; each with its average cost from its purchase lots and the vendor lines
// that count.
//
//     MasterListLimits limits = MasterListLimits::ofFormat();
//     const ReadStatus read = forEachMasterLine(limits, [&](const MasterLine& line) { print(line); return true; });
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "reports/formats/limit_range.h"

namespace krv {

enum class MasterFormat { Detail = 0, IdAndDescription = 1, SupplierPricing = 2 };

struct MasterListLimits {
    MasterFormat format = MasterFormat::Detail;
    TextRange items = TextRange::everything();
    TextRange categories = TextRange::everything();
    bool withInactive = false;
    bool withoutStock = true;          // false: items with nothing on hand are left out
    bool supplierLines = false;        // "Supplier Information"
    bool topPriorityOnly = false;
    bool photographs = false;
    int vendorSelection = 0;           // 0 all, 1 range, 2 list
    std::set<std::uint32_t> vendors;   // the vendors of a range or list
    std::string vendorLine;            // the parameter line naming them; blank for none
    ReadStatus read;                   // a failed read of the vendors: the limits are not whole

    // Vendors play a part: the supplier pricing format, or supplier lines asked for.
    bool usesVendors() const { return format == MasterFormat::SupplierPricing || supplierLines; }

    // The limits of the format in POL (its vendor range read from APVendor, its vendor list
    // from LimList, both open). A failed read of either is kept in `read`; the report stops
    // on it.
    static MasterListLimits ofFormat();
};

// One vendor line of an item that counts.
struct VendorLine {
    std::uint32_t VQVendorID = 0;
    std::uint16_t VQPriority = 0;
};

// One listed item; its other fields are in INM.
struct MasterLine {
    Decimal AverageCost;                 // at 4 places
    std::vector<VendorLine> vendorLines; // by priority, the first of equals first; only when vendors play a part
    std::uint16_t smallestPriority = 999;
};

// Reads the items (INMaster, INVendor and INPurch open) and calls `listed` for each line; it
// answers false to stop. `progress(read, count)` is asked after each item read and stops the
// pass on false; a failed read of the items, their vendor lines or their lots ends it.
ReadStatus forEachMasterLine(const MasterListLimits& limits, const std::function<bool(const MasterLine&)>& listed,
                             const std::function<bool(long long read, long long count)>& progress = {});

}  // namespace krv
