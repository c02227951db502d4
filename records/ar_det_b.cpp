/*
 * Describes the ARDetB file to krv::File with a unique, automatically numbered DetailID key and a
 * non-unique InvoiceID key, so one batch invoice's lines can be found together. Each thread gets
 * its own buffer and File.
 */
#include "records/ar_det_b.h"

const krv::FileDecl& ARDetBRecord::declaration() {
    using R = ARDetBRecord;
    static const krv::FileDecl decl{
        .name = "ARDetB",
        .prefix = "ARDB",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, DetailID), KRV_FIELD(R, InvoiceID), KRV_FIELD(R, ItemID), KRV_FIELD(R, Quantity),
            KRV_FIELD(R, Amount), KRV_FIELD(R, SerialID),
        },
        .keys = {
            {.name = "KeyDetailID", .components = {{"DetailID"}}, .unique = true, .autoNumber = true},
            {.name = "KeyInvoiceID", .components = {{"InvoiceID"}}},
        },
    };
    return decl;
}

thread_local ARDetBRecord ARDB;
thread_local krv::File ARDetB(&ARDetBRecord::declaration, &ARDB);
