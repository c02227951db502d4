#pragma once
// GLFiscal: a fiscal period of the general ledger.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct GLFiscalRecord {
    krv::UShort FiscalPeriod;
    krv::FixedString<5> FiscalPeriodName;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyFiscalPeriodDown{&GLFiscalRecord::declaration, 0};
};

static_assert(sizeof(GLFiscalRecord) == 7);

extern thread_local GLFiscalRecord GLF;  // the thread's fiscal period buffer
extern thread_local krv::File GLFiscal;
