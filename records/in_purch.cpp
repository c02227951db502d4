#include "records/in_purch.h"

const krv::FileDecl& INPurchRecord::declaration() {
    using R = INPurchRecord;
    static const krv::FileDecl decl{
        .name = "INPurch",
        .prefix = "INPU",
        .recordSize = sizeof(R),
        .fields =
            {
                KRV_FIELD(R, RecordID),
                KRV_FIELD(R, ItemID),
                KRV_FIELD(R, LotRef),
                KRV_FIELD(R, Date),
                KRV_FIELD(R, Quantity),
                KRV_FIELD(R, Reserved1),
                KRV_FIELD(R, UnitCost),
                KRV_FIELD(R, Amount),
                KRV_FIELD(R, SerialID),
                KRV_FIELD(R, LocationID),
                KRV_FIELD(R, BinID),
                KRV_FIELD(R, QuantityUsed),
                KRV_FIELD(R, QuantityTaken),
                KRV_FIELD(R, LotFlag),
                KRV_FIELD(R, Reserved2),
                KRV_FIELD(R, TagStatus),
                KRV_FIELD(R, TagDetailID),
                KRV_FIELD(R, Reserved3),
                KRV_FIELD(R, QuantityRemaining),
            },
        .keys =
            {
                {.name = "KeyItemID", .components = {{"ItemID"}}},
                {.name = "KeyItemDate", .components = {{"ItemID"}, {"Date"}}},
                // Finds the lot of a serial number of an item.
                {.name = "KeySerialNo", .components = {{"ItemID"}, {"SerialID"}}},
                // The open lots of an item by date: what posting consumes, without the used-up history.
                {.name = "KeyOpenItemDate", .components = {{"ItemID"}, {"Date"}}, .only = {"QuantityUsed", "Quantity"}},
                // Numbers each new lot: posting adds lots without a number of their own.
                {.name = "KeyRecordID", .components = {{"RecordID"}}, .autoNumber = true},
            },
    };
    return decl;
}

thread_local INPurchRecord INPU;
thread_local krv::File INPurch(&INPurchRecord::declaration, &INPU);
