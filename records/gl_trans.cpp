/*
 * Declares the GLTrans file and defines the thread's GLT buffer and GLTrans File. Its only key is
 * an auto-numbered unique RecordID, so the fiscal period fields are stored but never keyed.
 */
#include "records/gl_trans.h"

const krv::FileDecl& GLTransRecord::declaration() {
    using R = GLTransRecord;
    static const krv::FileDecl decl{
        .name = "GLTrans",
        .prefix = "GLT",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, FiscalPeriod), KRV_FIELD(R, FiscalPeriodName),
        },
        .keys = {
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local GLTransRecord GLT;
thread_local krv::File GLTrans(&GLTransRecord::declaration, &GLT);
