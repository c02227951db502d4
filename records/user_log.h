#pragma once
// UserLog: one logged user action.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct UserLogRecord {
    krv::ULong RecordID;
    krv::FixedString<3> UserID;
    krv::DateField Date;
    krv::TimeField Time;
    krv::FixedString<40> Area;  // e.g. "IN Adjustments"
    krv::FixedString<100> Text;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyRecordID{&UserLogRecord::declaration, 0};
};

static_assert(sizeof(UserLogRecord) == 155);

extern thread_local UserLogRecord USL;  // the thread's activity log buffer
extern thread_local krv::File UserLog;
