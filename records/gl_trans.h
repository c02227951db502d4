#pragma once
// GLTrans: a general ledger transaction; posted ticket lines name theirs.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct GLTransRecord {
    krv::Long RecordID;
    krv::PackedDecimal<3, 0> FiscalPeriod;
    krv::FixedString<5> FiscalPeriodName;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyRecordID{&GLTransRecord::declaration, 0};
};

static_assert(sizeof(GLTransRecord) == 11);

extern thread_local GLTransRecord GLT;  // the thread's ledger transaction buffer
extern thread_local krv::File GLTrans;
