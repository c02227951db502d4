/*
 * Declares the INAsmbly component file and gives each thread an INA buffer with a file over it.
 */
#include "records/in_asmbly.h"

const krv::FileDecl& INAsmblyRecord::declaration() {
    using R = INAsmblyRecord;
    // Key order matches the header's KeyRef indices; KeyItemID is not unique, so one parent may
    // have several component rows.
    static const krv::FileDecl decl{
        .name = "INAsmbly",
        .prefix = "INA",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, RecordID), KRV_FIELD(R, ItemID), KRV_FIELD(R, MemberItemID), KRV_FIELD(R, Quantity),
                   KRV_FIELD(R, UnitName)},
        .keys = {
            {.name = "KeyItemID", .components = {{"ItemID"}}},
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local INAsmblyRecord INA;
thread_local krv::File INAsmbly(&INAsmblyRecord::declaration, &INA);
