/*
 * Describes the NetUser file to the runtime and binds each thread's NET buffer to it.
 */
#include "records/net_user.h"

const krv::FileDecl& NetUserRecord::declaration() {
    using R = NetUserRecord;
    // The only key is unique on UserID then CompanyID, so a user holds at most one status row per
    // company.
    static const krv::FileDecl decl{
        .name = "NetUser",
        .prefix = "NET",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, UserID), KRV_FIELD(R, Reserved1), KRV_FIELD(R, CompanyID), KRV_FIELD(R, Reserved2),
                   KRV_FIELD(R, CurrentCompany), KRV_FIELD(R, PostingProcess)},
        .keys = {
            {.name = "KeyUserCompany", .components = {{"UserID"}, {"CompanyID"}}, .unique = true},
        },
    };
    return decl;
}

thread_local NetUserRecord NET;
thread_local krv::File NetUser(&NetUserRecord::declaration, &NET);
