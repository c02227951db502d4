#pragma once
// INBatch: a batch of pick tickets or of adjustments.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct INBatchRecord {
    krv::UShort BatchID;
    krv::Reserved<2> Reserved1;
    krv::FixedString<10> UserID;  // the owner
    krv::FixedString<25> Description;
    krv::Byte Secure;             // 0 open, 1 only the owner changes it, 2 hidden from others
    krv::FixedString<3> InUseBy;  // the user working in the batch, blank when free
    krv::Byte Proofed;
    krv::Byte Repeating;
    krv::PackedDecimal<3, 0> Frequency;  // days
    krv::DateField DateLastPosting;
    krv::FixedString<10> DefaultDetailType;
    krv::ULong SortID;
    krv::Byte ReInsert;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyBatchID{&INBatchRecord::declaration, 0};
    static constexpr krv::KeyRef KeySortID{&INBatchRecord::declaration, 1};
};

static_assert(sizeof(INBatchRecord) == 66);
static_assert(offsetof(INBatchRecord, Reserved1) == 2);
static_assert(offsetof(INBatchRecord, UserID) == 4);
static_assert(offsetof(INBatchRecord, Description) == 14);
static_assert(offsetof(INBatchRecord, Secure) == 39);
static_assert(offsetof(INBatchRecord, InUseBy) == 40);
static_assert(offsetof(INBatchRecord, Proofed) == 43);
static_assert(offsetof(INBatchRecord, Repeating) == 44);
static_assert(offsetof(INBatchRecord, Frequency) == 45);
static_assert(offsetof(INBatchRecord, DateLastPosting) == 47);
static_assert(offsetof(INBatchRecord, DefaultDetailType) == 51);
static_assert(offsetof(INBatchRecord, SortID) == 61);
static_assert(offsetof(INBatchRecord, ReInsert) == 65);

extern thread_local INBatchRecord INB;  // the thread's batch buffer
extern thread_local krv::File INBatch;
