/*
 * Prints a bill of materials' priced lines in one of three arrangements: grouped by parent bundle
 * in the order given, grouped by item after a stable sort, or grouped by vendor id or vendor name.
 * Each arrangement opens a header when the grouping key differs from the previous line's, closes
 * the previous group with a subtotal, and keeps a running grand total in Sums. The grand total
 * prints only when more than one group was opened. The bundle and component arrangements look up
 * item descriptions and return the first read that fails, leaving what they already printed on the
 * pages.
 */
#include "reports/bom/bom_listings.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "frame/row_lookup.h"
#include "platform/runtime/data/key_order.h"
#include "records/in_master.h"

namespace krv {
namespace {

// The description of the item `itemId`, read into INM (cleared when it is missing); a read
// that failed is added to `status`.
std::string readItem(std::string_view itemId, ReadStatus& status) {
    INMaster.clear();
    INM.ItemID = itemId;
    lookUp(INMaster, INMasterRecord::KeyItemID, status);
    return INM.Description.clipped();
}

// Builds the subtotal caption: item "A100" described "Widget" gives "(A100) Widget Total:".
std::string totalText(const FixedString<15>& itemId, const std::string& description) {
    return "(" + itemId.clipped() + ") " + description + " Total:";
}

// Removes every line whose PQSUPPLIER equals bundleMember; the component and vendor listings call
// it only after sorting.
void dropBundleMembers(BomLineQueue& lines) {
    std::erase_if(lines, [](const BomLine& line) { return line.PQSUPPLIER == bundleMember; });
}

// The running sums of a group and of the whole listing.
struct Sums {
    // amount and quantity are per group and restart with it; grand only grows, so it spans every
    // group.
    Decimal amount, quantity, grand;
    void add(const BomLine& line, bool toGrand = true) {
        amount += line.PQEXTENDED.get();
        quantity += line.PQQUANTITY.get();
        // Only the extended amount reaches the grand total; quantities are never summed across
        // groups.
        if (toGrand) grand += line.PQEXTENDED.get();
    }
    // Leaves grand untouched, so it can be called between groups without losing the listing's
    // total.
    void restart() { amount = quantity = Decimal(); }
};

}  // namespace

ReadStatus bundleListing(BomPages& pages, const BomLineQueue& lines) {
    ReadStatus status;
    Sums sums;
    int groups = 0;
    FixedString<15> open;
    std::string openTotal;
    for (const BomLine& line : lines) {
        // Groups follow consecutive PQPARENTITEMID values without sorting, so a parent that
        // reappears after another parent opens a second group; groups == 0 forces the first header
        // even if the first parent equals the blank open.
        if (groups == 0 || !(line.PQPARENTITEMID == open)) {
            if (groups > 0) {
                pages.subtotal(openTotal, sums.quantity, sums.amount, std::nullopt, true);
                sums.restart();
            }
            open = line.PQPARENTITEMID;
            const std::string description = readItem(open.clipped(), status);
            // Stops before the open group's subtotal, so a failed read leaves only the groups
            // already closed on the pages.
            if (status.failed()) return status;
            openTotal = totalText(open, description);
            pages.bundleHeader("(" + open.clipped() + ") " + description, std::nullopt, true);
            ++groups;
        }
        // A masked line (PQMASK not 0) is not printed, yet the next line still adds it to the
        // subtotal and the grand total.
        if (line.PQMASK == 0) pages.detail(line, true);
        sums.add(line);
    }
    if (groups > 0) pages.subtotal(openTotal, sums.quantity, sums.amount, std::nullopt, true);
    // With one group the grand total would equal its subtotal; lines under parents A, A, B give
    // two subtotals and one grand total.
    if (groups > 1) pages.grandTotal("Grand Total:", sums.grand, true);
    return status;
}

ReadStatus componentListing(BomPages& pages, BomLineQueue lines) {
    // The stable sort keeps the given order of the lines within each item; the caller's queue is
    // untouched because lines is a copy.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const BomLine& a, const BomLine& b) { return compareKeyText(a.PQITEMID, b.PQITEMID) < 0; });
    dropBundleMembers(lines);
    ReadStatus status;
    Sums sums;
    int items = 0, itemLines = 0;
    FixedString<15> open;
    std::string openTotal;
    auto closeItem = [&] {
        // An item with a single line gets no subtotal, since it would equal that line; its amount
        // still reaches the grand total.
        if (items > 0 && itemLines > 1) pages.subtotal(openTotal, sums.quantity, sums.amount, std::nullopt, false);
    };
    for (const BomLine& line : lines) {
        if (items == 0 || !(line.PQITEMID == open)) {
            closeItem();
            sums.restart();
            itemLines = 0;
            ++items;
            open = line.PQITEMID;
            const std::string description = readItem(open.clipped(), status);
            if (status.failed()) return status;
            openTotal = totalText(open, description);
            pages.bundleHeader("Item: (" + open.clipped() + ") " + description, std::nullopt, false);
        }
        BomLine shown = line;
        // The item id is cleared from the printed copy because the item's header already names it.
        shown.PQITEMID.clear();
        // Reads the parent bundle through readAlias, so its description is taken from INM1 rather
        // than INM.
        readAlias(line.PQPARENTITEMID.clipped(), status);
        if (status.failed()) return status;
        shown.PQDESCRIPTION = "Component of " + line.PQPARENTITEMID.clipped() + " " + INM1.Description.clipped();
        pages.detail(shown, false);
        ++itemLines;
        // The unmodified line is summed, so quantity and amount come from the line as it was
        // queued.
        sums.add(line);
    }
    closeItem();
    // One item with one line prints neither a subtotal nor a grand total, only its header and
    // detail.
    if (items > 1) pages.grandTotal("Grand Total:", sums.grand, false);
    return status;
}

void vendorListing(BomPages& pages, BomLineQueue lines, bool byName) {
    std::stable_sort(lines.begin(), lines.end(), [byName](const BomLine& a, const BomLine& b) {
        if (byName) {
            // Equal names fall through to the item id; otherwise compareKeyText orders them as the
            // keys sort.
            if (!(a.PQVENDORNAME == b.PQVENDORNAME)) return compareKeyText(a.PQVENDORNAME, b.PQVENDORNAME) < 0;
        } else if (a.PQVENDORID != b.PQVENDORID) {
            return a.PQVENDORID < b.PQVENDORID;
        }
        return compareKeyText(a.PQITEMID, b.PQITEMID) < 0;
    });
    dropBundleMembers(lines);

    // VendorItemQueue: the lines of each vendor and item.
    struct VendorItem {
        Decimal QQQUANTITY, QQAMOUNT;
        int QQHITS = 0;
        bool QQPRINTED = false;
    };
    // Keyed by vendor id and clipped item id even when listing by name, counting how many lines
    // each vendor supplies for each item.
    std::map<std::pair<std::uint32_t, std::string>, VendorItem> VendorItemQueue;
    for (const BomLine& line : lines) {
        VendorItem& pair = VendorItemQueue[{line.PQVENDORID, line.PQITEMID.clipped()}];
        ++pair.QQHITS;
        pair.QQQUANTITY += line.PQQUANTITY.get();
        pair.QQAMOUNT += line.PQEXTENDED.get();
    }

    Sums sums;
    int vendors = 0;
    std::uint32_t openId = 0;
    FixedString<50> openName;
    auto closeVendor = [&] {
        pages.subtotal("Vendor (" + std::to_string(openId) + ") " + openName.clipped() + " Total:", sums.quantity,
                       sums.amount, std::nullopt, false);
    };
    for (const BomLine& line : lines) {
        // Lines without a vendor (id 0) are kept out of the vendor groups and their totals, and
        // printed last.
        if (line.PQVENDORID == 0) continue;
        // By name, a vendor changes when the name differs; by id, when the id differs.
        const bool newVendor = vendors == 0 || (byName ? !(line.PQVENDORNAME == openName) : line.PQVENDORID != openId);
        if (newVendor) {
            if (vendors > 0) {
                closeVendor();
                sums.restart();
            }
            ++vendors;
            openId = line.PQVENDORID;
            openName = line.PQVENDORNAME;
            pages.bundleHeader("Items supplied by Vendor (" + std::to_string(openId) + ") " + openName.clipped(),
                               std::nullopt, false);
        }
        // Every line is summed into the vendor's totals, including lines whose item is printed
        // once for several bundles.
        sums.add(line);
        VendorItem& pair = VendorItemQueue[{line.PQVENDORID, line.PQITEMID.clipped()}];
        BomLine shown = line;
        // An item bought once from this vendor prints as it stands, naming its one parent bundle.
        if (pair.QQHITS == 1) {
            shown.PQSUPPLIER = "Component of " + line.PQPARENTITEMID.clipped() + " Bundle";
            pages.detail(shown, false);
        } else if (!pair.QQPRINTED) {
            shown.PQSUPPLIER = "Component of " + std::to_string(pair.QQHITS) + " Separate Bundles";
            shown.PQQUANTITY = pair.QQQUANTITY;
            shown.PQEXTENDED = pair.QQAMOUNT;
            pages.detail(shown, false);
            pair.QQPRINTED = true;
        }
    }
    if (vendors > 0) closeVendor();
    // Vendorless lines are not in this grand total.
    if (vendors > 1) pages.grandTotal("Grand Total:", sums.grand, false);

    bool headed = false;
    for (const BomLine& line : lines) {
        if (line.PQVENDORID != 0) continue;
        // The header prints before the first vendorless line only, and not at all when every line
        // has a vendor.
        if (!headed) pages.bundleHeader("Items with No Vendor Purchase Information", std::nullopt, false);
        headed = true;
        BomLine shown = line;
        shown.PQSUPPLIER = "Component of " + line.PQPARENTITEMID.clipped() + " Bundle";
        pages.detail(shown, false);
    }
}

ReadStatus listLines(BomPages& pages, const BomLineQueue& lines, std::optional<BomSorting> sorting) {
    // No sorting lists nothing and reports a read that did not fail.
    if (!sorting) return {};
    switch (*sorting) {
    case BomSorting::ByBundle: return bundleListing(pages, lines);
    case BomSorting::ByComponent: return componentListing(pages, lines);
    // The vendor listing reads no records, so these cases return an empty status.
    case BomSorting::ByVendorId: vendorListing(pages, lines, false); break;
    case BomSorting::ByVendorName: vendorListing(pages, lines, true); break;
    }
    return {};
}

}  // namespace krv
