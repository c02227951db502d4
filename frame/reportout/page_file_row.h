// One row of a queue of page-file names: the whole row is the name.
#pragma once

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/queue.h"

namespace krv {

struct PageFileRow {
    FixedString<256> FILENAME;
};

using PageFileQueue = Queue<PageFileRow>;

}  // namespace krv
