#pragma once
// EQCode: a cost category that equipment costs are kept under.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct EQCodeRecord {
    krv::FixedString<10> CategoryID;
    krv::FixedString<50> Description;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyCategoryID{&EQCodeRecord::declaration, 0};
};

static_assert(sizeof(EQCodeRecord) == 60);

extern thread_local EQCodeRecord EQD;  // the thread's cost category buffer
extern thread_local krv::File EQCode;
