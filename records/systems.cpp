#include "records/systems.h"

const krv::FileDecl& SystemsRecord::declaration() {
    using R = SystemsRecord;
    // Built once, on the first call. The fields follow the struct's order, and no key is declared,
    // so the row cannot be fetched by a key value.
    static const krv::FileDecl decl{
        .name = "Systems",
        .prefix = "SYS",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, CostingMethod), KRV_FIELD(R, DefaultInventoryAccount), KRV_FIELD(R, AutoTicketNumber),
            KRV_FIELD(R, NextTicketNumber), KRV_FIELD(R, AutoPONumber), KRV_FIELD(R, NextPONumber),
            KRV_FIELD(R, CompanyAddress1), KRV_FIELD(R, CompanyAddress2), KRV_FIELD(R, CompanyCity),
            KRV_FIELD(R, CompanyState), KRV_FIELD(R, CompanyZip), KRV_FIELD(R, CompanyPhone),
            KRV_FIELD(R, PrintCompanyPhone), KRV_FIELD(R, UseUniversalLogo), KRV_FIELD(R, InvoiceLogoID),
            KRV_FIELD(R, PickLineManualCost),
        },
        .keys = {
        },
    };
    return decl;
}

thread_local SystemsRecord SYS;
thread_local krv::File Systems(&SystemsRecord::declaration, &SYS);

namespace krv {

int readSystemRecord() {
    Systems.clear();
    // With no key to get it by, the first row is reached by positioning with set and then reading
    // the next row.
    if (int code = Systems.set()) return code;
    return Systems.next();
}

}  // namespace krv
