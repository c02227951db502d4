#pragma once
// LimList: one value of a list-type limit of a saved report format.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct LimListRecord {
    krv::ULong RecordID;
    krv::FixedString<10> LimitFile;    // "POLimits"
    krv::ULong LimitID;                // the format
    krv::FixedString<20> LimitType;    // "ItemID", "Categories", "INMasterUD" or "VendorID"
    krv::FixedString<30> StringValue;
    krv::Long NumericValue;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyLimit{&LimListRecord::declaration, 0};
    static constexpr krv::KeyRef KeyRecordID{&LimListRecord::declaration, 1};
};

static_assert(sizeof(LimListRecord) == 72);
static_assert(offsetof(LimListRecord, LimitFile) == 4);
static_assert(offsetof(LimListRecord, LimitID) == 14);
static_assert(offsetof(LimListRecord, LimitType) == 18);
static_assert(offsetof(LimListRecord, StringValue) == 38);
static_assert(offsetof(LimListRecord, NumericValue) == 68);

extern thread_local LimListRecord LL;  // the thread's limit list buffer
extern thread_local krv::File LimList;
