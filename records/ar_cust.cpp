/*
 * Describes the ARCust file to krv::File: customer id, name and price level, keyed uniquely by an
 * automatically numbered CustomerID. Each thread gets its own buffer and File.
 */
#include "records/ar_cust.h"

const krv::FileDecl& ARCustRecord::declaration() {
    using R = ARCustRecord;
    static const krv::FileDecl decl{
        .name = "ARCust",
        .prefix = "ARC",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, CustomerID), KRV_FIELD(R, CustomerName), KRV_FIELD(R, PriceLevel),
        },
        .keys = {
            {.name = "KeyCustomerID", .components = {{"CustomerID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local ARCustRecord ARC;
thread_local krv::File ARCust(&ARCustRecord::declaration, &ARC);
