/*
 * Finds the needed items that already sit on open purchase-order lines and names their orders.
 * openLines scans every PODetail row once and keeps stock lines received short of ordered whose
 * item is among the needs. itemsOnOpenOrders then walks the needs in their order, naming each item
 * with its order ids sorted ascending. orderName turns each id into a PONumber through POMaster.
 */
#include "transactions/tickets/open_order_lines.h"

#include <map>
#include <set>

#include "platform/runtime/core/thread_error.h"
#include "records/po_detail.h"
#include "records/po_master.h"
#include "records/short_write.h"

namespace krv {

namespace {

// The orders of each item with a line still open, by order id.
std::map<std::string, std::set<std::uint32_t>> openLines(const std::set<std::string>& items) {
    std::map<std::string, std::set<std::uint32_t>> open;
    if (openFiles({&PODetail}) != 0 || PODetail.set() != 0) return open;
    while (PODetail.next() == 0) {
        // A line is skipped when InventoryFlag is 0 or received is not below ordered. For example,
        // 10 ordered with 10 received is closed, while 10 ordered with 4 received is open.
        if (POD.InventoryFlag == 0 || !(Decimal(POD.ReceivedQuantity) < Decimal(POD.OrderQuantity))) continue;
        if (items.count(POD.ItemID.clipped()))
            open[POD.ItemID.clipped()].insert(static_cast<std::uint32_t>(POD.POID.get()));
    }
    return open;
}

std::string orderName(std::uint32_t orderId) {
    POMaster.clear();
    POM.POID = orderId;
    if (POMaster.get(POMasterRecord::KeyPOID) != 0 || POM.PONumber.blank()) return "#" + std::to_string(orderId);
    return POM.PONumber.clipped();
}

}  // namespace

std::string itemsOnOpenOrders(const std::vector<PurchaseNeed>& needs) {
    std::set<std::string> items;
    for (const PurchaseNeed& need : needs) items.insert(need.itemId);
    const std::map<std::string, std::set<std::uint32_t>> open = openLines(items);
    // Either case gives blank text; clearError still resets the thread's error.
    if (open.empty() || openFiles({&POMaster}) != 0) {
        clearError();
        return {};
    }
    std::string text;
    std::set<std::string> named;
    for (const PurchaseNeed& need : needs) {
        const auto found = open.find(need.itemId);
        // named keeps an item that appears in several needs from being listed more than once.
        if (found == open.end() || !named.insert(need.itemId).second) continue;
        std::string orders;
        for (std::uint32_t order : found->second) orders += (orders.empty() ? "" : ", ") + orderName(order);
        text += (text.empty() ? "" : ", ") + need.itemId + (found->second.size() == 1 ? " (order " : " (orders ") +
                orders + ")";
    }
    clearError();
    return text;
}

}  // namespace krv
