// POSTINGCONTROL: the suite's posting. Posting itself is not here yet: the call and what it
// was handed are recorded, and POSTTYPE is left as it came, so the caller knows nothing
// was posted.
#include <string>

#include "platform/suite/call_log.h"
#include "platform/suite/krvmisc.h"
#include "records/globals.h"

void POSTINGCONTROL() {
    std::string handed = "POSTTYPE " + std::to_string(GLO.POSTTYPE) + ", TAGQUE";
    GLO.TAGQUE.locked([&](auto& queue) {
        for (const TagQueueRow& row : queue.rows()) handed += " " + std::to_string(row.ID);
    });
    krv::suite::logCall("KRVMISC:POSTINGCONTROL", handed);
}
