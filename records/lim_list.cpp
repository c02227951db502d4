/*
 * Declares the LimList file of limit values. KeyLimit on LimitFile, LimitID and LimitType is not
 * unique, so one limit may hold many values, while RecordID is the unique, auto-numbered key. Each
 * thread has its own LL buffer and LimList file.
 */
#include "records/lim_list.h"

const krv::FileDecl& LimListRecord::declaration() {
    using R = LimListRecord;
    static const krv::FileDecl decl{
        .name = "LimList",
        .prefix = "LL",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, RecordID), KRV_FIELD(R, LimitFile), KRV_FIELD(R, LimitID), KRV_FIELD(R, LimitType),
                   KRV_FIELD(R, StringValue), KRV_FIELD(R, NumericValue)},
        .keys = {
            {.name = "KeyLimit", .components = {{"LimitFile"}, {"LimitID"}, {"LimitType"}}},
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local LimListRecord LL;
thread_local krv::File LimList(&LimListRecord::declaration, &LL);
