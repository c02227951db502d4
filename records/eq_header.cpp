/*
 * Declares the EQHeader file, with equipment id as its one unique key, and defines the thread's
 * EQH buffer and the EQHeader File reading into it.
 */
#include "records/eq_header.h"

const krv::FileDecl& EQHeaderRecord::declaration() {
    using R = EQHeaderRecord;
    static const krv::FileDecl decl{
        .name = "EQHeader",
        .prefix = "EQH",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, EquipmentID), KRV_FIELD(R, Description),
        },
        .keys = {
            {.name = "KeyEquipmentID", .components = {{"EquipmentID"}}, .unique = true},
        },
    };
    return decl;
}

thread_local EQHeaderRecord EQH;
thread_local krv::File EQHeader(&EQHeaderRecord::declaration, &EQH);
