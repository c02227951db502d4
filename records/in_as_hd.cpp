/*
 * Declares the INAsHd assembly header file to the krv runtime and gives each thread its own record
 * buffer and a file object bound to it.
 */
#include "records/in_as_hd.h"

const krv::FileDecl& INAsHdRecord::declaration() {
    using R = INAsHdRecord;
    // Built once on first call; key order must match the header's KeyRef indices: KeyRecordID 0,
    // KeyTicketID 1.
    static const krv::FileDecl decl{
        .name = "INAsHd",
        .prefix = "INAH",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, TicketID), KRV_FIELD(R, ItemID), KRV_FIELD(R, Quantity),
            KRV_FIELD(R, Location), KRV_FIELD(R, Bin), KRV_FIELD(R, SerialID), KRV_FIELD(R, Filled),
            KRV_FIELD(R, DetailType), KRV_FIELD(R, Reserved1), KRV_FIELD(R, Listed), KRV_FIELD(R, Expanded),
            KRV_FIELD(R, Reserved2),
        },
        .keys = {
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
            {.name = "KeyTicketID", .components = {{"TicketID"}}},
        },
    };
    return decl;
}

thread_local INAsHdRecord INAH;
thread_local krv::File INAsHd(&INAsHdRecord::declaration, &INAH);
