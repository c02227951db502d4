#pragma once
// USEDSERIALID: the serial numbers some unposted line of this session has chosen, one queue
// for the whole session (it guards itself, see session_scope.h), so that a serial list never
// offers one of them
// to another line. The batch browse fills it when it opens; a line's save adds its serial
// and every removal of a line takes it out again.
#include <cstdint>

#include "platform/runtime/core/queue.h"

namespace krv {

struct UsedSerialRow {
    std::uint32_t SerialID = 0;
};

extern thread_local SharedQueue<UsedSerialRow>& USEDSERIALID;

void noteSerialUsed(std::uint32_t serialId);   // once; nothing for 0
void dropSerialUsed(std::uint32_t serialId);   // one entry of it, when there is one
bool serialUsed(std::uint32_t serialId);

}  // namespace krv
