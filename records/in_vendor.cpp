/*
 * Declares the INVendor file of an item's purchase lines: its fields in storage order, and three
 * keys on ItemID, on ItemID then VendorID, and on RecordID. RecordID is the only unique,
 * auto-numbered key. Each thread has its own INV buffer and INVendor file.
 */
#include "records/in_vendor.h"

const krv::FileDecl& INVendorRecord::declaration() {
    using R = INVendorRecord;
    static const krv::FileDecl decl{
        .name = "INVendor",
        .prefix = "INV",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, RecordID), KRV_FIELD(R, ItemID), KRV_FIELD(R, VendorID), KRV_FIELD(R, Priority),
                   KRV_FIELD(R, Catalog), KRV_FIELD(R, PurchaseUnit), KRV_FIELD(R, ConversionFactor),
                   KRV_FIELD(R, Price), KRV_FIELD(R, MinimumOrder)},
        .keys = {
            {.name = "KeyItemID", .components = {{"ItemID"}}},
            {.name = "KeyItemVendor", .components = {{"ItemID"}, {"VendorID"}}},
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local INVendorRecord INV;
thread_local krv::File INVendor(&INVendorRecord::declaration, &INV);
