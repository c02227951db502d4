#pragma once
// JCHeader: a job of the job cost side of the suite.
#include <cstddef>

#include "platform/runtime/data/file.h"

struct JCHeaderRecord {
    krv::FixedString<10> JobID;
    krv::FixedString<50> JobName;
    krv::Byte Active;
    krv::Byte Closed;

    static const krv::FileDecl& declaration();
    static constexpr krv::KeyRef KeyJobID{&JCHeaderRecord::declaration, 0};
    static constexpr krv::KeyRef KeyJobName{&JCHeaderRecord::declaration, 1};
};

static_assert(sizeof(JCHeaderRecord) == 62);

extern thread_local JCHeaderRecord JCH;  // the thread's job buffer
extern thread_local krv::File JCHeader;
