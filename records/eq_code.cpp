/*
 * Declares the EQCode file, with the category id as its one unique key, and defines the thread's
 * EQD buffer and the EQCode File bound to it.
 */
#include "records/eq_code.h"

const krv::FileDecl& EQCodeRecord::declaration() {
    using R = EQCodeRecord;
    static const krv::FileDecl decl{
        .name = "EQCode",
        .prefix = "EQD",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, CategoryID), KRV_FIELD(R, Description),
        },
        .keys = {
            {.name = "KeyCategoryID", .components = {{"CategoryID"}}, .unique = true},
        },
    };
    return decl;
}

thread_local EQCodeRecord EQD;
thread_local krv::File EQCode(&EQCodeRecord::declaration, &EQD);
