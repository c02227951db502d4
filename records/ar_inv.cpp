/*
 * Describes the ARInv file to krv::File, with a buffer and File for each thread.
 */
#include "records/ar_inv.h"

const krv::FileDecl& ARInvRecord::declaration() {
    using R = ARInvRecord;
    // The keys sit at the positions the header's KeyRefs use: unique, automatically numbered
    // InvoiceID, then CustomerID, then CustomerID with InvoiceNo. The last is not unique, so an
    // invoice number may repeat for a customer.
    static const krv::FileDecl decl{
        .name = "ARInv",
        .prefix = "ARI",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, InvoiceID), KRV_FIELD(R, Posted), KRV_FIELD(R, FiscalPeriod), KRV_FIELD(R, JournalID),
            KRV_FIELD(R, CustomerID), KRV_FIELD(R, InvoiceNo), KRV_FIELD(R, InvoiceDate), KRV_FIELD(R, JobID),
        },
        .keys = {
            {.name = "KeyInvoiceID", .components = {{"InvoiceID"}}, .unique = true, .autoNumber = true},
            {.name = "KeyCustomerID", .components = {{"CustomerID"}}},
            {.name = "KeyCustomerInvoiceNo", .components = {{"CustomerID"}, {"InvoiceNo"}}},
        },
    };
    return decl;
}

thread_local ARInvRecord ARI;
thread_local krv::File ARInv(&ARInvRecord::declaration, &ARI);
