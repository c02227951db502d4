/*
 * Describes the ARDetail file, receivables invoice lines, to krv::File, with a buffer and File for
 * each thread.
 */
#include "records/ar_detail.h"

const krv::FileDecl& ARDetailRecord::declaration() {
    using R = ARDetailRecord;
    // Key order matters: the header's KeyInvoiceID is position 0 and the unique, automatically
    // numbered KeyDetailID is position 1, the reverse of ARDetB.
    static const krv::FileDecl decl{
        .name = "ARDetail",
        .prefix = "ARD",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, InvoiceID), KRV_FIELD(R, ItemID), KRV_FIELD(R, Quantity), KRV_FIELD(R, UnitPrice),
            KRV_FIELD(R, ExtendedPrice), KRV_FIELD(R, TextFlag), KRV_FIELD(R, InventoryFlag),
            KRV_FIELD(R, SerialID), KRV_FIELD(R, UnitCost), KRV_FIELD(R, DetailID),
        },
        .keys = {
            {.name = "KeyInvoiceID", .components = {{"InvoiceID"}}},
            {.name = "KeyDetailID", .components = {{"DetailID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local ARDetailRecord ARD;
thread_local krv::File ARDetail(&ARDetailRecord::declaration, &ARD);
