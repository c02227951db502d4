#include "records/in_item.h"

const krv::FileDecl& INItemRecord::declaration() {
    using R = INItemRecord;
    static const krv::FileDecl decl{
        .name = "INItem",
        .prefix = "INI",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, RecordID), KRV_FIELD(R, ItemID), KRV_FIELD(R, LocationID), KRV_FIELD(R, BinID),
                   KRV_FIELD(R, QuantityOnHand), KRV_FIELD(R, QuantityCommitted)},
        .keys =
            {
                {.name = "KeyItemID", .components = {{"ItemID"}}},
                // One stock row per item, location and area.
                {.name = "KeyItemLocBin", .components = {{"ItemID"}, {"LocationID"}, {"BinID"}}, .unique = true},
                {.name = "KeyLocBin", .components = {{"LocationID"}, {"BinID"}}},
                // Numbers each new stock row: posting adds rows without a number of their own.
                {.name = "KeyRecordID", .components = {{"RecordID"}}, .autoNumber = true},
            },
    };
    return decl;
}

thread_local INItemRecord INI;
thread_local krv::File INItem(&INItemRecord::declaration, &INI);
