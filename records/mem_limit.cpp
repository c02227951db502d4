/*
 * Describes the MemLimit file to the runtime (its name, the prefix ML, the record size, the fields
 * and one unique auto-numbered key on RecordID) and gives each thread its own ML buffer bound to
 * it.
 */
#include "records/mem_limit.h"

const krv::FileDecl& MemLimitRecord::declaration() {
    using R = MemLimitRecord;
    static const krv::FileDecl decl{
        .name = "MemLimit",
        .prefix = "ML",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, RecordID), KRV_FIELD(R, LimitID), KRV_FIELD(R, UserID), KRV_FIELD(R, LimitFile),
                   KRV_FIELD(R, Report), KRV_FIELD(R, ReportTitle)},
        .keys = {
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local MemLimitRecord ML;
thread_local krv::File MemLimit(&MemLimitRecord::declaration, &ML);
