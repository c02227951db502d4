#include "records/in_bin.h"

const krv::FileDecl& INBinRecord::declaration() {
    using R = INBinRecord;
    static const krv::FileDecl decl{
        .name = "INBin",
        .prefix = "INBN",
        .recordSize = sizeof(R),
        .fields = {KRV_FIELD(R, RecordID), KRV_FIELD(R, LocationID), KRV_FIELD(R, Description), KRV_FIELD(R, BinID)},
        .keys = {
            // The same area id may exist at several locations; a lookup by it finds the first.
            {.name = "KeyBinID", .components = {{"BinID"}}},
            // Within one location an area id names one area.
            {.name = "KeyLocBin", .components = {{"LocationID"}, {"BinID"}}, .unique = true},
            {.name = "KeyLocationID", .components = {{"LocationID"}, {"BinID"}}},
            {.name = "KeyRecordID", .components = {{"RecordID"}}, .unique = true, .autoNumber = true},
        },
    };
    return decl;
}

thread_local INBinRecord INBN;
thread_local krv::File INBin(&INBinRecord::declaration, &INBN);
