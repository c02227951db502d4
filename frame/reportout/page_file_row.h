// One row of a queue of page-file names: the whole row is the name, kept as long as it is
// (a report of many pages lists many of them).
#pragma once

#include <string>

#include "platform/runtime/core/queue.h"

namespace krv {

struct PageFileRow {
    std::string FILENAME;
};

using PageFileQueue = Queue<PageFileRow>;

}  // namespace krv
