/*
 * Describes the POMaster file to the runtime, with the reserved gaps included in the field list,
 * and binds each thread's POM buffer to it.
 */
#include "records/po_master.h"

const krv::FileDecl& POMasterRecord::declaration() {
    using R = POMasterRecord;
    // The one key, POID, is unique and auto-numbered; PONumber has no key here.
    static const krv::FileDecl decl{
        .name = "POMaster",
        .prefix = "POM",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, POID), KRV_FIELD(R, Reserved1), KRV_FIELD(R, VendorID), KRV_FIELD(R, Reserved2),
            KRV_FIELD(R, OrderedBy), KRV_FIELD(R, EntryDate), KRV_FIELD(R, Reserved3), KRV_FIELD(R, PONumber),
            KRV_FIELD(R, StatusCode), KRV_FIELD(R, PODate), KRV_FIELD(R, Reserved4), KRV_FIELD(R, Total),
            KRV_FIELD(R, OpenTotal), KRV_FIELD(R, Reserved5), KRV_FIELD(R, StatusFlag),
        },
        .keys = {
            {.name = "KeyPOID", .components = {{"POID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local POMasterRecord POM;
thread_local krv::File POMaster(&POMasterRecord::declaration, &POM);
