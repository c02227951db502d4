/*
 * Declares the INLoc location file and gives each thread an INL buffer with a file over it.
 */
#include "records/in_loc.h"

const krv::FileDecl& INLocRecord::declaration() {
    using R = INLocRecord;
    // LocationID is unique, so no two locations share an id; key order matches the header's KeyRef
    // indices.
    static const krv::FileDecl decl{
        .name = "INLoc",
        .prefix = "INL",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, RecordID), KRV_FIELD(R, LocationID), KRV_FIELD(R, Description), KRV_FIELD(R, Type),
                   KRV_FIELD(R, Reserved1)},
        .keys = {
            {.name = "KeyLocationID", .components = {{"LocationID"}}, .unique = true},
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local INLocRecord INL;
thread_local krv::File INLoc(&INLocRecord::declaration, &INL);
