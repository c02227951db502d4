/*
 * Describes the APInv file to krv::File: its fields in record order and a unique key on vendor and
 * invoice number. Each thread gets its own record buffer, with a File bound to it.
 */
#include "records/ap_inv.h"

const krv::FileDecl& APInvRecord::declaration() {
    using R = APInvRecord;
    static const krv::FileDecl decl{
        .name = "APInv",
        .prefix = "API",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, VendorID), KRV_FIELD(R, InvoiceNo), KRV_FIELD(R, FiscalPeriod), KRV_FIELD(R, JournalID),
            KRV_FIELD(R, InvoiceDate),
        },
        .keys = {
            {.name = "KeyVendorInvoiceNo", .components = {{"VendorID"}, {"InvoiceNo"}}, .unique = true},
        },
    };
    return decl;
}

thread_local APInvRecord API;
thread_local krv::File APInv(&APInvRecord::declaration, &API);
