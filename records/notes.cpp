/*
 * Describes the Notes file to the runtime and binds each thread's NOTE buffer to it.
 */
#include "records/notes.h"

const krv::FileDecl& NotesRecord::declaration() {
    using R = NotesRecord;
    // KeyEntityID is not unique, so one owner may carry many notes; FileName leads the key, so
    // owners with the same id in different files stay apart.
    static const krv::FileDecl decl{
        .name = "Notes",
        .prefix = "NOTE",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, FileName), KRV_FIELD(R, EntityID), KRV_FIELD(R, Date),
            KRV_FIELD(R, Heading), KRV_FIELD(R, Note),
        },
        .keys = {
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
            {.name = "KeyEntityID", .components = {{"FileName"}, {"EntityID"}}},
        },
    };
    return decl;
}

thread_local NotesRecord NOTE;
thread_local krv::File Notes(&NotesRecord::declaration, &NOTE);
