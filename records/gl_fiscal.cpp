/*
 * Declares the GLFiscal file and defines the thread's GLF buffer and File. FiscalPeriod is its
 * only, unique key. That key's component carries a true flag that no other key shown here sets.
 */
#include "records/gl_fiscal.h"

const krv::FileDecl& GLFiscalRecord::declaration() {
    using R = GLFiscalRecord;
    static const krv::FileDecl decl{
        .name = "GLFiscal",
        .prefix = "GLF",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, FiscalPeriod), KRV_FIELD(R, FiscalPeriodName),
        },
        .keys = {
            {.name = "KeyFiscalPeriodDown", .components = {{"FiscalPeriod", true}}, .unique = true},
        },
    };
    return decl;
}

thread_local GLFiscalRecord GLF;
thread_local krv::File GLFiscal(&GLFiscalRecord::declaration, &GLF);
