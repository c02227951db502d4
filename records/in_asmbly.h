#pragma once
// INAsmbly: one component of an assembly or bundle item.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct INAsmblyRecord {
    krv::ULong RecordID;
    krv::FixedString<15> ItemID;        // the parent item
    krv::FixedString<15> MemberItemID;  // the component
    krv::Real Quantity;                 // per unit of the parent
    krv::FixedString<8> UnitName;       // a label, never converted

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyItemID{&INAsmblyRecord::declaration, 0};
    static constexpr krv::KeyRef KeyRecordID{&INAsmblyRecord::declaration, 1};
};

static_assert(sizeof(INAsmblyRecord) == 50);
static_assert(offsetof(INAsmblyRecord, ItemID) == 4);
static_assert(offsetof(INAsmblyRecord, MemberItemID) == 19);
static_assert(offsetof(INAsmblyRecord, Quantity) == 34);
static_assert(offsetof(INAsmblyRecord, UnitName) == 42);

extern thread_local INAsmblyRecord INA;  // the thread's component buffer
extern thread_local krv::File INAsmbly;
