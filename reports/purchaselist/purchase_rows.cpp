#include "reports/purchaselist/purchase_rows.h"

#include <algorithm>
#include <map>

#include "frame/figure_tests.h"
#include "frame/row_lookup.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/view.h"
#include "records/ap_vendor.h"
#include "records/in_master.h"
#include "records/in_vendor.h"
#include "records/po_limits.h"

namespace krv {
namespace {

constexpr int listedPlaces = 2;

std::string cut(std::string_view text, std::size_t width) { return clip(text.substr(0, width)); }

// The vendors' names, each read once in a pass: a vendor not on file is named as such, never
// after the vendor read before it; a line of no vendor (0) has no name. A vendor that could
// not be read is added to the pass's status.
class VendorNames {
public:
    explicit VendorNames(ReadStatus& status) : status_(status) {}

    const std::string& of(std::uint32_t vendorId) {
        if (vendorId == 0) return none_;
        auto found = names_.find(vendorId);
        if (found != names_.end()) return found->second;
        APVendor.clear();
        APV.VendorID = vendorId;
        std::string name =
            lookUp(APVendor, APVendorRecord::KeyVendorID, status_) ? APV.VendorName.clipped() : noVendorRecord;
        return names_.emplace(vendorId, std::move(name)).first->second;
    }

private:
    ReadStatus& status_;
    std::map<std::uint32_t, std::string> names_;
    const std::string none_;
};

// The vendor line in INV as a purchase row.
PurchaseRow vendorRow(VendorNames& names) {
    return {.vendorId = INV.VendorID.get(),
            .priority = INV.Priority.value,
            .catalog = INV.Catalog.clipped(),
            .purchaseUnit = cut(INV.PurchaseUnit.view(), 5),
            .price = INV.Price.get().rounded(listedPlaces),
            .minimumOrder = INV.MinimumOrder.get().rounded(listedPlaces),
            .vendorName = names.of(INV.VendorID.get())};
}

// The item in INM with its default price, when it has one, as the first purchase row.
PurchaseRowQ startRows() {
    PurchaseRowQ rows;
    if (!isZeroFigure(INM.DefaultPurchasePrice.get()))
        rows.push_back({.vendorId = 0,
                        .priority = 0,
                        .catalog = {},
                        .purchaseUnit = cut(INM.Unit.view(), 5),
                        .price = INM.DefaultPurchasePrice.get().rounded(listedPlaces),
                        .minimumOrder = {},
                        .vendorName = defaultPriceName});
    return rows;
}

// The first line of each vendor is the one listed; the default price stands for vendor 0.
void addVendorLine(PurchaseRowQ& rows, PurchaseRow row) {
    const bool listed =
        std::any_of(rows.begin(), rows.end(), [&](const PurchaseRow& r) { return r.vendorId == row.vendorId; });
    if (!listed) rows.push_back(std::move(row));
}

void order(PurchaseRowQ& rows, PurchaseOrder order) {
    if (order == PurchaseOrder::ByPriority)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const PurchaseRow& a, const PurchaseRow& b) { return a.priority < b.priority; });
    else if (order == PurchaseOrder::ByVendor)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const PurchaseRow& a, const PurchaseRow& b) { return a.vendorId < b.vendorId; });
}

}  // namespace

PurchaseListLimits PurchaseListLimits::ofFormat() {
    const char sort = POL.SortDetail.view().front();
    return {.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view()),
            .categories = TextRange::of(POL.SelectedCat.value, POL.CatFrom.view(), POL.CatTo.view()),
            .withInactive = POL.Unreconciled.value != 0,
            .skipWithoutPurchase = POL.PartiallyReconciled.value == 1,
            .order = sort == 'P'   ? PurchaseOrder::ByPriority
                     : sort == 'V' ? PurchaseOrder::ByVendor
                                   : PurchaseOrder::AsRead};
}

// The items and the vendor lines are both read in item id order from the first item of the
// range, only the fields the listing shows, and met side by side, so each item's lines are at
// hand without a read of their own.
ReadStatus forEachPurchaseItem(const PurchaseListLimits& limits, const std::function<bool(const PurchaseRowQ&)>& listed,
                               const std::function<bool(long long read, long long count)>& progress) {
    const long long count = progress ? INMaster.records() : 0;
    const std::string from = limits.items.from().substr(0, 15);
    View items(INMaster);
    View lines(INVendor);
    ReadStatus status;
    if (!status.took(items.orderBy(INMasterRecord::KeyItemID)) ||
        !status.took(
            items.fields("INM:ItemID,INM:Description,INM:Category,INM:Active,INM:Unit,INM:DefaultPurchasePrice")) ||
        !status.took(lines.orderBy(INVendorRecord::KeyItemID)) ||
        !status.took(lines.fields(
            "INV:ItemID,INV:VendorID,INV:Priority,INV:Catalog,INV:PurchaseUnit,INV:Price,INV:MinimumOrder")))
        return status;
    INMaster.clear();
    INM.ItemID = from;
    if (!status.took(items.setFromBuffers(1))) return status;
    INVendor.clear();
    INV.ItemID = from;
    bool linesLeft = status.took(lines.setFromBuffers(1)) && status.took(lines.next());
    VendorNames names(status);
    long long read = 0;
    while (!status.failed() && status.took(items.next())) {
        if (progress && !progress(++read, count)) return {};
        if (limits.items.beyond(INM.ItemID.view())) return {};
        // Lines whose item is not on file sort before this item: they are passed over.
        while (linesLeft && compareKeyText(INV.ItemID.view(), INM.ItemID.view()) < 0)
            linesLeft = status.took(lines.next());
        const bool wanted =
            limits.categories.contains(INM.Category.view()) && (limits.withInactive || INM.Active.value != 0);
        PurchaseRowQ rows = wanted ? startRows() : PurchaseRowQ{};
        while (linesLeft && compareKeyText(INV.ItemID.view(), INM.ItemID.view()) == 0) {
            if (wanted) addVendorLine(rows, vendorRow(names));
            linesLeft = status.took(lines.next());
        }
        if (status.failed()) break;
        if (!wanted || (rows.empty() && limits.skipWithoutPurchase)) continue;
        order(rows, limits.order);
        if (!listed(rows)) return {};
    }
    return status;
}

}  // namespace krv
