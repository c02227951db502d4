/*
 * Declares the Images file and defines the thread's IMG buffer and Images File. RecordID is the
 * auto-numbered unique key. Two non-unique keys find an image by Type together with either a
 * string or a numeric owner id, so owners with either kind of id share one file.
 */
#include "records/images.h"

const krv::FileDecl& ImagesRecord::declaration() {
    using R = ImagesRecord;
    static const krv::FileDecl decl{
        .name = "Images",
        .prefix = "IMG",
        .recordSize = sizeof(R),
        .fields = {
            KRV_FIELD(R, RecordID), KRV_FIELD(R, Type), KRV_FIELD(R, StringID), KRV_FIELD(R, NumericID),
            KRV_FIELD(R, Description), KRV_FIELD(R, ImageType), KRV_FIELD(R, FileName), KRV_FIELD(R, FileDate),
            KRV_FIELD(R, FileTime), KRV_FIELD(R, LogoPlacement), KRV_FIELD(R, LogoSize),
        },
        .keys = {
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
            {.name = "KeyTypeStringID", .components = {{"Type"}, {"StringID"}}},
            {.name = "KeyTypeNumericID", .components = {{"Type"}, {"NumericID"}}},
        },
    };
    return decl;
}

thread_local ImagesRecord IMG;
thread_local krv::File Images(&ImagesRecord::declaration, &IMG);
