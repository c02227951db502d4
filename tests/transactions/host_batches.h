#pragma once
// The batches the browser tests' hosts add: a batch holding one unposted ticket of one line
// from MAIN/A1, written through the file managers as the windows write them.
//
//     addHostBatch({.id = 1, .description = "Monday count", .lineType = "Remove", .item = "PVC-050",
//                   .quantity = "4", .account = "5000", .valueType = "GL Account"});
#include <cstdint>

#include "platform/classlib/levels.h"
#include "records/file_managers.h"

namespace krv::test {

struct HostBatch {
    std::uint16_t id = 0;
    const char* description = "";   // the batch's and its ticket's
    const char* ticketType = "";    // "T" a pick ticket; blank an adjustment
    const char* ticketNumber = "";
    const char* lineType = "";      // "Remove", "Location", ...
    const char* item = "";
    const char* quantity = "";
    const char* locationTo = "";
    const char* binTo = "";
    const char* account = "";
    const char* valueType = "";
    bool filled = false;  // the line tagged as filled on its ticket
};

inline bool addHostBatch(const HostBatch& batch) {
    if (AccessINBatch.Open() != Level::Benign) return false;
    AccessINBatch.PrimeRecord();
    INB.BatchID = batch.id;
    INB.SortID = batch.id;
    INB.Description = batch.description;
    bool added = AccessINBatch.Insert() == Level::Benign;
    AccessINBatch.Close();
    if (!added || AccessINTicket.Open() != Level::Benign) return false;
    AccessINTicket.PrimeRecord();
    INT.BatchID = batch.id;
    INT.Type = batch.ticketType;
    INT.TicketNumber = batch.ticketNumber;
    INT.UserID = "ADM";
    INT.Description = batch.description;
    added = AccessINTicket.Insert() == Level::Benign;
    const std::uint32_t ticket = INT.TicketID;
    AccessINTicket.Close();
    if (!added || AccessINTkDet.Open() != Level::Benign) return false;
    AccessINTkDet.PrimeRecord();
    INTD.TicketID = ticket;
    INTD.Type = batch.lineType;
    INTD.ItemID = batch.item;
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.LocationTo = batch.locationTo;
    INTD.BinTo = batch.binTo;
    INTD.Account = batch.account;
    INTD.ValueType = batch.valueType;
    INTD.Quantity = Decimal::fromText(batch.quantity);
    INTD.ExtQuantity = INTD.Quantity;
    INTD.Filled = batch.filled ? 1 : 0;
    added = AccessINTkDet.Insert() == Level::Benign;
    AccessINTkDet.Close();
    return added;
}

}  // namespace krv::test
