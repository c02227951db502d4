#include "transactions/tickets/purchase_needs.h"

#include <algorithm>
#include <set>
#include <utility>

#include "frame/files_in_use.h"
#include "frame/row_lookup.h"
#include "items/item_rules.h"
#include "items/preferred_vendor.h"
#include "platform/runtime/core/thread_error.h"
#include "records/bundle_queues.h"
#include "records/file_managers.h"
#include "records/vocabularies.h"

namespace krv {

namespace {

constexpr int deepestLevel = 5;

// Every component row of the file in file order, as AQ keeps it without prices.
void readComponents(std::vector<AQRow>& components, ReadStatus& read) {
    INAsmbly.clear();
    if (!read.took(INAsmbly.set())) return;
    while (read.took(INAsmbly.next())) {
        AQRow& row = components.emplace_back();
        row.AQITEMID = INA.ItemID;
        row.AQMEMBERITEMID = INA.MemberItemID;
        row.AQQUANTITY = INA.Quantity;
        row.AQUNITNAME = INA.UnitName;
    }
}

// Puts the rows into the shared AQ, sorted by parent and member, and gives back what it
// holds.
std::vector<AQRow> refillComponentCache(const std::vector<AQRow>& components) {
    auto bundles = lockBundleQueues();
    bundles->AQ.free();
    for (const AQRow& row : components) bundles->AQ.add(row);
    bundles->AQ.sort({ascending(&AQRow::AQITEMID), ascending(&AQRow::AQMEMBERITEMID)});
    return bundles->AQ.rows();
}

// The ticket's lines as item and extended quantity, in line order.
void readTicketLines(std::uint32_t ticketId, std::vector<std::pair<std::string, double>>& lines, ReadStatus& read) {
    INTkDet.clear();
    INTD.TicketID = ticketId;
    if (!read.took(INTkDet.set(INTkDetRecord::KeyTicketID))) return;
    while (read.took(INTkDet.next()) && INTD.TicketID == ticketId)
        lines.emplace_back(INTD.ItemID.clipped(), Decimal(INTD.ExtQuantity).toDouble());
}

// Reads the item into the thread's INMasterAlias buffer; an item not on file leaves the
// buffer blank but for its id, never holding the item read before. A failed read is kept.
void readItem(const std::string& itemId, ReadStatus& read) {
    INMasterAlias.clear();
    INM1.ItemID = itemId;
    if (read.took(INMasterAlias.get(INMasterRecord::KeyItemID))) return;
    INMasterAlias.clear();
    INM1.ItemID = itemId;
}

class NeedsBuilder {
public:
    explicit NeedsBuilder(std::vector<AQRow> components) : components_(std::move(components)) {}

    void needLine(const std::string& itemId, double quantity) { need(itemId, quantity, 0); }

    std::vector<PurchaseNeed> byVendor() {
        std::stable_sort(needs_.begin(), needs_.end(),
                         [](const PurchaseNeed& a, const PurchaseNeed& b) { return a.vendorId < b.vendorId; });
        return std::move(needs_);
    }

    // `itemId` at `level` below the ticket line (0 for the line's own item).
    void need(const std::string& itemId, double quantity, int level) {
        if (status_.failed()) return;
        readItem(itemId, status_);
        if (assemblyTypeOf(INM1) != AssemblyType::Bundle) return buy(itemId, quantity);
        if (level == deepestLevel) return;
        for (const AQRow& component : components_)
            if (component.AQITEMID == itemId)
                need(component.AQMEMBERITEMID.clipped(), quantity * component.AQQUANTITY, level + 1);
    }

    // A failed read of the items, their vendor lines or the vendors, which ended the explosion.
    const ReadStatus& status() const { return status_; }

private:
    // Adds the need of the item in the INMasterAlias buffer to its preferred vendor's.
    void buy(const std::string& itemId, double quantity) {
        if (status_.failed()) return;
        if (!preferredVendorOnFile(itemId)) return;
        const std::uint32_t vendorId = INV.VendorID;
        const Decimal needed = Decimal::fromDouble(quantity, 4);
        auto known = std::find_if(needs_.begin(), needs_.end(), [&](const PurchaseNeed& row) {
            return row.vendorId == vendorId && row.itemId == itemId;
        });
        if (known != needs_.end()) {
            known->quantity += needed;
            return;
        }
        needs_.push_back({.vendorId = vendorId,
                          .itemId = itemId,
                          .quantity = needed,
                          .unitPrice = Decimal(INV.Price).rounded(4),
                          .itemUnit = INM1.Unit.clipped(),
                          .purchaseUnit = INV.PurchaseUnit.clipped(),
                          .conversionFactor = INV.ConversionFactor,
                          .catalog = INV.Catalog.clipped()});
    }

    // Reads the item's line of its preferred vendor into INV and the vendor into APV; false
    // when the item has none, or names no vendor or one not on file, or a read failed (kept).
    bool preferredVendorOnFile(const std::string& itemId) {
        const std::uint32_t vendorId = PreferredVendor(INM1, status_).vendorId;
        if (vendorId == 0) return false;
        INVendor.clear();
        INV.ItemID = itemId;
        INV.VendorID = vendorId;
        if (!lookUp(INVendor, INVendorRecord::KeyItemVendor, status_)) return false;
        APVendor.clear();
        APV.VendorID = vendorId;
        return lookUp(APVendor, APVendorRecord::KeyVendorID, status_);
    }

    std::vector<AQRow> components_;
    std::vector<PurchaseNeed> needs_;
    ReadStatus status_;
};

}  // namespace

PurchaseNeeds ticketPurchaseNeeds(std::uint32_t ticketId) {
    PurchaseNeeds needs;
    FilesInUse files{&AccessINTkDet, &AccessINAsmbly, &AccessINMasterAlias, &AccessINVendor, &AccessAPVendor};
    std::vector<AQRow> components;
    std::vector<std::pair<std::string, double>> lines;
    if (files.open()) {
        needs.failure = threadError().text + " Opening the item files";
        return needs;
    }
    readComponents(components, needs.read);
    if (!needs.read.failed()) readTicketLines(ticketId, lines, needs.read);
    if (needs.read.failed()) return needs;
    NeedsBuilder builder(refillComponentCache(components));
    for (const auto& [itemId, quantity] : lines) builder.needLine(itemId, quantity);
    if (builder.status().failed()) {
        needs.read = builder.status();
        return needs;
    }
    needs.rows = builder.byVendor();
    return needs;
}

int vendorCount(const std::vector<PurchaseNeed>& needs) {
    std::set<std::uint32_t> vendors;
    for (const PurchaseNeed& need : needs) vendors.insert(need.vendorId);
    return static_cast<int>(vendors.size());
}

}  // namespace krv
