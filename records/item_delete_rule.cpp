/*
 * Builds the text that refuses an item's delete. It first scans the item's stock rows for any
 * quantity on hand or committed, and only when none holds one does it scan the purchase order
 * lines for one of the item not fully received. Both scans read through the thread's shared access
 * buffers and record each read in the caller's ReadStatus. A failed read yields blank text, so the
 * caller must check read. Long lists are cut to the first few entries plus a count.
 */
#include "records/item_delete_rule.h"

#include <vector>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/decimal.h"
#include "records/file_managers.h"

namespace krv {

namespace {

// With 5 entries, the message names 3 of them and then adds " and 2 more".
constexpr std::size_t placesNamed = 3;   // the message names the first few, then counts the rest

// "50 on hand at MAIN, area A1" for each stock row of the item that holds or commits a quantity.
std::vector<std::string> stockHeld(std::string_view itemId, ReadStatus& read) {
    std::vector<std::string> held;
    AccessINItem.Open();
    INI.ItemID = itemId;
    // Rows are read from the item's first key entry until ItemID changes, so only this item's rows
    // are visited. A row with both quantities at zero is skipped, and on hand is reported over
    // committed when both are set.
    if (read.took(AccessINItem.SetKey(INI.KeyItemID)))
        while (read.took(AccessINItem.TryNext()) && INI.ItemID == itemId) {
            const Decimal onHand = INI.QuantityOnHand.get(), committed = INI.QuantityCommitted.get();
            if (onHand == Decimal() && committed == Decimal()) continue;
            std::string place = INI.LocationID.clipped() + (INI.BinID.blank() ? "" : ", area " + INI.BinID.clipped());
            held.push_back(onHand != Decimal() ? onHand.toString() + " on hand at " + place
                                               : committed.toString() + " committed at " + place);
        }
    AccessINItem.Close();
    return held;
}

// The purchase orders ("PO 1001") with a line of the item not received in full.
std::vector<std::string> openOrders(std::string_view itemId, ReadStatus& read) {
    std::vector<std::string> orders;
    AccessPODetail.Open();
    AccessPOMaster.Open();
    // Every PODetail line is read by RecordID and matched on ItemID one by one. A line counts as
    // open while its ReceivedQuantity is below its OrderQuantity.
    if (read.took(AccessPODetail.SetKeyStart(PODetailRecord::KeyRecordID)))
        while (read.took(AccessPODetail.TryNext())) {
            if (!(POD.ItemID == itemId) || POD.ReceivedQuantity.get() >= POD.OrderQuantity.get()) continue;
            POM.POID = static_cast<std::uint32_t>(POD.POID.get());
            // When the master row is missing or its PONumber is blank, the entry reads "a purchase
            // order" instead.
            const bool named = read.took(AccessPOMaster.TryFetch(POMasterRecord::KeyPOID)) && !POM.PONumber.blank();
            orders.push_back(named ? "PO " + POM.PONumber.clipped() : "a purchase order");
        }
    AccessPOMaster.Close();
    AccessPODetail.Close();
    return orders;
}

std::string listed(const std::vector<std::string>& texts) {
    std::string list;
    for (std::size_t i = 0; i < texts.size() && i < placesNamed; ++i) list += (i ? "; " : "") + texts[i];
    if (texts.size() > placesNamed) list += " and " + std::to_string(texts.size() - placesNamed) + " more";
    return list;
}

}  // namespace

std::string itemDeleteRefusal(std::string_view itemId, ReadStatus& read) {
    const std::string item = clip(itemId);
    const std::vector<std::string> held = stockHeld(itemId, read);
    // Blank text here does not mean the delete may go ahead; the caller tells the two cases apart
    // through read.failed().
    if (read.failed()) return {};
    if (!held.empty())
        return item + " cannot be deleted while it is in stock: " + listed(held) +
               ".|Bring its stock to zero with an adjustment or a pick ticket first.";
    // Orders are read only after the stock rows pass, so the message names one cause at a time.
    const std::vector<std::string> orders = openOrders(itemId, read);
    if (read.failed()) return {};
    if (!orders.empty())
        return item + " cannot be deleted while it is still to be received on " + listed(orders) +
               ".|Receive or remove the purchase order line first.";
    return {};
}

}  // namespace krv
