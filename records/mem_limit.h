#pragma once
// MemLimit: one favourite report format of one user.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct MemLimitRecord {
    krv::ULong RecordID;
    krv::ULong LimitID;             // the format's POLimits LimitID
    krv::FixedString<10> UserID;
    krv::FixedString<12> LimitFile; // "POLimits"
    krv::FixedString<30> Report;    // the report's favourite name
    krv::FixedString<40> ReportTitle;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyRecordID{&MemLimitRecord::declaration, 0};
};

static_assert(sizeof(MemLimitRecord) == 100);
static_assert(offsetof(MemLimitRecord, LimitID) == 4);
static_assert(offsetof(MemLimitRecord, UserID) == 8);
static_assert(offsetof(MemLimitRecord, LimitFile) == 18);
static_assert(offsetof(MemLimitRecord, Report) == 30);
static_assert(offsetof(MemLimitRecord, ReportTitle) == 60);

extern thread_local MemLimitRecord ML;  // the thread's favourite buffer
extern thread_local krv::File MemLimit;
