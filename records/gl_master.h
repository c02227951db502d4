#pragma once
// GLMaster: a general ledger account.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct GLMasterRecord {
    krv::FixedString<12> Account;
    krv::FixedString<50> Description;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyAccount{&GLMasterRecord::declaration, 0};
};

static_assert(sizeof(GLMasterRecord) == 62);

extern thread_local GLMasterRecord GLM;  // the thread's account buffer
extern thread_local krv::File GLMaster;
