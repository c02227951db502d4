/*
 * Reads the Item Master Listing's items and hands each one that passes its format's limits to a
 * caller. ofFormat turns the POL record into MasterListLimits, reading a vendor range from
 * APVendor or a vendor list from LimList into a set. forEachMasterLine then walks INMaster in item
 * id order and filters on range, activity, category and stock. For each item it gathers the vendor
 * lines from INVendor and the average cost of the INPurch lots that LotsByItem reads alongside.
 * The current item stays in INM for the callback.
 */
#include "reports/master/master_listing_lines.h"

#include <algorithm>

#include "frame/figure_tests.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/view.h"
#include "records/ap_vendor.h"
#include "records/in_master.h"
#include "records/in_purch.h"
#include "records/in_vendor.h"
#include "records/lim_list.h"
#include "records/po_limits.h"
#include "reports/costing/lot_average_cost.h"

namespace krv {
namespace {

constexpr std::size_t lineWidth = 100;
constexpr std::size_t cutFrom = 89;   // a full line is cut before its first blank from position 90 on

// "Vendors: 12 40 311", cut with "..." when it fills the whole line.
std::string listedVendorsLine(const std::vector<std::uint32_t>& listed) {
    if (listed.size() == 1) return "Vendor " + std::to_string(listed.front());
    std::string line = "Vendors:";
    for (std::uint32_t vendor : listed) line += " " + std::to_string(vendor);
    if (line.size() < lineWidth) return line;
    // For example, a 104-character line whose first blank from index 89 on is at index 95 becomes
    // its first 95 characters plus "...", 98 in all. When no blank lies before index 100, the full
    // line is kept.
    const std::size_t blank = line.find(' ', cutFrom);
    return blank < lineWidth ? line.substr(0, blank) + "..." : line;
}

// The item's vendor lines that count, by priority; `smallest` the lowest priority of them. A
// failed read goes into `status`.
std::vector<VendorLine> vendorLinesOf(const MasterListLimits& limits, std::uint16_t& smallest, ReadStatus& status) {
    std::vector<VendorLine> lines;
    // If no vendor line counts, the value stays 999, and such an item reports smallestPriority
    // 999.
    smallest = 999;
    const FixedString<15> itemId = INM.ItemID;
    INVendor.clear();
    INV.ItemID = itemId;
    if (status.took(INVendor.set(INVendorRecord::KeyItemID))) {
        // The key orders vendor lines by item id, so the loop ends at the first line of another
        // item.
        while (status.took(INVendor.next()) && INV.ItemID == itemId) {
            // With a vendor range or list, only vendors in `limits.vendors` count. With selection
            // 0, every line counts.
            if (limits.vendorSelection != 0 && !limits.vendors.count(INV.VendorID.get())) continue;
            lines.push_back({INV.VendorID.get(), INV.Priority.value});
            smallest = std::min<std::uint16_t>(smallest, INV.Priority.value);
        }
    }
    if (!status.failed()) clearError();
    // Lines of equal priority keep their key order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const VendorLine& a, const VendorLine& b) { return a.VQPriority < b.VQPriority; });
    return lines;
}

}  // namespace

MasterListLimits MasterListLimits::ofFormat() {
    MasterListLimits limits;
    // A stored format value above 2 falls back to the detail format. Below, a vendor selection
    // above 2 is read as 0, meaning all vendors.
    limits.format = POL.SelectedEquipment.value <= 2 ? static_cast<MasterFormat>(POL.SelectedEquipment.value)
                                                     : MasterFormat::Detail;
    limits.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view());
    limits.categories = TextRange::of(POL.SelectedCat.value, POL.CatFrom.view(), POL.CatTo.view());
    limits.withInactive = POL.Unreconciled.value != 0;
    limits.withoutStock = POL.FullyReconciled.value == 0;
    limits.supplierLines = POL.PartiallyReconciled.value != 0;
    limits.topPriorityOnly = POL.Sequence == "1";
    limits.photographs = POL.SortDetail == "1";
    limits.vendorSelection = POL.SelectedVendors.value <= 2 ? POL.SelectedVendors.value : 0;
    // When vendors play no part, nothing is read, and both the set and vendorLine stay empty.
    if (!limits.usesVendors()) return limits;
    if (limits.vendorSelection == 1) {
        const std::uint32_t from = POL.VendorFrom.get(), to = POL.VendorTo.get();
        // The vendors from From up to To as stated: a To of 0 (or below From) holds none.
        APVendor.clear();
        APV.VendorID = from;
        // Only vendors that exist in APVendor within the range enter the set.
        if (limits.read.took(APVendor.set(APVendorRecord::KeyVendorID)))
            while (limits.read.took(APVendor.next()) && APV.VendorID.get() <= to)
                limits.vendors.insert(APV.VendorID.get());
        // From 5 and To 5 gives "Vendor: 5"; 5 and 40 gives "Vendors from 5 to 40". The line is
        // written whether or not the range held any vendor.
        limits.vendorLine = from == to ? "Vendor: " + std::to_string(from)
                                       : "Vendors from " + std::to_string(from) + " to " + std::to_string(to);
    } else if (limits.vendorSelection == 2) {
        std::vector<std::uint32_t> listed;
        const std::uint32_t limitId = POL.LimitID.get();
        LimList.clear();
        LL.LimitFile = "POLimits";
        LL.LimitID = limitId;
        LL.LimitType = "VendorID";
        if (limits.read.took(LimList.set(LimListRecord::KeyLimit)))
            while (limits.read.took(LimList.next()) && LL.LimitFile == "POLimits" && LL.LimitID.get() == limitId &&
                   LL.LimitType == "VendorID")
                listed.push_back(static_cast<std::uint32_t>(LL.NumericValue.get()));
        limits.vendors.insert(listed.begin(), listed.end());
        // An empty list leaves vendorLine blank and the set empty. forEachMasterLine then passes
        // no item, because under selection 2 an item without a counting vendor line is skipped.
        if (!listed.empty()) limits.vendorLine = listedVendorsLine(listed);
    }
    if (!limits.read.failed()) clearError();
    return limits;
}

