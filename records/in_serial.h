#pragma once
// INSerial: a serial number; purchase lots and lines refer to it by SerialID.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct INSerialRecord {
    krv::Long SerialID;
    krv::FixedString<40> SerialNo;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeySerialID{&INSerialRecord::declaration, 0};
    static constexpr krv::KeyRef KeySerialNo{&INSerialRecord::declaration, 1};
};

static_assert(sizeof(INSerialRecord) == 44);
static_assert(offsetof(INSerialRecord, SerialNo) == 4);

extern thread_local INSerialRecord INS;  // the thread's serial number buffer
extern thread_local krv::File INSerial;
