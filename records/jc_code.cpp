/*
 * Declares the JCCode file of cost codes, with one unique key on CostCode and no auto-numbering.
 * Each thread has its own JCD buffer and JCCode file.
 */
#include "records/jc_code.h"

const krv::FileDecl& JCCodeRecord::declaration() {
    using R = JCCodeRecord;
    static const krv::FileDecl decl{
        .name = "JCCode",
        .prefix = "JCD",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, CostCode), KRV_FIELD(R, Description),
        },
        .keys = {
            {.name = "KeyCostCode", .components = {{"CostCode"}}, .unique = true},
        },
    };
    return decl;
}

thread_local JCCodeRecord JCD;
thread_local krv::File JCCode(&JCCodeRecord::declaration, &JCD);
