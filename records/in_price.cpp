/*
 * Declares the INPrice file and gives each thread two price buffers, INP and INP1, with a file
 * over each.
 */
#include "records/in_price.h"

const krv::FileDecl& INPriceRecord::declaration() {
    using R = INPriceRecord;
    // KeyItemLevel and KeyLevelItem index the same two fields in opposite order, and neither is
    // unique; key order must match the header's KeyRef indices 0 to 3.
    static const krv::FileDecl decl{
        .name = "INPrice",
        .prefix = "INP",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, RecordID), KRV_FIELD(R, ItemID), KRV_FIELD(R, Level), KRV_FIELD(R, Price),
                   KRV_FIELD(R, Unit)},
        .keys = {
            {.name = "KeyItemID", .components = {{"ItemID"}}},
            {.name = "KeyItemLevel", .components = {{"ItemID"}, {"Level"}}},
            {.name = "KeyLevelItem", .components = {{"Level"}, {"ItemID"}}},
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local INPriceRecord INP;
thread_local INPriceRecord INP1;
thread_local krv::File INPrice(&INPriceRecord::declaration, &INP);
thread_local krv::File INPriceAlias(&INPriceRecord::declaration, &INP1);
