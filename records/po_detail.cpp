/*
 * Describes the PODetail file to the runtime, with the reserved gaps included in the field list,
 * and binds each thread's POD buffer to it.
 */
#include "records/po_detail.h"

const krv::FileDecl& PODetailRecord::declaration() {
    using R = PODetailRecord;
    // Each union appears once in the fields, as ReceivedQuantity, UnitPrice and DetailType;
    // QuantityReceived, UnitCost and ItemType share those bytes and are not declared separately.
    // The one key is RecordID, which is auto-numbered.
    static const krv::FileDecl decl{
        .name = "PODetail",
        .prefix = "POD",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, POID), KRV_FIELD(R, RecordID), KRV_FIELD(R, ItemID), KRV_FIELD(R, Reserved1),
            KRV_FIELD(R, Description), KRV_FIELD(R, OrderQuantity), KRV_FIELD(R, Reserved2),
            KRV_FIELD(R, ReceivedQuantity), KRV_FIELD(R, Reserved3), KRV_FIELD(R, UnitPrice),
            KRV_FIELD(R, ExtendedPrice), KRV_FIELD(R, Reserved4), KRV_FIELD(R, OpenAmount),
            KRV_FIELD(R, PurchaseUnit), KRV_FIELD(R, DetailType), KRV_FIELD(R, Reserved5),
            KRV_FIELD(R, InventoryFlag), KRV_FIELD(R, Reserved6), KRV_FIELD(R, Catalog), KRV_FIELD(R, Reserved7),
            KRV_FIELD(R, LocationID), KRV_FIELD(R, BinID), KRV_FIELD(R, Reserved8), KRV_FIELD(R, ItemQuantity),
        },
        .keys = {
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local PODetailRecord POD;
thread_local krv::File PODetail(&PODetailRecord::declaration, &POD);
