#pragma once
// JCCost: the budget of one cost code and type of a job.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct JCCostRecord {
    krv::ULong RecordID;
    krv::FixedString<10> JobID;
    krv::FixedString<14> CostCode;  // the code number followed by its type letter
    krv::FixedString<100> Description;
    krv::PackedDecimal<15, 2> CURRENTBUDGET;
    krv::PackedDecimal<15, 2> Quantity;  // the budgeted quantity of the item
    krv::FixedString<15> ItemID;  // the item budgeted, blank for none
    krv::Byte Inactive;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyRecordID{&JCCostRecord::declaration, 0};
    static constexpr krv::KeyRef KeyJobCodeType{&JCCostRecord::declaration, 1};
};

static_assert(sizeof(JCCostRecord) == 160);

extern thread_local JCCostRecord JCC;  // the thread's job budget buffer
extern thread_local krv::File JCCost;
