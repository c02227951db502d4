#pragma once
// Stock rows the ticket rules and posting start from and what they leave: items, stock per
// place, purchase lots, serial numbers, tickets and their lines, written and read through
// the thread's record buffers (files opened when closed).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "records/records.h"
#include "records/short_write.h"

namespace krv::test {

inline void openStockFiles() {
    ASSERT_EQ(openFiles({&INMaster, &INItem, &INPurch, &INSerial, &INTicket, &INTkDet, &INAsHd, &INBatch, &Systems,
                         &NetUser, &UserFile, &INLoc, &INBin}),
              0);
}

inline void setCostingMethod(char method) {
    Systems.clear();
    bool stored = Systems.set() == 0 && Systems.next() == 0;
    SYS.CostingMethod = std::string(1, method);
    ASSERT_EQ(stored ? Systems.put() : Systems.add(), 0);
}

// The item with its costs; an item already on file (added for its stock) takes them.
inline void addItem(const char* id, double standardCost = 0, double averageCost = 0, const char* lastCost = "0") {
    INMaster.clear();
    INM.ItemID = id;
    const bool stored = INMaster.get(INMasterRecord::KeyItemID) == 0;
    if (!stored) {
        INMaster.clear();
        INM.ItemID = id;
    }
    INM.StandardCost = standardCost;
    INM.AverageCost = averageCost;
    INM.LastCost = Decimal::fromText(lastCost);
    ASSERT_EQ(stored ? INMaster.put() : INMaster.add(), 0);
}

// Adds the row `prime` keys (by `key`) unless it is on file.
template <class Prime>
void addUnlessOnFile(File& file, const KeyRef& key, Prime prime) {
    file.clear();
    prime();
    if (file.get(key) == 0) return;
    file.clear();
    prime();
    ASSERT_EQ(file.add(), 0) << file.declaration().name;
}

// The item, the location and its area on file, each added unless it is there: the stock
// rules refuse lines of unknown items and places.
inline void knownPlace(const char* item, const char* location, const char* bin) {
    addUnlessOnFile(INMaster, INMasterRecord::KeyItemID, [&] { INM.ItemID = item; });
    addUnlessOnFile(INLoc, INLocRecord::KeyLocationID, [&] { INL.LocationID = location; });
    addUnlessOnFile(INBin, INBinRecord::KeyLocBin, [&] {
        INBN.LocationID = location;
        INBN.BinID = bin;
    });
    clearError();
}

// A stock row, its item and place on file (knownPlace).
inline void addStock(const char* item, const char* location, const char* bin, const char* onHand,
                     const char* committed = "0") {
    knownPlace(item, location, bin);
    INItem.clear();
    INI.ItemID = item;
    INI.LocationID = location;
    INI.BinID = bin;
    INI.QuantityOnHand = Decimal::fromText(onHand);
    INI.QuantityCommitted = Decimal::fromText(committed);
    ASSERT_EQ(INItem.add(), 0);
}

// A stock row as "on hand/committed", "none" when there is no row.
inline std::string stockAt(const char* item, const char* location, const char* bin) {
    INItem.clear();
    INI.ItemID = item;
    INI.LocationID = location;
    INI.BinID = bin;
    if (INItem.get(INItemRecord::KeyItemLocBin) != 0) return "none";
    return Decimal(INI.QuantityOnHand).toString() + "/" + Decimal(INI.QuantityCommitted).toString();
}

struct Lot {
    const char* item;
    long date;
    const char* quantity;
    double unitCost;
    const char* used = "0";
    std::int32_t serialId = 0;
    const char* location = "MAIN";
    const char* bin = "A1";
};

inline void addLot(const Lot& lot) {
    INPurch.clear();
    INPU.ItemID = lot.item;
    INPU.Date = lot.date;
    INPU.Quantity = Decimal::fromText(lot.quantity);
    INPU.QuantityUsed = Decimal::fromText(lot.used);
    INPU.UnitCost = lot.unitCost;
    INPU.SerialID = lot.serialId;
    INPU.LocationID = lot.location;
    INPU.BinID = lot.bin;
    ASSERT_EQ(INPurch.add(), 0);
}

// Each lot of `item` in date order as "quantity used taken status detail".
inline std::vector<std::string> lotsOf(const char* item) {
    std::vector<std::string> lots;
    INPurch.clear();
    INPU.ItemID = item;
    if (INPurch.set(INPurchRecord::KeyItemDate) != 0) return lots;
    while (INPurch.next() == 0 && INPU.ItemID == item)
        lots.push_back(Decimal(INPU.Quantity).toString() + " " + Decimal(INPU.QuantityUsed).toString() + " " +
                       Decimal(INPU.QuantityTaken).toString() + " " + (INPU.TagStatus.blank() ? "-" : INPU.TagStatus.clipped()) +
                       " " + std::to_string(INPU.TagDetailID.get()));
    return lots;
}

// Puts the lot of `item`'s serial number in a hold state: held with `letter` by the line
// `detailId` (free when the letter is blank), with `used` consumed.
inline void setLotHold(const char* item, std::int32_t serialId, const char* letter, std::uint32_t detailId,
                       const char* used = "0") {
    INPurch.clear();
    INPU.ItemID = item;
    INPU.SerialID = serialId;
    ASSERT_EQ(INPurch.get(INPurchRecord::KeySerialNo), 0);
    INPU.QuantityTaken = *letter == ' ' ? 0 : 1;
    INPU.TagStatus = letter;
    INPU.TagDetailID = static_cast<std::int32_t>(detailId);
    INPU.QuantityUsed = Decimal::fromText(used);
    ASSERT_EQ(INPurch.put(), 0);
}

inline std::int32_t addSerial(const char* serialNo) {
    INSerial.clear();
    INS.SerialNo = serialNo;
    EXPECT_EQ(INSerial.add(), 0);
    return INS.SerialID;
}

inline std::uint32_t addTicket(std::uint16_t batch, const char* type = "", long date = 0) {
    INTicket.clear();
    INT.BatchID = batch;
    INT.Type = type;
    INT.Date = date;
    EXPECT_EQ(INTicket.add(), 0);
    return INT.TicketID;
}

// A listed assembly of `ticket` building `quantity` of `item` at `location` / `area`, in INAH;
// its RecordID.
inline std::uint32_t addAssemblyHeader(std::uint32_t ticket, const char* item, const char* quantity,
                                       const char* location, const char* area) {
    INAsHd.clear();
    INAH.TicketID = ticket;
    INAH.ItemID = item;
    INAH.Quantity = Decimal::fromText(quantity);
    INAH.Location = location;
    INAH.Bin = area;
    INAH.Listed = 1;
    EXPECT_EQ(INAsHd.add(), 0);
    return INAH.RecordID;
}

// A line of `ticket` in INTD: the caller fills the rest and adds it with `saveLine`.
inline void primeLine(std::uint32_t ticket, const char* type, const char* item, const char* quantity) {
    INTkDet.clear();
    INTD.TicketID = ticket;
    INTD.Type = type;
    INTD.ItemID = item;
    INTD.Quantity = Decimal::fromText(quantity);
    INTD.ExtQuantity = Decimal::fromText(quantity);
}

inline std::uint32_t saveLine() {
    EXPECT_EQ(INTkDet.add(), 0);
    return INTD.DetailID;
}

// A stored removal of one `item` from MAIN/A1 on `ticket` whose line holds the lot of serial
// id `serial`, left in INTD; its DetailID.
inline std::uint32_t addHeldSerialRemoval(std::uint32_t ticket, const char* item, std::int32_t serial) {
    primeLine(ticket, "Remove", item, "1");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.SerialID = serial;
    const std::uint32_t line = saveLine();
    setLotHold(item, serial, "T", line);
    return line;
}

// Each line of `ticket`, in key order, as `describe` tells it from INTD.
template <class Describe>
std::vector<std::string> ticketLines(std::uint32_t ticket, Describe describe) {
    std::vector<std::string> rows;
    INTkDet.clear();
    INTD.TicketID = ticket;
    if (INTkDet.set(INTkDetRecord::KeyTicketID) != 0) return rows;
    while (INTkDet.next() == 0 && INTD.TicketID == ticket) rows.push_back(describe());
    return rows;
}

inline void fetchLine(std::uint32_t detailId) {
    INTkDet.clear();
    INTD.DetailID = detailId;
    ASSERT_EQ(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
}

}  // namespace krv::test
