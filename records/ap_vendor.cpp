/*
 * Describes the APVendor file to krv::File: the vendor's fields in record order and one unique,
 * automatically numbered key on VendorID. Each thread gets its own buffer and File.
 */
#include "records/ap_vendor.h"

const krv::FileDecl& APVendorRecord::declaration() {
    using R = APVendorRecord;
    // Built once, on the first call.
    static const krv::FileDecl decl{
        .name = "APVendor",
        .prefix = "APV",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, VendorID), KRV_FIELD(R, VendorName), KRV_FIELD(R, Address), KRV_FIELD(R, Address2),
            KRV_FIELD(R, City), KRV_FIELD(R, State), KRV_FIELD(R, ZipCode), KRV_FIELD(R, Phone),
            KRV_FIELD(R, Email), KRV_FIELD(R, Contact),
        },
        .keys = {
            {.name = "KeyVendorID", .components = {{"VendorID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local APVendorRecord APV;
thread_local krv::File APVendor(&APVendorRecord::declaration, &APV);
