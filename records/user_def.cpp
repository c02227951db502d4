/*
 * Declares the UserDef file to the runtime, listing its seventeen fields in struct order and two
 * unique keys, and defines the thread's USD buffer and the file bound to it.
 */
#include "records/user_def.h"

const krv::FileDecl& UserDefRecord::declaration() {
    using R = UserDefRecord;
    static const krv::FileDecl decl{
        .name = "UserDef",
        .prefix = "USD",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, File), KRV_FIELD(R, U1), KRV_FIELD(R, U2), KRV_FIELD(R, U3),
            KRV_FIELD(R, U4), KRV_FIELD(R, U5), KRV_FIELD(R, U6), KRV_FIELD(R, U7), KRV_FIELD(R, U8),
            KRV_FIELD(R, U9), KRV_FIELD(R, U10), KRV_FIELD(R, U11), KRV_FIELD(R, U12), KRV_FIELD(R, U13),
            KRV_FIELD(R, U14), KRV_FIELD(R, U15),
        },
        .keys = {
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
            {.name = "KeyFile", .components = {{"File"}}, .unique = true},
        },
    };
    return decl;
}

thread_local UserDefRecord USD;
thread_local krv::File UserDef(&UserDefRecord::declaration, &USD);
