/*
 * Describes the ARInvB file to krv::File, with only its header's four fields and one unique,
 * automatically numbered InvoiceID key. Each thread gets its own buffer and File.
 */
#include "records/ar_inv_b.h"

const krv::FileDecl& ARInvBRecord::declaration() {
    using R = ARInvBRecord;
    static const krv::FileDecl decl{
        .name = "ARInvB",
        .prefix = "ARIB",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, InvoiceID), KRV_FIELD(R, CustomerID), KRV_FIELD(R, InvoiceNo), KRV_FIELD(R, InvoiceDate),
        },
        .keys = {
            {.name = "KeyInvoiceID", .components = {{"InvoiceID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local ARInvBRecord ARIB;
thread_local krv::File ARInvB(&ARInvBRecord::declaration, &ARIB);
