/*
 * Declares the UserLog layout to the runtime: six fields in struct order and one auto-numbered
 * unique key. It also defines the thread's USL buffer and the file bound to it.
 */
#include "records/user_log.h"

const krv::FileDecl& UserLogRecord::declaration() {
    using R = UserLogRecord;
    static const krv::FileDecl decl{
        .name = "UserLog",
        .prefix = "USL",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, UserID), KRV_FIELD(R, Date), KRV_FIELD(R, Time),
            KRV_FIELD(R, Area), KRV_FIELD(R, Text),
        },
        .keys = {
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

// Each thread gets its own buffer and file object, so one thread's logging never touches another's
// buffer.
thread_local UserLogRecord USL;
thread_local krv::File UserLog(&UserLogRecord::declaration, &USL);
