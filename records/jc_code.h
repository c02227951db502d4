#pragma once
// JCCode: a cost-code number of the job cost side of the suite.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct JCCodeRecord {
    krv::FixedString<10> CostCode;
    krv::FixedString<50> Description;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyCostCode{&JCCodeRecord::declaration, 0};
};

static_assert(sizeof(JCCodeRecord) == 60);

extern thread_local JCCodeRecord JCD;  // the thread's cost code buffer
extern thread_local krv::File JCCode;
