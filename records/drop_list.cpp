/*
 * Declares the DropList file and defines the thread's DPL buffer and the DropList File bound to
 * that declaration.
 */
#include "records/drop_list.h"

const krv::FileDecl& DropListRecord::declaration() {
    using R = DropListRecord;
    // Key order must match the header's KeyRef indexes: KeyFieldName is 0 and KeyRecordID is 1.
    static const krv::FileDecl decl{
        .name = "DropList",
        .prefix = "DPL",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, FieldName), KRV_FIELD(R, StringVal),
        },
        .keys = {
            {.name = "KeyFieldName", .components = {{"FieldName"}, {"StringVal"}}},
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local DropListRecord DPL;
thread_local krv::File DropList(&DropListRecord::declaration, &DPL);
