/*
 * Declares the INCnvrt file of purchase-unit conversions and gives each thread an INC buffer with
 * a file over it.
 */
#include "records/in_cnvrt.h"

const krv::FileDecl& INCnvrtRecord::declaration() {
    using R = INCnvrtRecord;
    // Key order must match the header's KeyRef indices, KeyItemUnit 0 and KeyRecordID 1; only
    // RecordID is auto-numbered.
    static const krv::FileDecl decl{
        .name = "INCnvrt",
        .prefix = "INC",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, RecordID), KRV_FIELD(R, ItemID), KRV_FIELD(R, PurchaseUnit),
                   KRV_FIELD(R, ConversionFactor)},
        .keys = {
            // One conversion per purchase unit of an item.
            {.name = "KeyItemUnit", .components = {{"ItemID"}, {"PurchaseUnit"}}, .unique = true},
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local INCnvrtRecord INC;
thread_local krv::File INCnvrt(&INCnvrtRecord::declaration, &INC);