// The items' lots, read once in item order beside the items: each item takes the lots of its
// id as the two reads pass it.
class LotsByItem {
public:
    // The view starts at the first item of the range and reads only the fields the average cost
    // needs. read_ is true only while the view holds a current lot.
    explicit LotsByItem(std::string_view firstItem) : lots_(INPurch) {
        INPurch.clear();
        INPU.ItemID = firstItem;
        read_ = status_.took(lots_.orderBy(INPurchRecord::KeyItemID)) &&
                status_.took(lots_.fields("INPU:ItemID,INPU:Quantity,INPU:QuantityUsed,INPU:UnitCost")) &&
                status_.took(lots_.setFromBuffers(1)) && status_.took(lots_.next());
    }

    // A failed read of the lots so far.
    const ReadStatus& status() const { return status_; }

    // The lots of `itemId` (clipped), the items coming in ascending order.
    const std::vector<CostLot>& of(const std::string& itemId) {
        // found_ is reused, so the returned reference holds only until the next call.
        found_.clear();
        while (read_ && INPU.ItemID.clipped() < itemId) read_ = status_.took(lots_.next());
        while (read_ && INPU.ItemID == itemId) {
            found_.push_back(CostLot::of(INPU));
            read_ = status_.took(lots_.next());
        }
        return found_;
    }

private:
    View lots_;
    ReadStatus status_;
    bool read_ = false;
    std::vector<CostLot> found_;
};

ReadStatus forEachMasterLine(const MasterListLimits& limits, const std::function<bool(const MasterLine&)>& listed,
                             const std::function<bool(long long read, long long count)>& progress) {
    const long long count = progress ? INMaster.records() : 0;
    long long read = 0;
    MasterLine line;
    // The range's start is cut to 15 characters, the size of ItemID, before it goes into the key
    // buffer. Both the items and the lots start reading there.
    const std::string first = limits.items.from().substr(0, std::min<std::size_t>(limits.items.from().size(), 15));
    View items(INMaster);
    ReadStatus status;
    if (!status.took(items.orderBy(INMasterRecord::KeyItemID)) ||
        !status.took(items.fields("INM:ItemID,INM:Description,INM:Unit,INM:GLAccount,INM:OnHand,INM:OnOrder,"
                                  "INM:ReOrderLevel,INM:LastCost,INM:Category,INM:Active")))
        return status;
    INMaster.clear();
    INM.ItemID = first;
    if (!status.took(items.setFromBuffers(1))) return status;
    LotsByItem lots(first);
    while (status.took(items.next())) {
        // progress is asked for every item read, before any filter, so `read` counts skipped items
        // too. A false answer ends the pass with an empty status, not a failure.
        if (progress && !progress(++read, count)) return {};
        // Items come in id order, so the first one past the range's end ends the pass.
        if (limits.items.beyond(INM.ItemID.view())) break;
        if (!limits.withInactive && INM.Active.value == 0) continue;
        if (!limits.categories.contains(INM.Category.view())) continue;
        if (!limits.withoutStock && isZeroFigure(INM.OnHand.get())) continue;
        // `line` is reused from item to item, so its vendor lines are emptied first; they are read
        // again only when vendors play a part.
        line.vendorLines.clear();
        if (limits.usesVendors()) {
            line.vendorLines = vendorLinesOf(limits, line.smallestPriority, status);
            if (status.failed()) return status;
            // With a vendor range or list, an item without a counting vendor line is left out.
            // With all vendors, the item stays.
            if (limits.vendorSelection != 0 && line.vendorLines.empty()) continue;
        }
        // Lots are asked for only for items that pass, which still come in ascending id order, as
        // LotsByItem::of needs.
        line.AverageCost = PlainLotAverageCost(lots.of(INM.ItemID.clipped()));
        if (lots.status().failed()) return lots.status();
        if (!listed(line)) return {};
    }
    if (status.failed()) return status;
    clearError();
    return {};
}

}  // namespace krv
