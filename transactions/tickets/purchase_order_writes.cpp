#include "transactions/tickets/purchase_order_writes.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "frame/files_in_use.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "records/file_managers.h"
#include "records/globals.h"
#include "records/short_write.h"
#include "records/systems.h"
#include "transactions/lines/cost_rules.h"

namespace krv {

namespace {

constexpr std::string_view openStatus = "1";
constexpr std::string_view inventoryLine = "Inventory";

// "First Last" of the current user; blank for a user without a row, or when the read failed
// (kept in `read`).
std::string currentUserName(ReadStatus& read) {
    UserFile.clear();
    USR.UserID = GLO.USERID;
    if (!read.took(UserFile.get(UserFileRecord::KeyUserID))) return {};
    return USR.FirstName.clipped() + " " + USR.LastName.clipped();
}

Decimal orderQuantity(const PurchaseNeed& need) {
    return purchaseUnitConversion(need.quantity, need.purchaseUnit, need.itemUnit, need.conversionFactor);
}

Decimal extendedPrice(const PurchaseNeed& need) { return (orderQuantity(need) * need.unitPrice).rounded(2); }

// What the line brings in, in the item's own unit: the order quantity times the factor when
// the units differ (1 box of 50 is 50), else the order quantity itself.
Decimal orderedInItemUnits(const PurchaseNeed& need) {
    const Decimal ordered = orderQuantity(need);
    const bool sameUnit = compareClipped(std::string_view(need.purchaseUnit).substr(0, 8),
                                         std::string_view(need.itemUnit).substr(0, 8)) == 0;
    if (sameUnit || need.conversionFactor == 1) return ordered;
    if (need.conversionFactor <= 0) return 0;
    return (ordered * Decimal::fromDouble(need.conversionFactor)).rounded(4);
}

// The highest order number on file that is a number; 0 when none is. A failed read is kept.
long highestOrderNumber(ReadStatus& read) {
    long highest = 0;
    POMaster.clear();
    if (!read.took(POMaster.set(POMasterRecord::KeyPOID, &POMasterRecord::PONumber))) return 0;
    while (read.took(POMaster.next())) {
        const std::string number = POM.PONumber.clipped();
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos && number.size() < 10)
            highest = std::max(highest, std::stol(number));
    }
    return highest;
}

class OrderWriter {
public:
    explicit OrderWriter(std::string orderedBy) : orderedBy_(std::move(orderedBy)) {}

    // Inside the transaction: every order of `needs`; the runtime code of a failed write.
    int writeAll(std::span<const PurchaseNeed> needs) {
        orders_ = 0;
        failure_.clear();
        read_ = {};
        while (!needs.empty()) {
            std::size_t count = 1;
            while (count < needs.size() && needs[count].vendorId == needs.front().vendorId) ++count;
            if (int code = writeOrder(needs.first(count))) return code;
            ++orders_;
            needs = needs.subspan(count);
        }
        return 0;
    }

    int orders() const { return orders_; }
    const std::string& failure() const { return failure_; }
    const ReadStatus& read() const { return read_; }

private:
    int failed(int code, std::string_view operation, std::string_view itemId = {}) {
        failure_ = threadError().text + std::string(operation);
        if (!itemId.empty()) failure_ += " (" + std::string(itemId) + ")";
        return code;
    }

    // Ends the run at the failed read `read_` holds.
    int failedRead() {
        setThreadError(read_.failure());
        return read_.failure().code;
    }

    // The next order number, raised in the system record; blank when numbering is off or
    // there is no system record. A counter that an order on file has passed (orders entered
    // by the purchasing side, or a company set up with orders of its own) moves above it, so
    // that no number is given twice.
    int takeOrderNumber(std::string& number) {
        if (!read_.took(readSystemRecord())) return read_.failed() ? failedRead() : 0;
        if (SYS.AutoPONumber == 0) return 0;
        const long highest = highestOrderNumber(read_);
        if (read_.failed()) return failedRead();
        if (SYS.NextPONumber.get() <= highest) SYS.NextPONumber = static_cast<std::int32_t>(highest + 1);
        number = std::to_string(SYS.NextPONumber.get());
        SYS.NextPONumber = SYS.NextPONumber + 1;
        if (int code = Systems.put()) return failed(code, " Saving Systems");
        return 0;
    }

    // One vendor's order with its lines.
    int writeOrder(std::span<const PurchaseNeed> lines) {
        std::string number;
        if (int code = takeOrderNumber(number)) return code;
        Decimal total;
        for (const PurchaseNeed& line : lines) total += extendedPrice(line);
        POMaster.clear();
        POM.VendorID = lines.front().vendorId;
        POM.OrderedBy = orderedBy_;
        POM.EntryDate = clock().today();
        POM.PODate = clock().today();
        POM.PONumber = number;
        POM.StatusCode = openStatus;
        POM.StatusFlag = 1;
        POM.Total = total;
        POM.OpenTotal = total;
        if (int code = POMaster.add()) return failed(code, " Inserting POMaster");
        for (const PurchaseNeed& line : lines)
            if (int code = writeLine(line)) return code;
        return 0;
    }

    // The order line of `need` under the order in the POMaster buffer; the item's quantity
    // on order rises once the line is in.
    int writeLine(const PurchaseNeed& need) {
        INMaster.clear();
        INM.ItemID = need.itemId;
        const bool itemOnFile = read_.took(INMaster.get(INMasterRecord::KeyItemID));
        if (read_.failed()) return failedRead();
        if (!itemOnFile) INMaster.clear();
        PODetail.clear();
        POD.POID = static_cast<std::int32_t>(POM.POID.get());
        POD.ItemID = need.itemId;
        POD.Description = INM.Description;
        POD.Catalog = need.catalog;
        POD.PurchaseUnit = need.purchaseUnit;
        POD.ItemQuantity = orderedInItemUnits(need);
        POD.OrderQuantity = orderQuantity(need);
        POD.UnitPrice = need.unitPrice.toDouble();
        POD.ExtendedPrice = extendedPrice(need);
        POD.OpenAmount = extendedPrice(need);
        POD.DetailType = inventoryLine;
        POD.InventoryFlag = 1;
        POD.LocationID = INM.Location;
        POD.BinID = INM.Bin;
        if (int code = PODetail.add()) return failed(code, " Inserting PODetail", need.itemId);
        if (!itemOnFile) return 0;
        INM.OnOrder = Decimal(INM.OnOrder) + Decimal(POD.ItemQuantity);
        if (int code = INMaster.put()) return failed(code, " Saving INMaster", need.itemId);
        return 0;
    }

    std::string orderedBy_;
    std::string failure_;
    ReadStatus read_;
    int orders_ = 0;
};

}  // namespace

OrdersWritten writePurchaseOrders(const std::vector<PurchaseNeed>& needs) {
    OrdersWritten written;
    FilesInUse files{&AccessPOMaster, &AccessPODetail, &AccessINMaster, &AccessSystems, &AccessUserFile};
    if (files.open()) {
        written.failure = threadError().text + " Opening the purchase order files";
        return written;
    }
    const std::string orderedBy = currentUserName(written.read);
    if (written.read.failed()) return written;
    OrderWriter writer(orderedBy);
    if (inWriteTransaction({&POMaster, &PODetail, &INMaster, &Systems}, [&] { return writer.writeAll(needs); })) {
        written.read = writer.read();
        if (written.read.failed()) return written;
        written.failure =
            writer.failure().empty() ? threadError().text + " Creating purchase orders" : writer.failure();
        return written;
    }
    written.orders = writer.orders();
    return written;
}

}  // namespace krv
