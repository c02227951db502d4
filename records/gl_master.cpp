/*
 * Declares the GLMaster file, keyed uniquely by account, and defines the thread's GLM buffer and
 * the GLMaster File that reads into it.
 */
#include "records/gl_master.h"

const krv::FileDecl& GLMasterRecord::declaration() {
    using R = GLMasterRecord;
    static const krv::FileDecl decl{
        .name = "GLMaster",
        .prefix = "GLM",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, Account), KRV_FIELD(R, Description),
        },
        .keys = {
            {.name = "KeyAccount", .components = {{"Account"}}, .unique = true},
        },
    };
    return decl;
}

thread_local GLMasterRecord GLM;
thread_local krv::File GLMaster(&GLMasterRecord::declaration, &GLM);
