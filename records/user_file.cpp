/*
 * Declares the UserFile layout to the runtime, listing its ten fields in struct order, the
 * reserved block included, with one unique key on UserID. It also defines the thread's USR buffer
 * and the file bound to it.
 */
#include "records/user_file.h"

const krv::FileDecl& UserFileRecord::declaration() {
    using R = UserFileRecord;
    static const krv::FileDecl decl{
        .name = "UserFile",
        .prefix = "USR",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, UserID), KRV_FIELD(R, FirstName), KRV_FIELD(R, LastName),
            KRV_FIELD(R, ItemRights), KRV_FIELD(R, LocationRights), KRV_FIELD(R, BackupBeforePosting),
            KRV_FIELD(R, Reserved1), KRV_FIELD(R, ItemTabRights), KRV_FIELD(R, EmailSignature),
        },
        .keys = {
            {.name = "KeyUserID", .components = {{"UserID"}}, .unique = true},
        },
    };
    return decl;
}

thread_local UserFileRecord USR;
thread_local krv::File UserFile(&UserFileRecord::declaration, &USR);
