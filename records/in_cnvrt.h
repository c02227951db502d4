#pragma once
// INCnvrt: one purchase unit of an item and its size in selling units.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct INCnvrtRecord {
    krv::ULong RecordID;
    krv::FixedString<15> ItemID;
    krv::FixedString<8> PurchaseUnit;
    krv::Real ConversionFactor;  // selling units per purchase unit

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyItemUnit{&INCnvrtRecord::declaration, 0};
    static constexpr krv::KeyRef KeyRecordID{&INCnvrtRecord::declaration, 1};
};

static_assert(sizeof(INCnvrtRecord) == 35);
static_assert(offsetof(INCnvrtRecord, ItemID) == 4);
static_assert(offsetof(INCnvrtRecord, PurchaseUnit) == 19);
static_assert(offsetof(INCnvrtRecord, ConversionFactor) == 27);

extern thread_local INCnvrtRecord INC;  // the thread's conversion buffer
extern thread_local krv::File INCnvrt;
